#!/usr/bin/env bash
# Runs a test program on a private X server (Xvfb) under the openbox window manager:
#   under-window-manager.sh <program> [arguments...]
# Exits with 77 (the test is skipped) when Xvfb or openbox is missing.
set -euo pipefail
for tool in Xvfb openbox; do
    if ! command -v "$tool" >/dev/null; then
        echo "$tool is not installed" >&2
        exit 77
    fi
done
scratch=$(mktemp -d)
xvfb=
wm=
cleanup() {
    [ -n "$wm" ] && kill "$wm" 2>/dev/null || true
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT
# The server picks a free display and writes its number to descriptor 3.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$scratch/display" 2>"$scratch/xvfb.log" &
xvfb=$!
for _ in $(seq 200); do
    [ -s "$scratch/display" ] && break
    sleep 0.05
done
if [ ! -s "$scratch/display" ]; then
    cat "$scratch/xvfb.log" >&2
    exit 1
fi
export DISPLAY=":$(head -n1 "$scratch/display")"
export HOME="$scratch" XDG_CONFIG_HOME="$scratch/config"
openbox --sm-disable 2>"$scratch/openbox.log" &
wm=$!
if [ -n "${ASAN_OPTIONS:-}" ]; then
    # The X keyboard library copies the keymap's names out of the server's replies with
    # strndup, and those names are counted, not terminated: a sound use that the strict string
    # checks take for an overflow. Everything else stays checked.
    export ASAN_OPTIONS="$ASAN_OPTIONS:strict_string_checks=0"
fi
# The program waits for the window manager itself (it watches the root window's properties).
QT_QPA_PLATFORM=xcb "$@"
