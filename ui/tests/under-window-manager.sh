#!/usr/bin/env bash
# Runs a test program on a private X server under the openbox window manager
# (scripts/private-x.sh):
#   under-window-manager.sh <program> [arguments...]
# Exits with 77 (the test is skipped) when Xvfb or openbox is missing.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export HOME="$scratch" XDG_CONFIG_HOME="$scratch/config"
if [ -n "${ASAN_OPTIONS:-}" ]; then
    # The X keyboard library copies the keymap's names out of the server's replies with
    # strndup, and those names are counted, not terminated: a sound use that the strict string
    # checks take for an overflow. Everything else stays checked.
    export ASAN_OPTIONS="$ASAN_OPTIONS:strict_string_checks=0"
fi
# The program waits for the window manager itself (it watches the root window's properties).
QT_QPA_PLATFORM=xcb bash "$root/scripts/private-x.sh" --openbox -- "$@"
