#!/usr/bin/env bash
# A private X server (Xvfb) on a display number the server picks itself (-displayfd): no run
# guesses a free number, and two runs at once never share one. Two ways to use it:
#
#   bash scripts/private-x.sh [options] -- command [arguments...]
#       runs the command with DISPLAY set to the server, then stops what it started and exits
#       with the command's status;
#   source scripts/private-x.sh [options]
#       starts the server for the calling shell and exports DISPLAY; `private_x_stop` stops it
#       (call it from your EXIT trap), and it ends with the calling shell in any case.
#
# Options:
#   --screen WxHxD   the screen's size and colour depth (default 1280x1024x24)
#   --openbox        the openbox window manager on the server (under the caller's HOME)
#   --dbus           the command under a private session bus (dbus-run-session); command form
#
# Status 77 when Xvfb, or a program an option asks for, is not installed (a test may report
# itself skipped); 3 when the server does not start, with the server's messages; 2 for a wrong
# option. Otherwise, in the command form, the command's own status.

# The processes this shell started, stopped in reverse order.
private_x_stop() {
    local pid
    for pid in ${PRIVATE_X_WM_PID:-} ${PRIVATE_X_PID:-}; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    PRIVATE_X_WM_PID=
    PRIVATE_X_PID=
}

# private_x_start [--screen WxHxD] [--openbox]: the server (and the window manager), DISPLAY
# exported. Should this shell end without private_x_stop (killed, say), each is killed with it
# (setpriv --pdeathsig), so none outlives its caller.
private_x_start() {
    local screen=1280x1024x24 openbox="" scratch tool _
    while (($# > 0)); do
        case $1 in
        --screen)
            if (($# < 2)); then
                echo "private-x: --screen needs WxHxD" >&2
                return 2
            fi
            screen=$2
            shift 2
            ;;
        --openbox)
            openbox=1
            shift
            ;;
        *)
            echo "private-x: unknown option '$1'" >&2
            return 2
            ;;
        esac
    done
    for tool in Xvfb setpriv ${openbox:+openbox}; do
        if ! command -v "$tool" >/dev/null; then
            echo "private-x: $tool is not installed" >&2
            return 77
        fi
    done
    scratch=$(mktemp -d) || return 3
    # The server writes its display number to descriptor 3 once it accepts connections.
    # -noreset: by default an X server resets itself whenever its last client leaves, and a
    # client that connects during the reset is refused or cut off ("unable to open display",
    # "X connection broken"). Here clients come and go at start-up (the accessibility bus's
    # helpers, xprop, xdotool) while the program under test connects, so the server must stay
    # up as it is until it is stopped.
    setpriv --pdeathsig KILL -- Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset \
        3>"$scratch/display" >"$scratch/log" 2>&1 </dev/null &
    PRIVATE_X_PID=$!
    for _ in $(seq 300); do
        if [[ -s $scratch/display ]] || ! kill -0 "$PRIVATE_X_PID" 2>/dev/null; then
            break
        fi
        sleep 0.1
    done
    if [[ ! -s $scratch/display ]]; then
        echo "private-x: Xvfb did not start:" >&2
        cat "$scratch/log" >&2
        private_x_stop
        rm -rf "$scratch"
        return 3
    fi
    DISPLAY=":$(head -n 1 "$scratch/display")"
    export DISPLAY
    rm -rf "$scratch"
    if [[ -n $openbox ]]; then
        setpriv --pdeathsig KILL -- openbox --sm-disable >/dev/null 2>&1 </dev/null &
        PRIVATE_X_WM_PID=$!
    fi
    return 0
}

if [[ ${BASH_SOURCE[0]} != "$0" ]]; then
    private_x_start "$@"
    return
fi

set -uo pipefail
options=()
dbus=""
while (($# > 0)) && [[ $1 != -- ]]; do
    if [[ $1 == --dbus ]]; then
        dbus=1
    else
        options+=("$1")
    fi
    shift
done
if (($# < 2)); then
    echo "usage: bash scripts/private-x.sh [--screen WxHxD] [--openbox] [--dbus] -- command..." >&2
    exit 2
fi
shift
if [[ -n $dbus ]] && ! command -v dbus-run-session >/dev/null; then
    echo "private-x: dbus-run-session is not installed" >&2
    exit 77
fi
private_x_start "${options[@]}" || exit
trap private_x_stop EXIT
# The command runs in the background, so that a signal to this script stops it and the
# server at once; it keeps this script's standard input.
command=("$@")
if [[ -n $dbus ]]; then command=(dbus-run-session -- "$@"); fi
"${command[@]}" <&0 &
child=$!
trap 'kill "$child" 2>/dev/null; exit 143' TERM
trap 'kill "$child" 2>/dev/null; exit 130' INT
wait "$child"
