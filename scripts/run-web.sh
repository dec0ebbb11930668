#!/usr/bin/env bash
# Builds the browser edition (scripts/build-web.sh) and serves it on http://127.0.0.1:8080/,
# on the loopback interface only; Ctrl+C stops the server.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
bash scripts/build-web.sh
exec node web/serve.mjs build-web/site "${NEWTON_WEB_PORT:-8080}"
