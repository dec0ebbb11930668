#!/usr/bin/env bash
# Builds the program (the presets dev, target newton-rings) and starts it from the repository
# root, where data/ is.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
bash scripts/install-deps.sh
cmake --preset dev >/dev/null
cmake --build --preset dev --target newton-rings
exec ./build/ui/newton-rings
