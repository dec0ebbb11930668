#!/usr/bin/env bash
# Builds the browser edition with the presets web (Debian's emscripten): the WebAssembly
# module, the static site around it in build-web/site/ (made by its install rules,
# packaging/web/: the page, its scripts, the module, the pictures, the typefaces cut down to the
# characters the program shows, with their licences, and the two documents as PDF), and
# CPack's zip of the same files, build-web/newton-rings-<version>-web.zip, for a course website.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
bash scripts/install-deps.sh
cmake --workflow --preset web
echo "Site: $root/build-web/site"
echo "Zip:  $(ls "$root"/build-web/newton-rings-*-web.zip)"
