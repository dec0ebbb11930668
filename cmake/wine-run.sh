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
# One Wine session for a whole test run. By itself the server stops 3 s after its last program,
# and a program that starts while it stops fails with "a wine server seems to be running, but I
# cannot connect to it"; so it is kept for 30 s after the last one instead. The session's
# background services (services.exe and the rest) outlive the program that starts them and
# keep its output open, which makes ctest wait for them; so they are started here, with no
# output, by wineboot. Programs that come while one run starts the session wait for it (the
# session itself must not hold the lock: 9>&-).
(
    flock 9
    if wineserver -p30 </dev/null >/dev/null 2>&1 9>&-; then
        wine wineboot </dev/null >/dev/null 2>&1 9>&- || true
    fi
) 9>"$WINEPREFIX.lock"
exec wine "$@" </dev/null
