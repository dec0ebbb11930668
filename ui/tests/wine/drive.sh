# shellcheck shell=bash
# The driving of the Windows program under Wine, shared by the tests of the zip (run.sh) and
# of the MSI (msi.sh): sourced, not run. It works the program with real mouse clicks and key
# presses (xdotool) on the X server in DISPLAY and reads its answers back through the
# clipboard, as a user would copy them.
#
# The sourcing script sets: work (a folder for logs and screenshots), drive (the prefix's
# drive_c), russian (the command prefix that runs under Russian regional settings), say and
# fail (which ends the run), and the function launch, which starts the program (and is
# waited for: its status is the program's).
wine_tests=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# The stand-in for the .doc handler and the regional settings tool, built for Windows into
# C:\newton-test of the prefix; the stand-in handler records there every file it is asked to
# open. Also Wine's own dialog typeface, which a bare prefix lacks.
install_stand_ins() {
    cp /usr/share/wine/fonts/tahoma*.ttf "$drive/windows/Fonts/"
    tools=$drive/newton-test
    mkdir -p "$tools"
    local tool
    for tool in record_open regional_settings; do
        x86_64-w64-mingw32-gcc-posix -municode -O2 -Wall -Wextra -Werror -static \
            -o "$tools/$tool.exe" "$wine_tests/$tool.c"
    done
    rm -f "$tools/opened.txt"
    wine reg add 'HKCR\.doc' /ve /d NewtonTest.Document /f >/dev/null 2>&1
    wine reg add 'HKCR\NewtonTest.Document\shell\open\command' /ve \
        /d '"C:\newton-test\record_open.exe" "%1"' /f >/dev/null 2>&1
}
# Sets the decimal symbol of the regional settings.
regional() {
    local symbol
    symbol=$("${russian[@]}" wine 'C:\newton-test\regional_settings.exe' "$1" 2>/dev/null | tr -d '\r')
    [[ $symbol == "$1" ]] || fail "the decimal symbol is '$symbol' after setting '$1'"
}

title="Лабораторная работа №26"
program=
main=
origin=
windows() { xdotool search --onlyvisible --class newton-rings 2>/dev/null || true; }
geometry() { xdotool getwindowgeometry "$1" 2>/dev/null | sed -n 's/.*Geometry: //p'; }

# Starts the program through the caller's launch function and waits for its main window.
start() {
    launch >"$work/program.log" 2>&1 &
    program=$!
    main=
    for _ in $(seq 600); do
        for w in $(windows); do
            if [[ $(xdotool getwindowname "$w" 2>/dev/null) == "$title" ]]; then
                main=$w
            fi
        done
        [[ -n $main ]] && break
        kill -0 "$program" 2>/dev/null || fail "the program ended before showing its window"
        sleep 0.1
    done
    [[ -n $main ]] || fail "no window «$title» within 60 s"
    [[ $(geometry "$main") == 800x600 ]] || fail "the main window is $(geometry "$main"), not 800x600"
    origin=$(xdotool getwindowgeometry "$main" | sed -n 's/.*Position: \([0-9]*\),\([0-9]*\).*/\1 \2/p')
    sleep 1
}

# Positions in a window's client area, from the windows' stored layouts (forms/forms.py
# places): `place NAME` is the control's x y width height, of the main window's Button1 or,
# as Form2.Button1, of the notice's.
declare -A places=()
while read -r name x y w h; do
    places[$name]="$x $y $w $h"
