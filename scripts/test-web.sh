#!/usr/bin/env bash
# The browser edition's tests: builds the site (scripts/build-web.sh) and, for the build
# machine, the program that draws the field of view the page's canvas is compared with; installs
# the pinned playwright-core (npm ci in web/tests/; it downloads no browser) and runs the
# browser tests (web/tests/browser/*.test.mjs) with node's test runner in Debian's headless
# Chromium. A browser that cannot start fails the run.
#   bash scripts/test-web.sh              all of them
#   bash scripts/test-web.sh micrometer   only web/tests/browser/micrometer.test.mjs
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
bash scripts/build-web.sh

cmake -S . -B build-web-tests -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNEWTON_WERROR=ON \
    -DNEWTON_UI=OFF -DNEWTON_BENCH=OFF -DNEWTON_HOST_TESTS=OFF
cmake --build build-web-tests -j "$(nproc)" --target view_pixels practice_pixels
export NEWTON_VIEW_PIXELS=$root/build-web-tests/web/tests/native/view_pixels
export NEWTON_PRACTICE_PIXELS=$root/build-web-tests/web/tests/native/practice_pixels

(cd web/tests && npm ci --no-audit --no-fund --loglevel=error)
files=()
for name in "$@"; do
    files+=("browser/$name.test.mjs")
done
cd web/tests
node --test "${files[@]:-browser/}"
