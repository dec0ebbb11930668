#!/usr/bin/env bash
# The Windows program tested as a student uses it, under Wine on a private X server:
#   bash ui/tests/wine/run.sh [build-windows/newton-rings-<version>-windows-x64.zip]
# Unpacks the zip into a Wine prefix of its own (Russian regional settings, a stand-in program
# registered as the shell's handler of .doc), starts newton-rings.exe from its folder and works
# it with real mouse clicks and key presses (xdotool, through drive.sh, which msi.sh shares),
# reading the program's answers back through the clipboard, as a user would copy them:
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
#   - Тренировка.cmd starts it in practice mode («Лабораторная работа №26 — тренировка»);
#   - --help shows the options in an information box, an unknown option is refused in an error
#     box with status 1, and neither starts the program;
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
# The driving of the program, shared with msi.sh.
source "$here/drive.sh"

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
# The stand-ins for the .doc handler and the regional settings tool (drive.sh).
install_stand_ins
regional ,

# The program, unpacked as lab staff unpack it.
rm -rf "$drive/lab"
mkdir -p "$drive/lab"
unzip -q "$zip" -d "$drive/lab"
name=$(basename "$zip" .zip)
folder=$drive/lab/$name
[[ -f $folder/newton-rings.exe ]] || fail "the zip holds no $name/newton-rings.exe"
windows_folder="C:\\lab\\$name"

# The program started from its folder.
launch() { cd "$folder" && exec "${russian[@]}" wine newton-rings.exe; }

started=$(date +%s)
say "display $DISPLAY, prefix $WINEPREFIX"
start
say "started in $(($(date +%s) - started)) s"
import -window root "$work/title-page.png"

menu_work

# A whole exercise (testsupport/worked_exercise.txt), to its result line.
work_exercise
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
expect_documents_from "$windows_folder"
say "the menu opened data\\metod.doc and data\\otchet.doc through the shell"
expect_exit
say "«Выход» ends the program"

# Тренировка.cmd, as a double click runs it: the program in practice mode, started in its
# folder. The batch file returns at once; the program is found among this prefix's processes
# and waited for there.
launch() {
    (cd "$folder" && "${russian[@]}" wine cmd /c 'Тренировка.cmd')
    local pid= candidate
    for _ in $(seq 300); do
        for candidate in $(pgrep -f 'newton-rings\.exe' || true); do
            tr '\0' '\n' 2>/dev/null <"/proc/$candidate/environ" |
                grep -q -x -F "WINEPREFIX=$WINEPREFIX" && pid=$candidate
        done
        [[ -n $pid ]] && break
        sleep 0.1
    done
    [[ -n $pid ]] || exit 1
    while kill -0 "$pid" 2>/dev/null; do sleep 0.2; done
}
exercise_title=$title
title="Лабораторная работа №26 — тренировка"
start
say "Тренировка.cmd started the program in practice mode"
expect_exit
title=$exercise_title
launch() { cd "$folder" && exec "${russian[@]}" wine newton-rings.exe; }

# The command line, where a window program has no console: the help in an information box, an
# unknown option in an error box and status 1, and the program not started for either. Wine's
# message boxes copy nothing with Ctrl+C; its trace of them gives their text.
command_line_box() {  # $1: the argument, $2: the status, $3: what the box's text holds
    (cd "$folder" && WINEDEBUG=-all,trace+msgbox exec "${russian[@]}" wine newton-rings.exe "$1") \
        >"$work/command-line.log" 2>&1 &
    local pid=$! box='' status=0
    for _ in $(seq 300); do
        box=$(windows | head -n 1)
        [[ -n $box ]] && break
        sleep 0.1
    done
    [[ -n $box ]] || fail "no box for newton-rings.exe $1"
    [[ $(xdotool getwindowname "$box") == newton-rings ]] ||
        fail "newton-rings.exe $1 showed «$(xdotool getwindowname "$box")», not a box"
    xdotool mousemove --window "$box" 12 12 click 1
    sleep 0.2
    xdotool key Return
    wait "$pid" || status=$?
    [[ $status == "$2" ]] || fail "newton-rings.exe $1 ended with status $status, not $2"
    grep -F 'MSGBOX_OnInit' "$work/command-line.log" | grep -qF -- "$3" ||
        fail "the box of newton-rings.exe $1 did not say $3: $(cat "$work/command-line.log")"
}
command_line_box --help 0 'Options:\n  -h, --help'
command_line_box --bogus 1 "newton-rings: Unknown option 'bogus'."
say "--help and an unknown option answer in message boxes"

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
