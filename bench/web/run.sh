#!/usr/bin/env bash
# The browser edition's benchmarks (bench/web/run.mjs): builds the site, installs the pinned
# playwright-core, and prints the figures. Arguments go to run.mjs (--steps N, --pairs N).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
cd "$root"
bash scripts/build-web.sh >/dev/null
(cd web/tests && npm ci --no-audit --no-fund --loglevel=error)
node bench/web/run.mjs "$@"
