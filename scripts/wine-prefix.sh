#!/usr/bin/env bash
# Makes a 64-bit Wine prefix ready, once, and prints its path:
#   WINEPREFIX=$(bash scripts/wine-prefix.sh [prefix])
# The prefix is the argument, or $NEWTON_WINEPREFIX, or else
# ${XDG_CACHE_HOME:-~/.cache}/newton-rings/wine-tests. Making it (wineboot, some 10 s) needs no
# X display and asks nothing; runs that want the same prefix at once, from any worktree, wait
# for the one making it. A prefix left half made by an interrupted run is made again.
# The environment a run inside the prefix wants as well (no debugging output, no installers of
# .NET or of the HTML engine, no menu entries or file associations):
#   export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree=;mshtml=;winemenubuilder.exe=d"
set -euo pipefail

prefix=${1:-${NEWTON_WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/newton-rings/wine-tests}}
mkdir -p "$(dirname "$prefix")"
prefix=$(cd "$(dirname "$prefix")" && pwd)/$(basename "$prefix")

# Written by the last step of making the prefix.
ready=$prefix/.newton-ready
if [[ ! -e $ready ]]; then
    (
        flock 9
        if [[ ! -e $ready ]]; then
            rm -rf "$prefix"
            export WINEPREFIX=$prefix WINEARCH=win64 WINEDEBUG=-all
            export WINEDLLOVERRIDES="mscoree=;mshtml=;winemenubuilder.exe=d"
            if ! env -u DISPLAY -u WAYLAND_DISPLAY wineboot -i </dev/null >/dev/null 2>&1 9>&-; then
                echo "wine-prefix: could not make the Wine prefix $prefix (wineboot -i)" >&2
                exit 1
            fi
            wineserver -w 9>&-
            touch "$ready"
        fi
    ) 9>"$prefix.lock"
fi
echo "$prefix"
