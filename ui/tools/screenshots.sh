#!/usr/bin/env bash
# Takes the README's screenshots of the real program under a virtual screen, driving it with
# the mouse and keyboard as a student would: docs/title-page.png and docs/work-page.png.
# Needs xvfb, xdotool and imagemagick; run from anywhere after building build/ui/newton-rings.
# SCREENSHOT_SCALE=2 takes them on a 200 % screen (QT_SCALE_FACTOR=2) as
# docs/title-page-2x.png and docs/work-page-2x.png. SCREENSHOT_LANG=en takes them of the
# program in English (--lang en), and the completed table with the notice too
# (completed-page.png), into SCREENSHOT_DIR (docs/ unless given); SCREENSHOT_ARGS adds
# options (--practice).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
program="$root/build/ui/newton-rings"
scale=${SCREENSHOT_SCALE:-1}
language=${SCREENSHOT_LANG:-ru}
out=${SCREENSHOT_DIR:-$root/docs}
suffix=""
if [[ $scale != 1 ]]; then suffix="-${scale}x"; fi
export LC_ALL=ru_RU.UTF-8 LANG=ru_RU.UTF-8 QT_SCALE_FACTOR="$scale"
px() { echo $(($1 * scale)); }  # a position on the 96-dpi layout in screen pixels

# A private X server (scripts/private-x.sh) with a screen of 1024 x 768 layout pixels.
source "$root/scripts/private-x.sh" --screen "$(px 1024)x$(px 768)x24"
trap private_x_stop EXIT
cd "$root"
# SCREENSHOT_ARGS: more of the program's options (--practice).
read -r -a options <<<"${SCREENSHOT_ARGS:-}"
if [[ $language != ru ]]; then options+=(--lang "$language"); fi
"$program" "${options[@]}" &
program_pid=$!
sleep 2

# The main window's client area lies at (105, 46), 800 x 600, on a screen without a window
# manager; the controls' places in it come from the windows' stored layouts (forms/forms.py
# places), and the clicks go to their centres, in screen pixels.
shot() {
    import -window root -crop "$(px 800)x$(px 600)+$(px 105)+$(px 46)" +repage \
        "$out/$1$suffix.png"
}
declare -A places=()
while read -r name x y w h; do
    places[$name]="$x $y $w $h"
done < <(/usr/bin/python3 "$root/forms/forms.py" places)
click_on() {  # a control of the main window, at its centre
    local x y w h
    read -r x y w h <<<"${places[Form1.$1]}"
    xdotool mousemove "$(px $((105 + x + w / 2)))" "$(px $((46 + y + h / 2)))" click 1
    sleep 0.3
}
turn_down() {  # the hundredths box, then the Down key
    click_on CSpinEdit1
    xdotool key --delay 15 --repeat "$1" Down
    sleep 0.3
}
record() { click_on Button1; }

# The first edges of the worked exercise (testsupport/worked_exercise.txt), in hundredths from
# the start reading: the right-hand edges of rings 10 to 4.
mapfile -t edges < <(awk '$1 == "start" || $1 == "edge" && $3 == "right" && $2 >= 4 { print ($1 == "start" ? $2 : $4) }' \
    "$root/testsupport/worked_exercise.txt")

mkdir -p "$out"
shot title-page
click_on Label2   # "Приступить к работе"
click_on Button2  # "Начать работу": the start reading 27,15
# The right-hand edges of rings 10 to 5 recorded: 27,06 27,01 26,97 26,91 26,85 26,79.
for ((i = 1; i < ${#edges[@]} - 1; i++)); do
    turn_down $((edges[i - 1] - edges[i]))
    record
done
turn_down $((edges[i - 1] - edges[i]))  # 26,73: ring 4's right-hand edge on the vertical hair
sleep 0.5
shot work-page

if [[ $language != ru ]]; then
    # The rest of the worked exercise: ring 4's right-hand edge onwards, the result and the
    # notice.
    record
    mapfile -t rest < <(awk '$1 == "edge" && !($3 == "right" && $2 >= 4) { print $4 }' \
        "$root/testsupport/worked_exercise.txt")
    last=${edges[i]}
    for position in "${rest[@]}"; do
        turn_down $((last - position))
        record
        last=$position
    done
    sleep 0.5
    shot completed-page
fi

kill "$program_pid"
wait "$program_pid" 2>/dev/null || true