done < <(/usr/bin/python3 "$(cd "$wine_tests/../../.." && pwd)/forms/forms.py" places)
# A point of a control, as px and py: its centre, or $2 $3 pixels in from its left and top
# edges (a negative one from its right or bottom edge).
point() {
    local name=$1 x y w h
    [[ $name == *.* ]] || name=Form1.$name
    [[ -n ${places[$name]:-} ]] || fail "the layouts have no control $1"
    read -r x y w h <<<"${places[$name]}"
    if (($# == 1)); then
        px=$((x + w / 2)) py=$((y + h / 2))
    else
        px=$(($2 < 0 ? x + w + $2 : x + $2)) py=$(($3 < 0 ? y + h + $3 : y + $3))
    fi
}
click() {
    xdotool mousemove --window "$main" "$1" "$2" click 1
    sleep 0.05
}
click_on() {
    point "$@"
    click "$px" "$py"
}
# A menu entry near its left-hand end, left of where the notice, once shown, lies over the
# entries.
menu_entry() { click_on "$1" 22 10; }
menu_methods() { menu_entry Label1; }
# A pixel of the screen, at a point of the main window's client area, as "r,g,b".
pixel() {
    local x y
    read -r x y <<<"$origin"
    import -window root -crop "1x1+$((x + $1))+$((y + $2))" -depth 8 txt:- 2>/dev/null |
        sed -n 's/.*srgb(\([0-9]*,[0-9]*,[0-9]*\)).*/\1/p'
}
# Opens the work page: the title page's white gives way to the button face. (The first click
# after another program had the screen may only bring the window forward, as on the desktop.)
menu_work() {
    for _ in 1 2; do
        menu_entry Label2
        for _ in $(seq 30); do
            [[ $(pixel 300 300) != 255,255,255 ]] && return
            sleep 0.1
        done
    done
    fail "«Приступить к работе» did not open the work page"
}
menu_report() { menu_entry Label3; }
menu_exit() { menu_entry Label4; }
millimetres() { click_on Edit1; }
# The hundredths' edit box, left of the arrows; its up arrow, at the right-hand edge.
hundredths() { click_on CSpinEdit1 15 15; }
hundredths_up() { click_on CSpinEdit1 -7 7; }
lens_radius() { click_on LabeledEdit1; }
result() { click_on LabeledEdit2; }
record() { click_on Button1; }
begin() {
    click_on Button2
    sleep 0.3
}

clipboard() { xclip -o -selection clipboard 2>/dev/null | tr -d '\r' || true; }
# Waits up to 5 s for the clipboard to hold $1.
clipboard_holds() {
    for _ in $(seq 50); do
        [[ $(clipboard) == "$1" ]] && return 0
        sleep 0.1
    done
    return 1
}
# The notice window (360 x 145), once it shows; its OK hides it.
notice() {
    for w in $(windows); do
        [[ $(geometry "$w") == 360x145 ]] && echo "$w"
    done
}
close_notice() {
    local w
    w=$(notice)
    [[ -n $w ]] || fail "no notice after the twentieth reading"
    # (Wine names the window on the X server after its caption)
    [[ -z $(xdotool getwindowname "$w") ]] || fail "the notice's caption is «$(xdotool getwindowname "$w")», not empty"
    # (the first click may only bring the window forward, as on the desktop)
    point Form2.Button1
    for _ in 1 2; do
        xdotool mousemove --window "$w" "$px" "$py" click 1
        for _ in $(seq 20); do
            [[ -z $(notice) ]] && return
            sleep 0.1
        done
    done
    fail "the notice's OK did not hide it"
}
# The top-level windows of the program other than the main window and the notice.
boxes() {
    for w in $(windows); do
        [[ $w == "$main" || $(geometry "$w") == 360x145 ]] || echo "$w"
    done
}
# Waits for the error box, copies it with Ctrl+C, checks what it copied and closes it.
expect_box() {
    local box= expected
    for _ in $(seq 100); do
        box=$(boxes | head -n 1)
        [[ -n $box ]] && break
        sleep 0.1
    done
    [[ -n $box ]] || fail "no error box for: $1"
    # a click beside the stop sign gives the box the keyboard
    xdotool mousemove --window "$box" 12 12 click 1
    sleep 0.2
    xdotool key ctrl+c
    expected=$(printf -- '---------------------------\n%s\n---------------------------\n%s\n---------------------------\nOK   \n---------------------------' \
        newton-rings "$1")
    clipboard_holds "$expected" || fail "the error box copied
$(clipboard)
where it should have copied
$expected"
    xdotool key Return
    for _ in $(seq 50); do
        [[ -z $(boxes) ]] && return
        sleep 0.1
    done
    fail "the error box did not close on Return"
}
type_into() {
    xdotool key ctrl+a
    xdotool type --delay 20 "$1"
}
# Twenty readings without turning the micrometer.
record_twenty() {
    for _ in $(seq 20); do record; done
    sleep 0.5
}
expect_exit() {
    local status=0
    for _ in 1 2; do
        menu_exit
        for _ in $(seq 50); do
            kill -0 "$program" 2>/dev/null || break 2
            sleep 0.1
        done
    done
    kill -0 "$program" 2>/dev/null && fail "the program is still running after «Выход»"
    wait "$program" || status=$?
    [[ $status == 0 ]] || fail "the program ended with status $status"
}


# A whole exercise on the open work page, the worked one of testsupport/worked_exercise.txt:
# the right-hand edges of rings 10 to 1, then the left-hand edges of rings 1 to 10, turned to
# with the Down key from the start reading; the result field then holds its result line
# (expected_result) and the notice shows.
exercise=$(cd "$wine_tests/../../.." && pwd)/testsupport/worked_exercise.txt
expected_result=$(awk '$1 == "result" { print $2 }' "$exercise")
work_exercise() {
    local position edge
    position=$(awk '$1 == "start" { print $2 }' "$exercise")
    begin
    for edge in $(awk '$1 == "edge" { print $4 }' "$exercise"); do
        hundredths
        xdotool key --delay 15 --repeat $((position - edge)) Down
        position=$edge
        record
    done
    sleep 1
    result
    xdotool key ctrl+a ctrl+c
    clipboard_holds "$expected_result" ||
        fail "the result field holds '$(clipboard)', not $expected_result"
    close_notice
}

# The menu's two documents, asked of the shell (whose stand-in handler records them): both
# must be .\data\<name>.doc of the program's working folder, the Windows path $1.
opened() { if [[ -f $tools/opened.txt ]]; then wc -l <"$tools/opened.txt"; else echo 0; fi; }
open_document() {
    local before
    before=$(opened)
    for _ in 1 2; do
        "$1"
        for _ in $(seq 50); do
            (($(opened) > before)) && return
            sleep 0.1
        done
    done
    fail "$2 asked the shell for nothing"
}
expect_documents_from() {
    local opened expected
    open_document menu_methods «Методические указания»
    open_document menu_report «Форма отчета»
    opened=$(tr -d '\r' <"$tools/opened.txt")
    expected="$1\\data\\metod.doc
$1\\data\\otchet.doc"
    [[ ${opened,,} == "${expected,,}" ]] || fail "the shell was asked to open
$opened
where the menu should have asked for
$expected"
}
