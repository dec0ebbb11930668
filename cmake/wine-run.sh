#!/usr/bin/env bash
# Runs a Windows console program under Wine, for the tests of the Windows build:
#   cmake/wine-run.sh program.exe [arguments...]
# The exit status is the program's. The toolchain file cmake/toolchains/x86_64-w64-mingw32.cmake
# makes this the build's CMAKE_CROSSCOMPILING_EMULATOR, so ctest runs every test through it.
# The Wine prefix is the one scripts/wine-prefix.sh makes ready ($NEWTON_WINEPREFIX or the
# cache's wine-tests). No X display is used, no debugging output is printed, nothing asks a
# question.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

WINEPREFIX=$(bash "$here/../scripts/wine-prefix.sh")
export WINEPREFIX WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree=;mshtml=;winemenubuilder.exe=d"
unset DISPLAY WAYLAND_DISPLAY
exec wine "$@" </dev/null
