#!/usr/bin/env bash
# The Windows program tested as a student uses it, under Wine on a private X server:
#   bash ui/tests/wine/run.sh [build-windows/newton-rings-<version>-windows-x64.zip]
# Unpacks the zip into a Wine prefix of its own (Russian regional settings, a stand-in program
# registered as the shell's handler of .doc), starts newton-rings.exe from its folder and works
# it with real mouse clicks and key presses (xdotool), reading the program's answers back
# through the clipboard, as a user would copy them:
#   - the menu's «Методические указания» and «Форма отчета» ask the shell for
#     <folder>\data\metod.doc and <folder>\data\otchet.doc (the stand-in records what it gets);
#   - a whole exercise: «Начать работу», the micrometer turned with the Down key to each ring
#     edge, twenty times «Записать результат», and the result field reads 511,66±0,22;
#   - letters in the millimetre field and a click on the hundredths' arrow give the error box,
#     whose Ctrl+C copies "'abc' is not a valid integer value." under the program's title;
#   - the lens radius 176,5 is read with the decimal symbol of the regional settings: with the
#     comma it is a number (twenty unchanged readings then end in the 0/0 of the error bound),
#     and after the symbol is changed to the point, in a second start, it is not;
#   - «Выход» ends the program with status 0;
#   - Windows' font database takes the compiled-in typefaces, and the main window reads the
#     decimal symbol again when Windows announces changed regional settings (windows_test.cpp,
#     a Qt Test program run beside the unpacked one).
# Screenshots of the title page and the work page are left in build-windows/wine-test/.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../../.." && pwd)
zip=${1:-$(ls -t "$root"/build-windows/newton-rings-*-windows-x64.zip 2>/dev/null | head -n 1)}
[[ -f $zip ]] || {
    echo "wine test: no zip (bash scripts/build-windows.sh makes it)" >&2
    exit 1
}
zip=$(cd "$(dirname "$zip")" && pwd)/$(basename "$zip")
work=$root/build-windows/wine-test
mkdir -p "$work"
rm -f "$work"/*.png

say() { echo "wine test: $*" >&2; }
fail() {
    say "FAILED: $*"
    [[ -n ${DISPLAY:-} ]] && import -window root "$work/failure.png" 2>/dev/null &&
        say "the screen at the failure: $work/failure.png"
    exit 1
}

# The prefix, made once and kept in build-windows/ (the regional settings are set afresh on
# every run). Its user locale is taken from the environment it is made in.
export LC_ALL=C.UTF-8
russian=(env LC_ALL=ru_RU.UTF-8 LANG=ru_RU.UTF-8)
WINEPREFIX=$("${russian[@]}" bash "$root/scripts/wine-prefix.sh" "$work/prefix")
export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree=;mshtml=;winemenubuilder.exe=d"
drive=$WINEPREFIX/drive_c

# A private X server (scripts/private-x.sh); Wine ends before it.
source "$root/scripts/private-x.sh" --screen 1280x1024x24 || fail "no private X server"
cleanup() {
    WINEPREFIX=$WINEPREFIX wineserver -k 2>/dev/null || true
    private_x_stop
}
trap cleanup EXIT
# Wine's own dialog typeface, which a bare prefix lacks.
cp /usr/share/wine/fonts/tahoma*.ttf "$drive/windows/Fonts/"

# The stand-in for the .doc handler and the regional settings tool, built for Windows.
tools=$drive/newton-test
mkdir -p "$tools"
for tool in record_open regional_settings; do
    x86_64-w64-mingw32-gcc-posix -municode -O2 -Wall -Wextra -Werror -static \
        -o "$tools/$tool.exe" "$here/$tool.c"
done
rm -f "$tools/opened.txt"
wine reg add 'HKCR\.doc' /ve /d NewtonTest.Document /f >/dev/null 2>&1
wine reg add 'HKCR\NewtonTest.Document\shell\open\command' /ve \
    /d '"C:\newton-test\record_open.exe" "%1"' /f >/dev/null 2>&1
regional() {
    local symbol
    symbol=$("${russian[@]}" wine 'C:\newton-test\regional_settings.exe' "$1" 2>/dev/null | tr -d '\r')
    [[ $symbol == "$1" ]] || fail "the decimal symbol is '$symbol' after setting '$1'"
}
regional ,

# The program, unpacked as lab staff unpack it.
rm -rf "$drive/lab"
mkdir -p "$drive/lab"
unzip -q "$zip" -d "$drive/lab"
name=$(basename "$zip" .zip)
folder=$drive/lab/$name
[[ -f $folder/newton-rings.exe ]] || fail "the zip holds no $name/newton-rings.exe"
windows_folder="C:\\lab\\$name"

title="Лабораторная работа №26"
program=
main=
origin=
windows() { xdotool search --onlyvisible --class newton-rings 2>/dev/null || true; }
geometry() { xdotool getwindowgeometry "$1" 2>/dev/null | sed -n 's/.*Geometry: //p'; }

start() {
    (cd "$folder" && exec "${russian[@]}" wine newton-rings.exe) >"$work/program.log" 2>&1 &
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

# Positions in the main window's client area, as it is laid out.
click() {
    xdotool mousemove --window "$main" "$1" "$2" click 1
    sleep 0.05
}
menu_methods() { click 60 122; }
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
        click 60 154
        for _ in $(seq 30); do
            [[ $(pixel 300 300) != 255,255,255 ]] && return
            sleep 0.1
        done
    done
    fail "«Приступить к работе» did not open the work page"
}
menu_report() { click 50 186; }
menu_exit() { click 30 218; }
millimetres() { click 395 139; }
hundredths() { click 546 138; }
hundredths_up() { click 573 130; }
lens_radius() { click 689 242; }
result() { click 689 290; }
record() { click 689 460; }
begin() {
    click 693 548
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
    for _ in 1 2; do
        xdotool mousemove --window "$w" 172 120 click 1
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

started=$(date +%s)
say "display $DISPLAY, prefix $WINEPREFIX"
start
say "started in $(($(date +%s) - started)) s"
import -window root "$work/title-page.png"

menu_work

# A whole exercise (testsupport/worked_exercise.txt): the right-hand edges of rings 10 to 1,
# then the left-hand edges of rings 1 to 10, turned to with the Down key from the start reading.
exercise=$root/testsupport/worked_exercise.txt
position=$(awk '$1 == "start" { print $2 }' "$exercise")
expected_result=$(awk '$1 == "result" { print $2 }' "$exercise")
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
clipboard_holds "$expected_result" || fail "the result field holds '$(clipboard)', not $expected_result"
close_notice
import -window root "$work/work-page.png"
say "the exercise gave $expected_result"

# An error box: letters in the millimetre field, then the hundredths' up arrow.
begin
millimetres
type_into abc
hundredths_up
expect_box "'abc' is not a valid integer value."

# The lens radius with a comma, under the comma of the regional settings: a number.
lens_radius
type_into 176,5
begin
record_twenty
expect_box "Invalid floating point operation."
say "the error boxes copy themselves"

# The documents, through the shell's association for .doc, with the work page open.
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
open_document menu_methods «Методические указания»
open_document menu_report «Форма отчета»
opened=$(tr -d '\r' <"$tools/opened.txt")
expected_opened="$windows_folder\\data\\metod.doc
$windows_folder\\data\\otchet.doc"
[[ ${opened,,} == "${expected_opened,,}" ]] || fail "the shell was asked to open
$opened
where the menu should have asked for
$expected_opened"
say "the menu opened data\\metod.doc and data\\otchet.doc through the shell"
expect_exit
say "«Выход» ends the program"

# The point as decimal symbol: the same radius is no longer a number.
regional .
start
menu_work
lens_radius
type_into 176,5
begin
record_twenty
expect_box "'176,5' is not a valid floating point value."
expect_exit
regional ,
say "the decimal symbol comes from the regional settings"

# The checks only Windows can show (windows_test.cpp): the typefaces in Windows' font database,
# the decimal symbol read again when Windows announces a change. The test program runs beside
# the program and its libraries (Qt Test's besides).
test_program=$root/build-windows/build/ui/tests/wine/windows_test.exe
[[ -f $test_program ]] || fail "no $test_program (bash scripts/build-windows.sh builds it)"
cp "$test_program" "$(bash "$root/scripts/build-windows.sh" --print-qt-prefix)/bin/Qt6Test.dll" \
    "$folder/"
rm -f "$tools/windows_test.txt"
status=0
(cd "$folder" && "${russian[@]}" wine windows_test.exe -o 'C:\newton-test\windows_test.txt,txt') \
    >/dev/null 2>&1 || status=$?
tr -d '\r' 2>/dev/null <"$tools/windows_test.txt" | sed 's/^/    /' >&2 || true
[[ $status == 0 ]] || fail "windows_test failed (status $status)"
say "Windows takes the compiled-in typefaces; the decimal symbol is read again when Windows announces a change"
say "passed in $(($(date +%s) - started)) s"
