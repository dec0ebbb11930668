#!/usr/bin/env bash
# Builds everything and runs every check; installs what is missing first. Each stage is a
# workflow preset of CMakePresets.json (configure, build, package, test), so any one of them runs
# alone as `cmake --workflow --preset <stage>`; every stage runs, even after one has failed, and
# at the end a summary gives each stage's result, its tests passed, failed and skipped, and its
# time. The stages:
#   dev               the program and all its tests (labels logic, ui, docs, style, packaging, deb),
#                     warnings as errors, the benchmarks built too
#   fuzz              each fuzz target for FUZZ_SECONDS (default 20) from its seeds
#   sanitizers        every test again under AddressSanitizer and UndefinedBehaviorSanitizer
#   program           the program alone, configured without any test or benchmark library, and
#                     its Debian package
#   arm64, windows,   the layers without the toolkit and their tests for Linux arm64, Windows
#   wasm              and WebAssembly, under qemu, Wine and node; wasm with the differential run
#   web               the browser edition's site and its zip
#   browser           the site's tests in headless Chromium (a browser that cannot start fails)
#   windows-qt        Qt for Windows, built once into ~/.cache/newton-rings/ (5 to 10 minutes on
#                     15 cores, over 20 on 2): scripts/build-windows.sh --qt-only
#   windows-packages  the Windows program with that Qt, its zip and MSI, tested under Wine
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root" || exit 1
# dpkg, which installs the missing packages and which the packaging tests run, needs ldconfig
# and start-stop-daemon from the sbin folders, which a minimal PATH lacks.
export PATH=$PATH:/usr/local/sbin:/usr/sbin:/sbin
bash scripts/install-deps.sh || exit 1
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
export CTEST_PARALLEL_LEVEL=${CTEST_PARALLEL_LEVEL:-$(nproc)}
# The accessibility test may skip where no session bus can start; here it must run.
export NEWTON_ATSPI_REQUIRED=1
reports=$root/build-reports
mkdir -p "$reports"

summary=()
failed=0
# stage <name> [--after <stage>] <command>...: runs the command, unless the stage it needs has
# failed, and notes the result, the counts of the JUnit report of the test preset <name>
# (build-reports/<name>.xml) and the time.
declare -A result
stage() {
    local name=$1 after="" started status seconds counts
    shift
    if [[ $1 == --after ]]; then
        after=$2
        shift 2
    fi
    started=$(date +%s)
    rm -f "$reports/$name.xml"
    if [[ -n $after && ${result[$after]} != passed ]]; then
        result[$name]=skipped
        echo "== $name: skipped, as $after did not pass"
    else
        echo "== $name: $*"
        "$@"
        status=$?
        if ((status == 0)); then result[$name]=passed; else result[$name]=failed failed=1; fi
    fi
    seconds=$(($(date +%s) - started))
    read -r -a counts < <(python3 - "$reports/$name.xml" <<'PY'
import sys, xml.etree.ElementTree as ET
try:
    suite = ET.parse(sys.argv[1]).getroot()
except (OSError, ET.ParseError):
    print('- - -')
    sys.exit()
tests, failures = int(suite.get('tests', 0)), int(suite.get('failures', 0))
skipped = int(suite.get('skipped', 0)) + int(suite.get('disabled', 0))
print(tests - failures - skipped, failures, skipped)
PY
    )
    summary+=("$(printf '%-17s %-8s %6s %6s %7s %5dm%02ds' "$name" "${result[$name]}" \
        "${counts[@]}" $((seconds / 60)) $((seconds % 60)))")
    # The totals: a stage that failed without a failing test (a build, a package) counts as
    # one failure.
    if [[ ${counts[0]} =~ ^[0-9]+$ ]]; then
        total_passed=$((total_passed + counts[0]))
        total_failed=$((total_failed + counts[1]))
        total_skipped=$((total_skipped + counts[2]))
    fi
    if [[ ${result[$name]} == failed && ! ${counts[1]} =~ ^[1-9] ]]; then
        total_failed=$((total_failed + 1))
    fi
}
total_passed=0 total_failed=0 total_skipped=0

stage dev cmake --workflow --preset dev
stage fuzz cmake --workflow --preset fuzz
stage sanitizers cmake --workflow --preset sanitizers
stage program cmake --workflow --preset program
stage arm64 cmake --workflow --preset arm64
stage windows cmake --workflow --preset windows
stage wasm cmake --workflow --preset wasm
stage web cmake --workflow --preset web
stage browser cmake --workflow --preset browser
stage windows-qt bash scripts/build-windows.sh --qt-only
stage windows-packages --after windows-qt cmake --workflow --preset windows-packages

echo
printf '%-17s %-8s %6s %6s %7s %8s\n' stage result passed failed skipped time
printf '%s\n' "${summary[@]}"
echo "total: $total_passed passed, $total_failed failed, $total_skipped skipped"
exit "$failed"
