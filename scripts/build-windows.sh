#!/usr/bin/env bash
# Builds the program for Windows x86-64 and packs it for the lab's desktops:
#   build-windows/newton-rings-<version>-windows-x64.zip   the program's folder, to unpack
#   build-windows/newton-rings-<version>-windows-x64.msi   the same files, to install
# (what they hold and how: packaging/windows/), with the presets windows-packages
# (configure, build, package; `ctest --preset windows-packages` then tests both under Wine).
# No Debian package carries Qt for Windows, so Qt 6 (Core, Gui, Widgets, Test, the windows
# platform plug-in, JPEG) is built once from Debian's own qt6-base source, the same version as
# the host's Qt (whose moc, rcc and uic the cross build uses), with the MinGW-w64 compilers. That
# build is kept outside the repository, in
#   ${NEWTON_CACHE:-~/.cache/newton-rings}/qt-<version>-mingw-x64-<hash of its options>/
# named in qt-windows-prefix.txt beside it, where the presets' toolchain file
# (cmake/toolchains/windows-qt.cmake) finds it; it is reused by every later run. Two runs at
# once wait for each other, and a build that is killed half-way is never taken for a finished
# one (it is installed elsewhere and renamed into place when complete).
#
#   bash scripts/build-windows.sh            Qt if it is not cached, then the program, the zip
#                                            and the MSI
#   bash scripts/build-windows.sh --qt-only  only make sure the Qt build is in the cache
#   bash scripts/build-windows.sh --print-qt-prefix
#                                            print where the Qt build is (or would be) and stop
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

mode=all
case "${1:-}" in
"") ;;
--qt-only) mode=qt ;;
--print-qt-prefix) mode=print ;;
*)
    echo "usage: $0 [--qt-only | --print-qt-prefix]" >&2
    exit 2
    ;;
esac

triple=x86_64-w64-mingw32
cache=${NEWTON_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/newton-rings}
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}

say() { echo "build-windows: $*" >&2; }
die() {
    say "$*"
    exit 1
}

if [[ $mode != print ]]; then
    bash scripts/install-deps.sh
fi

# The Debian version of the host's Qt: the Windows build is made from exactly that source.
qt_deb_version=$(dpkg-query -W -f='${Version}' qt6-base-dev 2>/dev/null) ||
    die "qt6-base-dev is not installed (scripts/install-deps.sh installs it)"
qt_version=${qt_deb_version%%+*}
qt_version=${qt_version%%-*}

# Everything that decides what the Qt build contains goes into the name of its folder.
qt_options=(
    -DCMAKE_BUILD_TYPE=Release
    -DBUILD_SHARED_LIBS=ON
    -DQT_HOST_PATH=/usr
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
    -DQT_BUILD_EXAMPLES=OFF
    -DQT_BUILD_TESTS=OFF
    -DQT_BUILD_BENCHMARKS=OFF
    # the modules: Core, Gui, Widgets and Test (switched on now: turning it on later rebuilds
    # most of Qt)
    -DFEATURE_testlib=ON
    -DFEATURE_network=OFF
    -DFEATURE_sql=OFF
    -DFEATURE_xml=OFF
    -DFEATURE_printsupport=OFF
    -DFEATURE_concurrent=OFF
    -DFEATURE_dbus=OFF
    # no OpenGL or Vulkan: the program paints with QPainter only
    -DFEATURE_opengl=OFF
    -DFEATURE_dynamicgl=OFF
    -DFEATURE_vulkan=OFF
    # Debian's source has no Wintab headers
    -DFEATURE_tabletevent=OFF
    # the windows plug-in's font database needs DirectWrite (Direct 2D)
    -DFEATURE_direct2d=ON
    # the third-party libraries from Qt's own source, nothing from the build machine
    -DFEATURE_freetype=OFF
    -DFEATURE_fontconfig=OFF
    -DFEATURE_icu=OFF
    -DFEATURE_zstd=OFF
    -DFEATURE_system_zlib=OFF
    -DFEATURE_system_pcre2=OFF
    -DFEATURE_system_harfbuzz=OFF
    -DFEATURE_system_doubleconversion=OFF
    -DFEATURE_system_png=OFF
    -DFEATURE_system_jpeg=OFF
    -DFEATURE_jpeg=ON
    -DFEATURE_png=ON
)
# The toolchain Qt itself is built with: only the compilers and where the target's libraries
# are (cmake/toolchains/x86_64-w64-mingw32-compilers.cmake), not the program's whole toolchain
# file, so that changes there (a test runner, say) do not build Qt again.
qt_toolchain() {
    cat "$root/cmake/toolchains/x86_64-w64-mingw32-compilers.cmake"
}
compiler_version=$("$triple-g++-posix" -dumpfullversion 2>/dev/null || echo none)
qt_key=$({
    echo "$qt_deb_version"
    echo "$compiler_version"
    printf '%s\n' "${qt_options[@]}"
    qt_toolchain
} | sha256sum | cut -c1-12)
qt_name=qt-$qt_version-mingw-x64-$qt_key
qt_prefix=$cache/$qt_name

if [[ $mode == print ]]; then
    echo "$qt_prefix"
    exit 0
fi

