#!/usr/bin/env bash
# The MSI tested as a lab administrator deploys it and a student then meets it, under Wine on
# a private X server:
#   bash ui/tests/wine/msi.sh [build-windows/newton-rings-<version>-windows-x64.msi]
# In a Wine prefix made afresh for the run (Russian regional settings, the stand-in document
# handler of drive.sh):
#   - `msiexec /i … /qn` installs it, asking nothing, with status 0 (no reboot asked for), into
#     C:\Program Files\<folder>, exactly the files of the zip beside it; a Start-menu shortcut
#     «Лабораторная работа №26» with the program's icon (which the program file carries too),
#     one «Laboratory exercise No. 26 (English)» that passes --lang en, and an Apps & Features
#     entry with its name, version, publisher and install folder;
#   - the program started through that shortcut, as the Start menu starts it, runs in the
#     install folder: its menu asks the shell for that folder's data\metod.doc and
#     data\otchet.doc, a whole exercise gives the worked result, «Выход» ends it with status 0;
#   - another build of the same version (an MSI made again from the same files by
#     packaging/windows/msi.cmake, with a new product code) replaces it in place: one entry
#     left, the new build's;
#   - a newer MSI of the same files (the next version, made the same way with the same upgrade
#     code) replaces that in place: one entry left, the newer; the older MSI then refuses to go
#     over the newer;
#   - `msiexec /x … /qn` removes it with status 0 and leaves nothing of ours: no file or folder,
#     no shortcut, no registry key or value naming the program, its folder or its codes.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../../.." && pwd)
# The newest (by time: ls -t) unless one is given; the names are ours, of no odd characters.
# shellcheck disable=SC2012
msi=${1:-$(ls -t "$root"/build-windows/newton-rings-*-windows-x64.msi 2>/dev/null | head -n 1)}
[[ -f $msi ]] || {
    echo "msi test: no MSI (bash scripts/build-windows.sh makes it)" >&2
    exit 1
}
msi=$(cd "$(dirname "$msi")" && pwd)/$(basename "$msi")
zip=${msi%.msi}.zip
[[ -f $zip ]] || {
    echo "msi test: no $zip beside the MSI to compare its files with" >&2
    exit 1
}
work=$root/build-windows/wine-msi-test
rm -rf "$work"
mkdir -p "$work"

say() { echo "msi test: $*" >&2; }
fail() {
    say "FAILED: $*"
    [[ -n ${DISPLAY:-} ]] && import -window root "$work/failure.png" 2>/dev/null &&
        say "the screen at the failure: $work/failure.png"
    exit 1
}
# shellcheck source=ui/tests/wine/drive.sh
source "$here/drive.sh"

# What the MSI says of itself.
property() {
    msiinfo export "$1" Property | tr -d '\r' | awk -F '\t' -v name="$2" '$1 == name { print $2 }'
}
product_name=$(property "$msi" ProductName)
version=$(property "$msi" ProductVersion)
publisher=$(property "$msi" Manufacturer)
product_code=$(property "$msi" ProductCode)
upgrade_code=$(property "$msi" UpgradeCode)
[[ $product_name == *"Лабораторная работа №26"* ]] || fail "the MSI's product name is «$product_name»"
folder_name=$(msiinfo export "$msi" Directory | tr -d '\r' |
    awk -F '\t' '$1 == "INSTALLDIR" { n = $3; sub(/.*\|/, "", n); print n }')
[[ -n $folder_name ]] || fail "the MSI names no install folder"

# A new prefix: nothing in it but Wine's own.
export LC_ALL=C.UTF-8
russian=(env LC_ALL=ru_RU.UTF-8 LANG=ru_RU.UTF-8)
WINEPREFIX=$("${russian[@]}" bash "$root/scripts/wine-prefix.sh" "$work/prefix")
export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree=;mshtml=;winemenubuilder.exe=d"
drive=$WINEPREFIX/drive_c
installed=$drive/Program\ Files/$folder_name
windows_folder="C:\\Program Files\\$folder_name"

# A private X server (scripts/private-x.sh); Wine ends before it.
source "$root/scripts/private-x.sh" --screen 1280x1024x24 || fail "no private X server"
cleanup() {
    wineserver -k 2>/dev/null || true
    private_x_stop
}
trap cleanup EXIT

