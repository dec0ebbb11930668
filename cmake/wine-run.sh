#!/usr/bin/env bash
# Runs a Windows console program under Wine, for the tests of the Windows build:
#   cmake/wine-run.sh program.exe [arguments...]
# The exit status is the program's. The toolchain file cmake/toolchains/x86_64-w64-mingw32.cmake
# makes this the build's CMAKE_CROSSCOMPILING_EMULATOR, so ctest runs every test through it.
#
# Wine gets a prefix of its own, $NEWTON_WINEPREFIX or else
# ${XDG_CACHE_HOME:-~/.cache}/newton-rings/wine-tests, made on first use (wineboot, some 10 s).
# Runs that share it, in parallel or from two build folders, wait for the one making it.
# No X display is used, no debugging output is printed, nothing asks a question.
set -euo pipefail

prefix=${NEWTON_WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/newton-rings/wine-tests}
export WINEPREFIX=$prefix
export WINEDEBUG=-all
# No .NET or HTML engine installers (they would ask), no menu entries or file associations.
export WINEDLLOVERRIDES="mscoree=;mshtml=;winemenubuilder.exe=d"
unset DISPLAY WAYLAND_DISPLAY

# Set by the last step of making the prefix; a prefix without it was left half made.
ready=$prefix/.newton-ready
if [[ ! -e $ready ]]; then
    mkdir -p "$(dirname "$prefix")"
    (
        flock 9
        if [[ ! -e $ready ]]; then
            rm -rf "$prefix"
            wineboot -i </dev/null >/dev/null 2>&1 || {
                echo "wine-run: could not make the Wine prefix $prefix (wineboot -i)" >&2
                exit 1
            }
            wineserver -w
            touch "$ready"
        fi
    ) 9>"$prefix.lock"
fi

exec wine "$@" </dev/null
