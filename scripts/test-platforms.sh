#!/usr/bin/env bash
# Builds the layers without the toolkit (runtime/, instrument/, measurement/) and their tests
# for three more targets and runs the tests there:
#   arm64    Linux arm64 (g++-aarch64-linux-gnu), under qemu-user, in build-arm64/;
#   windows  Windows x86-64 (MinGW-w64, posix threads), under Wine, in build-mingw/;
#   wasm     WebAssembly (Debian's emscripten), under node, in build-wasm-tests/.
# Without arguments all three; with one or more of the names above only those:
#   bash scripts/test-platforms.sh windows
# scripts/test.sh runs this after the tests of the build machine.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
bash scripts/install-deps.sh
jobs=$(nproc)
# Debian's emscripten runs its optimizer with the machine's node, which finds Debian's acorn
# only there.
export NODE_PATH=/usr/share/nodejs

targets=("$@")
if ((${#targets[@]} == 0)); then
    targets=(arm64 windows wasm)
fi

failed=()
for target in "${targets[@]}"; do
    case $target in
        arm64) toolchain=aarch64-linux-gnu dir=build-arm64 ;;
        windows) toolchain=x86_64-w64-mingw32 dir=build-mingw ;;
        wasm) toolchain=emscripten dir=build-wasm-tests ;;
        *)
            echo "Unknown target '$target'; the targets are arm64, windows and wasm" >&2
            exit 2
            ;;
    esac
    echo "== $target: $dir"
    extra=()
    if [[ $target == wasm ]]; then
        # The differential run compares the WebAssembly build's output with this machine's:
        # the same program built natively first.
        cmake -S . -B build-wasm-reference -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
            -DNEWTON_WERROR=ON -DNEWTON_UI=OFF -DNEWTON_BENCH=OFF -DNEWTON_HOST_TESTS=OFF
        cmake --build build-wasm-reference -j "$jobs" --target exercise_differential
        extra+=("-DNEWTON_DIFFERENTIAL_REFERENCE=$root/build-wasm-reference/measurement/tests/differential/exercise_differential")
    fi
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNEWTON_WERROR=ON \
        -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/$toolchain.cmake" \
        -DNEWTON_UI=OFF -DNEWTON_BENCH=OFF "${extra[@]}"
    cmake --build "$dir" -j "$jobs"
    # Every target is run, even after one has failed.
    ctest --test-dir "$dir" --output-on-failure -j "$jobs" --no-tests=error || failed+=("$target")
done
if ((${#failed[@]})); then
    echo "Tests failed on: ${failed[*]}" >&2
    exit 1
fi