install_stand_ins
regional ,

run_msiexec() {
    local status=0
    wine msiexec "$1" "$(winepath -w "$2")" /qn >>"$work/msiexec.log" 2>&1 || status=$?
    echo "$status"
}
# The product's entries under Apps & Features, one "code<TAB>name<TAB>version<TAB>publisher
# <TAB>install location" line each, for every product of that name.
entries() {
    rm -f "$drive/uninstall.reg"
    wine regedit /e 'C:\uninstall.reg' \
        'HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion\Uninstall' 2>/dev/null
    iconv -f UTF-16 -t UTF-8 "$drive/uninstall.reg" | tr -d '\r' | awk -v name="$product_name" '
        function flush() {
            if (key != "" && n == name) printf "%s\t%s\t%s\t%s\t%s\n", key, n, v, p, l
        }
        /^\[/ { flush(); key = $0; sub(/.*\\/, "", key); sub(/\]$/, "", key); n = v = p = l = "" }
        /^"DisplayName"=/ { n = substr($0, 16, length($0) - 16) }
        /^"DisplayVersion"=/ { v = substr($0, 19, length($0) - 19) }
        /^"Publisher"=/ { p = substr($0, 14, length($0) - 14) }
        /^"InstallLocation"=/ { l = substr($0, 20, length($0) - 20); gsub(/\\\\/, "\\", l) }
        END { flush() }'
}
# The Start-menu shortcuts of that name, for all users and for this one.
shortcuts() {
    find "$drive/ProgramData/Microsoft/Windows/Start Menu" \
        "$drive/users"/*/AppData/Roaming/Microsoft/Windows/Start\ Menu \
        -name "Лабораторная работа №26.lnk" 2>/dev/null || true
}

started=$(date +%s)
say "display $DISPLAY, prefix $WINEPREFIX"

# The silent install.
status=$(run_msiexec /i "$msi")
[[ $status == 0 ]] || fail "msiexec /i … /qn ended with status $status (log: $work/msiexec.log)"
[[ -f $installed/newton-rings.exe ]] || fail "nothing installed into $windows_folder"
# The same files as the zip, in the same places.
diff <(unzip -Z1 "$zip" | grep -v '/$' | sed 's|^[^/]*/||' | LC_ALL=C sort) \
    <(cd "$installed" && find . -type f | sed 's|^\./||' | LC_ALL=C sort) >"$work/files.diff" ||
    fail "the installed files differ from the zip's ($work/files.diff)"
mapfile -t links < <(shortcuts)
((${#links[@]} == 1)) || fail "${#links[@]} Start-menu shortcuts «Лабораторная работа №26»: ${links[*]}"
shortcut=${links[0]}
# and the one that starts the program in English
english=$(find "$drive/ProgramData/Microsoft/Windows/Start Menu" \
    "$drive/users"/*/AppData/Roaming/Microsoft/Windows/Start\ Menu \
    -name "Laboratory exercise No. 26 (English).lnk" 2>/dev/null | head -n 1)
[[ -n $english ]] || fail "no Start-menu shortcut «Laboratory exercise No. 26 (English)»"
strings -e l "$english" | grep -qx -- '--lang en' ||
    fail "the shortcut «Laboratory exercise No. 26 (English)» does not pass --lang en"
expected_entry=$(printf '%s\t%s\t%s\t%s\t%s' "$product_code" "$product_name" "$version" "$publisher" \
    "$windows_folder\\")
[[ $(entries) == "$expected_entry" ]] || fail "Apps & Features holds
$(entries)
where it should hold
$expected_entry"
# The icon: in the program file (Explorer, the taskbar), and the one the shortcut shows.
[[ -n $(wrestool -l --type=group_icon "$installed/newton-rings.exe") ]] ||
    fail "newton-rings.exe carries no icon"
shortcut_icon=$(strings -e l "$shortcut" | grep -o -i '[A-Z]:\\.*\.ico$' | head -n 1)
[[ -n $shortcut_icon ]] || fail "the shortcut names no icon"
[[ $(icotool -l "$(winepath -u "$shortcut_icon" 2>/dev/null)" 2>/dev/null) == *--width=256* ]] ||
    fail "the shortcut's icon $shortcut_icon is not there or holds no 256-pixel image"
# The values the MSI writes under HKEY_CURRENT_USER (the key path of the Start-menu entries'
# component) are there, for the user who installed it.
while IFS=$'\t' read -r _ hive key name _; do
    [[ $hive == 1 ]] || continue
    rm -f "$drive/value.reg"
    wine regedit /e 'C:\value.reg' "HKEY_CURRENT_USER\\$key" 2>/dev/null
    iconv -f UTF-16 -t UTF-8 "$drive/value.reg" 2>/dev/null | tr -d '\r' | grep -q -F "\"$name\"=" ||
        fail "the MSI wrote no value $name under HKEY_CURRENT_USER\\$key"
done < <(msiinfo export "$msi" Registry | tr -d '\r' | tail -n +4)
say "installed silently into $windows_folder: the zip's files, a Start-menu shortcut with the program's icon, «$product_name» $version by $publisher, installed in $windows_folder, in Apps & Features"

# The program as the Start menu starts it: the shell opens the shortcut, which starts the
# program in its working folder. (Wine's start hands the shortcut to the shell and returns
# without waiting, so the program is found among this prefix's processes and waited for
# there; its exit status is not seen.)
program_pid() {
    local pid
    for pid in $(pgrep -f 'newton-rings\.exe' || true); do
        tr '\0' '\n' 2>/dev/null <"/proc/$pid/environ" | grep -q -x -F "WINEPREFIX=$WINEPREFIX" &&
            echo "$pid"
    done
}
launch() {
    local pid=
    "${russian[@]}" wine start /unix "$shortcut"
    for _ in $(seq 300); do
        pid=$(program_pid | head -n 1)
        [[ -n $pid ]] && break
        sleep 0.1
    done
    [[ -n $pid ]] || exit 1
    echo "$pid" >"$work/program.pid"
    while kill -0 "$pid" 2>/dev/null; do sleep 0.2; done
}
start
[[ $(readlink "/proc/$(cat "$work/program.pid")/cwd") == "$installed" ]] ||
    fail "the program runs in $(readlink "/proc/$(cat "$work/program.pid")/cwd"), not in $installed"
say "started through the shortcut, in the install folder, in $(($(date +%s) - started)) s"
menu_work
work_exercise
say "the exercise gave $expected_result"
expect_documents_from "$windows_folder"
say "the menu opened the install folder's data\\metod.doc and data\\otchet.doc"
expect_exit

# The practice entry starts the program in practice mode: its caption says so.
mapfile -t practice_links < <(find "$drive/ProgramData/Microsoft/Windows/Start Menu" \
    "$drive/users"/*/AppData/Roaming/Microsoft/Windows/Start\ Menu \
    -name "Лабораторная работа №26 — тренировка.lnk" 2>/dev/null || true)
((${#practice_links[@]} == 1)) ||
    fail "${#practice_links[@]} Start-menu shortcuts «Лабораторная работа №26 — тренировка»"
exercise_shortcut=$shortcut exercise_title=$title
shortcut=${practice_links[0]} title="Лабораторная работа №26 — тренировка"
start
say "the Start menu's «$title» started the program in practice mode"
expect_exit
shortcut=$exercise_shortcut title=$exercise_title

# MSIs of the same files made again, as packaging/windows/msi.cmake makes them from the build's
# CPack configuration, each in a folder of its own.
tree=$work/tree
mkdir -p "$tree"
unzip -q "$zip" -d "$tree"
make_msi() { # version folder: prints the MSI's path
    mkdir -p "$work/$2"
    cat >"$work/$2.cmake" <<EOF
include([[$root/build-windows/build/CPackConfig.cmake]])
set(CPACK_PACKAGE_VERSION $1)
set(CPACK_PACKAGE_FILE_NAME newton-rings-$1-windows-x64)
set(CPACK_TEMPORARY_DIRECTORY [[$tree/$(basename "$zip" .zip)]])
set(CPACK_TOPLEVEL_DIRECTORY [[$work/$2]])
include(\${CPACK_EXTERNAL_PACKAGE_SCRIPT})
EOF
    cmake -P "$work/$2.cmake" >"$work/$2.log" 2>&1 || fail "no MSI of version $1 ($work/$2.log)"
    echo "$work/$2/newton-rings-$1-windows-x64.msi"
}
# Apps & Features holds one entry of the program, with this code and version; the program and
# its one shortcut are there.
expect_one_entry() { # code version when
    local expected
    expected=$(printf '%s\t%s\t%s\t%s\t%s' "$1" "$product_name" "$2" "$publisher" "$windows_folder\\")
    [[ $(entries) == "$expected" ]] || fail "$3 Apps & Features holds
$(entries)
where it should hold
$expected"
    [[ -f $installed/newton-rings.exe && $(shortcuts | wc -l) == 1 ]] ||
        fail "$3 there is no program or not one shortcut"
}

# Another build of the same version replaces it: one entry, the new build's.
again_msi=$(make_msi "$version" again)
again_code=$(property "$again_msi" ProductCode)
[[ $again_code != "$product_code" ]] || fail "the build made again has the same product code"
status=$(run_msiexec /i "$again_msi")
[[ $status == 0 ]] || fail "installing another build of $version over it ended with status $status"
expect_one_entry "$again_code" "$version" "after another build of $version,"
say "another build of $version replaces the installed one: one entry in Apps & Features"

# A newer version of the same files replaces it; the older then refuses to go over the newer.
IFS=. read -r major minor patch <<<"$version"
next=$major.$minor.$((patch + 1))
next_msi=$(make_msi "$next" next)
next_code=$(property "$next_msi" ProductCode)
[[ $(property "$next_msi" UpgradeCode) == "$upgrade_code" ]] || fail "the next MSI has another upgrade code"
status=$(run_msiexec /i "$next_msi")
[[ $status == 0 ]] || fail "installing version $next over $version ended with status $status"
expect_one_entry "$next_code" "$next" "after the upgrade"
status=$(run_msiexec /i "$msi")
[[ $status != 0 ]] || fail "version $version installed over $next"
expect_one_entry "$next_code" "$next" "after $version was tried over $next,"
say "version $next replaces $version, and $version does not go over $next"

# The silent uninstall, and nothing of ours left.
status=$(run_msiexec /x "$next_msi")
[[ $status == 0 ]] || fail "msiexec /x … /qn ended with status $status (log: $work/msiexec.log)"
[[ ! -e $installed ]] || fail "$windows_folder is still there: $(cd "$installed" && find . | head)"
[[ -z $(shortcuts) ]] || fail "the shortcut is still there: $(shortcuts)"
left=$(find "$drive" \( -iname '*newton-rings*' -o -iname '*newton rings*' -o -iname "*$folder_name*" \
    -o -name '*Лабораторная работа №26*' -o -iname "*${product_code//[\{\}]/}*" \
    -o -iname "*${again_code//[\{\}]/}*" -o -iname "*${next_code//[\{\}]/}*" \) -print)
[[ -z $left ]] || fail "files of ours are left: $left"
# Windows Installer also writes the codes with their hex digits reordered ("packed").
packed() {
    local hex=${1//[\{\}-]/} out="" i
    out=$(rev <<<"${hex:0:8}")$(rev <<<"${hex:8:4}")$(rev <<<"${hex:12:4}")
    for ((i = 16; i < 32; i += 2)); do out+=${hex:i+1:1}${hex:i:1}; done
    echo "$out"
}
names=("$folder_name" newton-rings "Лабораторная работа №26")
for code in "$product_code" "$again_code" "$next_code" "$upgrade_code"; do
    names+=("${code//[\{\}]/}" "$(packed "$code")")
done
for hive in HKEY_LOCAL_MACHINE HKEY_CURRENT_USER HKEY_USERS; do
    rm -f "$drive/hive.reg"
    wine regedit /e 'C:\hive.reg' "$hive" 2>/dev/null
    iconv -f UTF-16 -t UTF-8 "$drive/hive.reg" | tr -d '\r' >"$work/$hive.reg"
    for name in "${names[@]}"; do
        ! grep -F -i -q -- "$name" "$work/$hive.reg" ||
            fail "the registry still names «$name»: $(grep -F -i -m 3 -- "$name" "$work/$hive.reg")"
    done
done
[[ -z $(entries) ]] || fail "Apps & Features still holds $(entries)"
say "uninstalled silently: no file, folder, shortcut or registry entry of ours is left"
say "passed in $(($(date +%s) - started)) s"