# The deb-src list the source comes from: the mirror this machine already uses for its
# packages (or NEWTON_DEBIAN_MIRROR), in a list of its own; the system's lists stay untouched.
debian_mirror() {
    if [[ -n ${NEWTON_DEBIAN_MIRROR:-} ]]; then
        echo "$NEWTON_DEBIAN_MIRROR"
        return
    fi
    local uri
    uri=$(cat /etc/apt/sources.list.d/*.sources 2>/dev/null |
        awk '/^URIs:/ {for (i = 2; i <= NF; i++) if ($i !~ /security/) {print $i; exit}}')
    if [[ -z $uri ]]; then
        uri=$(grep -hE '^deb\s' /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null |
            grep -v security | awk '{for (i = 2; i <= NF; i++) if ($i ~ /:\/\//) {print $i; exit}}' |
            head -n 1)
    fi
    echo "${uri:-http://deb.debian.org/debian}"
}

# Unpacks Debian's qt6-base source (Debian's patches applied) into $cache/src/, once.
fetch_qt_source() {
    qt_src=$cache/src/qt6-base-$qt_deb_version
    [[ -f $qt_src/.complete ]] && return
    local work codename
    work=$(mktemp -d "$cache/src/fetch.XXXXXX")
    codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
    mkdir -p "$work/sources" "$work/lists/partial" "$work/cache/archives/partial" "$work/dl"
    cat >"$work/sources/qt6-base-src.sources" <<EOF
Types: deb-src
URIs: $(debian_mirror)
Suites: $codename $codename-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
    local apt_opts=(-o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$work/sources"
        -o "Dir::State::Lists=$work/lists" -o "Dir::Cache=$work/cache" -o Debug::NoLocking=1)
    # apt's download sandbox user cannot enter root's home
    [[ $(id -u) -eq 0 ]] && apt_opts+=(-o APT::Sandbox::User=root)
    say "fetching the source of qt6-base $qt_deb_version"
    apt-get "${apt_opts[@]}" -qq update || die "apt-get update of the deb-src list failed"
    (cd "$work/dl" && apt-get "${apt_opts[@]}" -qq source --download-only "qt6-base=$qt_deb_version") ||
        die "could not download the source of qt6-base $qt_deb_version"
    dpkg-source --no-check -x "$work/dl/qt6-base_$qt_deb_version.dsc" "$work/qt6-base" >/dev/null ||
        die "dpkg-source could not unpack qt6-base"
    touch "$work/qt6-base/.complete"
    rm -rf "$qt_src"
    mv "$work/qt6-base" "$qt_src"
    rm -rf "$work"
}

build_qt() {
    local started build stage
    started=$(date +%s)
    fetch_qt_source
    # qt.toolchain.cmake records the absolute path of the toolchain file Qt was built with,
    # so it is kept in the cache, beside the build.
    mkdir -p "$cache/toolchains"
    local toolchain=$cache/toolchains/$qt_name.cmake
    qt_toolchain >"$toolchain.tmp.$$" && mv "$toolchain.tmp.$$" "$toolchain"

    build=$(mktemp -d "$cache/$qt_name.build.XXXXXX")
    stage=$build/stage
    say "building Qt $qt_version for Windows in $build (log: $build/log.txt)"
    {
        cmake -S "$qt_src" -B "$build/qt" -G Ninja "-DCMAKE_TOOLCHAIN_FILE=$toolchain" \
            "-DCMAKE_INSTALL_PREFIX=$qt_prefix" "${qt_options[@]}" &&
            cmake --build "$build/qt" -j "$jobs" &&
            DESTDIR=$stage cmake --install "$build/qt"
    } >"$build/log.txt" 2>&1 || {
        tail -n 40 "$build/log.txt" >&2
        die "the Qt build failed; its log is $build/log.txt"
    }
    [[ -x $stage$qt_prefix/bin/qt-cmake ]] || die "the Qt build installed no bin/qt-cmake"
    touch "$stage$qt_prefix/.complete"
    mv "$stage$qt_prefix" "$qt_prefix"
    rm -rf "$build"
    say "built Qt $qt_version for Windows in $(($(date +%s) - started)) s"
}

# One build of Qt at a time per cache entry; the second run waits and then finds it done.
ensure_qt() {
    mkdir -p "$cache/src"
    exec {lock}>"$cache/$qt_name.lock"
    if ! flock -n "$lock"; then
        say "waiting for another build of $qt_name"
        flock "$lock"
    fi
    if [[ ! -f $qt_prefix/.complete ]]; then
        # a folder without the mark is what a killed run would have left by mistake
        rm -rf "$qt_prefix"
        build_qt
    else
        say "Qt $qt_version for Windows: $qt_prefix"
    fi
    flock -u "$lock"
    exec {lock}>&-
}

ensure_qt
# Where the presets' toolchain file finds it.
echo "$qt_prefix" >"$cache/qt-windows-prefix.txt.$$"
mv "$cache/qt-windows-prefix.txt.$$" "$cache/qt-windows-prefix.txt"
[[ $mode == qt ]] && exit 0

# The program, configured with the Qt build and the repository's toolchain file (without the
# tests, which run on the build machine, but with the Windows-only one that
# ui/tests/wine/run.sh runs under Wine beside the unpacked program), then packed by CPack from
# its install rules (packaging/windows): the zip and the MSI, every time in them the last
# commit's (packaging/source-date-epoch.cmake).
started=$(date +%s)
cmake --preset windows-packages >build-windows.configure.log 2>&1 || {
    cat build-windows.configure.log >&2
    die "configuring the Windows build failed"
}
rm -f build-windows.configure.log
cmake --build --preset windows-packages
cpack --preset windows-packages >build-windows.cpack.log 2>&1 || {
    cat build-windows.cpack.log >&2
    die "packing the Windows program failed"
}
rm -f build-windows.cpack.log
for package in build-windows/newton-rings-*-windows-x64.{zip,msi}; do
    say "wrote $root/$package ($(du -k "$package" | cut -f1) KiB)"
done
say "the program and its packages in $(($(date +%s) - started)) s"
