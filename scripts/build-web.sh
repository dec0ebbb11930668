#!/usr/bin/env bash
# Builds the browser edition: the WebAssembly module with Debian's emscripten, and the static
# site around it in build-web/site/ (the page, its scripts, the module, the pictures, the
# typefaces cut down to the characters the program shows, with their licences, and the two
# documents when data/ has them as PDF, the service worker's list of them and the text files'
# compressed twins), then packs the site into
# build-web/newton-rings-<version>-web.zip for a course website.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
bash scripts/install-deps.sh

# Debian's emscripten runs its optimiser with the machine's node, which finds Debian's acorn
# only here.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
# The typefaces carry the time they were made: the last commit's, so that the same sources
# give the same site, and building again is no new version for the browsers' offline copies.
SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct 2>/dev/null || echo 315532800)}
export SOURCE_DATE_EPOCH
out=build-web
cmake -S . -B "$out/cmake" -G Ninja -DCMAKE_BUILD_TYPE=Release -DNEWTON_WERROR=ON \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/emscripten.cmake" \
    -DNEWTON_UI=OFF -DNEWTON_BENCH=OFF -DBUILD_TESTING=OFF
cmake --build "$out/cmake" -j "${NEWTON_JOBS:-$(nproc)}" --target newton-rings-web

version=$(sed -n 's/^project(newton-rings VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
site=$out/site
rm -rf "$site"
mkdir -p "$site/pictures" "$site/fonts" "$site/data"
cp -r web/site/. "$site/"
# The main window's controls and their places, from the windows' stored layouts.
/usr/bin/python3 forms/forms.py page "$site"
cp "$out/cmake/web/newton-rings.js" "$out/cmake/web/newton-rings.wasm" "$site/"
# The page's modules asked for at once, as the page is read, and its style in the page.
/usr/bin/python3 web/tools/preload.py "$site"
/usr/bin/python3 web/tools/inline_style.py "$site"
cp ui/pictures/*.jpg "$site/pictures/"
cp packaging/icons/newton-rings.svg "$site/icon.svg"
cp packaging/icons/hicolor/256x256/apps/newton-rings.png "$site/icon-256.png"
# The typefaces as the desktop takes them (tools/fonts/subset.py), as WOFF2 without hinting,
# and their licences, which ask for the licence text beside a modified copy.
/usr/bin/python3 tools/fonts/subset.py --no-hinting --flavor woff2 "$site/fonts"
{
    printf '%s\n%s\n\n' "Lab26 Sans is PT Sans (Regular and Bold) by ParaType, cut down to the characters" \
        "this program shows and renamed, as the licence below asks of a modified version."
    cat /usr/share/doc/fonts-paratype/copyright
} > "$site/fonts/LICENCE-Lab26-Sans-from-PT-Sans.txt"
{
    printf '%s\n%s\n\n' "Lab26 Serif is DejaVu Serif, cut down to the Greek alphabet (the program shows its" \
        "letter λ) and renamed, as the licence below asks of a modified version."
    cat /usr/share/doc/fonts-dejavu-core/copyright
} > "$site/fonts/LICENCE-Lab26-Serif-from-DejaVu-Serif.txt"
# The page's texts in English, from the windows' layouts (?lang=en).
/usr/bin/python3 forms/forms.py translations en "$site/texts-en.js"
shopt -s nullglob
for pdf in data/*.pdf; do
    cp "$pdf" "$site/data/"
done
shopt -u nullglob
# The service worker's list of what to keep for offline use, with each file's SHA-256 and a
# version from them, and the text files' compressed twins (.br, .gz). The script goes with the
# site: after any change to a file, the staff run it again (README.txt in the site says so).
cp web/tools/update-site.mjs "$site/"
node "$site/update-site.mjs" --program-version "$version"

zip_file=$out/newton-rings-$version-web.zip
rm -f "$zip_file"
(cd "$site" && zip -q -r -X "../$(basename "$zip_file")" .)
echo "Site: $root/$site"
echo "Zip:  $root/$zip_file"

# The same site as a SCORM 1.2 package for a course site's LMS (Moodle's SCORM activity).
scorm_file=$out/newton-rings-$version-scorm12.zip
/usr/bin/python3 web/tools/scorm_package.py "$site" "$version" "$scorm_file"
echo "SCORM: $root/$scorm_file"
# and in English
scorm_en_file=$out/newton-rings-$version-scorm12-en.zip
/usr/bin/python3 web/tools/scorm_package.py "$site" "$version" "$scorm_en_file" --query lang=en \
    --title "Laboratory exercise No. 26"
echo "SCORM: $root/$scorm_en_file"
# and in practice mode, which reports a score
scorm_practice_file=$out/newton-rings-$version-scorm12-practice.zip
/usr/bin/python3 web/tools/scorm_package.py "$site" "$version" "$scorm_practice_file" \
    --query practice --title "Лабораторная работа №26 — тренировка"
echo "SCORM: $root/$scorm_practice_file"
# and practice mode in English
scorm_practice_en_file=$out/newton-rings-$version-scorm12-practice-en.zip
/usr/bin/python3 web/tools/scorm_package.py "$site" "$version" "$scorm_practice_en_file" \
    --query "practice&lang=en" --title "Laboratory exercise No. 26 — practice"
echo "SCORM: $root/$scorm_practice_en_file"
