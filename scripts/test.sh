#!/usr/bin/env bash
# Builds everything and runs all tests. Installs what is missing first.
#   1. the normal build (warnings are errors, the benchmarks built too) and all tests, among
#      them that every C and C++ file is laid out as .clang-format says (clang_format);
#   2. a short run of each fuzz target (fuzz/run.sh; a longer one: bash fuzz/run.sh 600);
#   3. the same tests built with AddressSanitizer and UndefinedBehaviorSanitizer, where any
#      report, a leak included, fails the run;
#   4. the packaging build: the program alone, configured without any test or benchmark
#      library (BUILD_TESTING=OFF);
#   5. the layers without the toolkit and their tests cross-built for Linux arm64, Windows
#      x86-64 and WebAssembly and run under qemu, Wine and node, with the differential run of
#      random exercises natively and in WebAssembly (scripts/test-platforms.sh);
#   6. the browser edition: the site built and its tests run in headless Chromium
#      (scripts/test-web.sh; fails if the browser cannot start);
#   7. the program for Windows: scripts/build-windows.sh cross-builds it and packs the zip and
#      the MSI (building Qt for Windows first, once, into ~/.cache/newton-rings/: 5 to 10
#      minutes on 15 cores, over 20 on 2), whose tables ctest -L msi holds to Windows
#      Installer's rules (packaging/windows/tests); ui/tests/wine/run.sh works the unpacked zip under
#      Wine on a private X server (about a minute), and ui/tests/wine/msi.sh installs the MSI
#      silently in a new Wine prefix, works the program started through its Start-menu
#      shortcut, upgrades it and uninstalls it (under a minute).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
bash scripts/install-deps.sh
jobs=$(nproc)
# The accessibility test may skip where no session bus can start; here it must run.
export NEWTON_ATSPI_REQUIRED=1

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNEWTON_WERROR=ON -DNEWTON_BENCH=ON
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

bash fuzz/run.sh "${FUZZ_SECONDS:-20}"

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNEWTON_WERROR=ON \
    -DNEWTON_SANITIZE=ON -DNEWTON_BENCH=OFF
cmake --build build-asan -j "$jobs"
# The sanitizers' options (any report fails, a leak included) come with the build
# (cmake/NewtonFlags.cmake).
ctest --test-dir build-asan --output-on-failure -j "$jobs"

# GoogleTest, Google Benchmark and Qt Test are hidden from this configuration: it must not ask
# for them.
cmake -S . -B build-program -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF \
    -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON \
    -DCMAKE_DISABLE_FIND_PACKAGE_Qt6Test=ON
cmake --build build-program -j "$jobs" --target newton-rings

bash scripts/test-platforms.sh
bash scripts/test-web.sh

bash scripts/build-windows.sh
ctest --test-dir build-windows/build -L msi --output-on-failure
bash ui/tests/wine/run.sh
bash ui/tests/wine/msi.sh
