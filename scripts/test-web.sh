#!/usr/bin/env bash
# The browser edition's tests, with the presets browser: builds the site as scripts/build-web.sh
# does, and for the build machine the program that draws the field of view the page's canvas is
# compared with; installs the pinned playwright-core (npm ci in web/tests/; it downloads no
# browser) and runs the browser tests (web/tests/browser/*.test.mjs, the label browser) with
# node's test runner in Debian's headless Chromium. A browser that cannot start fails the run.
#   bash scripts/test-web.sh              all of them
#   bash scripts/test-web.sh micrometer   only web/tests/browser/micrometer.test.mjs
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
bash scripts/install-deps.sh
if (($# == 0)); then
    exec cmake --workflow --preset browser
fi
cmake --preset browser
cmake --build --preset browser
names=$(IFS='|' && echo "$*")
ctest --preset browser -R "^browser_(npm_ci|$names)\$"
