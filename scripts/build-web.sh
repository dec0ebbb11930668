#!/usr/bin/env bash
# Builds the browser edition with the presets web (Debian's emscripten): the WebAssembly
# module, the static site around it in build-web/site/ (made by its install rules,
# packaging/web/: the page, its scripts, the module, the pictures, the typefaces cut down to the
# characters the program shows, with their licences, and the documents as PDF), and CPack's
# packages of the same files: build-web/newton-rings-<version>-web.zip for a course website,
# build-web/newton-rings-<version>-scorm12.zip (and -scorm12-en.zip in English,
# -scorm12-practice.zip and -scorm12-practice-en.zip in practice mode) for a course site's LMS
# (Moodle's SCORM activity).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
bash scripts/install-deps.sh
cmake --workflow --preset web
echo "Site:  $root/build-web/site"
for package in "$root"/build-web/newton-rings-*-{web,scorm12,scorm12-en,scorm12-practice,scorm12-practice-en}.zip; do
    echo "Zip:   $package"
done
