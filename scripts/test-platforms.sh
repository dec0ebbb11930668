#!/usr/bin/env bash
# Builds the layers without the toolkit (runtime/, instrument/, measurement/) and their tests
# for three more targets and runs the tests there, each with its workflow preset:
#   arm64    Linux arm64 (g++-aarch64-linux-gnu), under qemu-user, in build-arm64/;
#   windows  Windows x86-64 (MinGW-w64, posix threads), under Wine, in build-mingw/;
#   wasm     WebAssembly (Debian's emscripten), under node, in build-wasm-tests/, with the
#            differential run against the same program built for this machine.
# Without arguments all three; with one or more of the names above only those:
#   bash scripts/test-platforms.sh windows
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
bash scripts/install-deps.sh

targets=("$@")
if ((${#targets[@]} == 0)); then
    targets=(arm64 windows wasm)
fi
failed=()
for target in "${targets[@]}"; do
    case $target in
    arm64 | windows | wasm) ;;
    *)
        echo "Unknown target '$target'; the targets are arm64, windows and wasm" >&2
        exit 2
        ;;
    esac
    # Every target is run, even after one has failed.
    cmake --workflow --preset "$target" || failed+=("$target")
done
if ((${#failed[@]})); then
    echo "Tests failed on: ${failed[*]}" >&2
    exit 1
fi
