#!/usr/bin/env bash
# Start-up time and peak memory of newton-rings against a bare Qt window of the same size.
#   bash bench/startup/measure.sh [runs] [other]   (default 20 runs of each program)
#
# `other`, a second newton-rings binary (an earlier build kept aside, say), is measured in the
# same series, in turn with the others, as "other".
# The programs are built in build/ with the project's flags and build type (RelWithDebInfo,
# as scripts/run.sh builds the program; the benchmarks, which are off by default, switched on
# there as scripts/test.sh does) and run unchanged on a private Xvfb server, from the
# repository root, with the same environment. For each run bench/startup/first_frame starts
# the program under /usr/bin/time, notes when its first top-level window is mapped and when
# the X server has received a drawing of every pixel of it (the DAMAGE extension), closes the
# window through its close box, and /usr/bin/time gives the peak resident set size; the
# processor time the program had used by its first frame is printed too, a figure that the
# machine's other work disturbs far less than the time.
# Two warm-up runs of each program are not counted; the counted runs take the programs in
# turn. Besides the baseline (an empty 800 x 600 window) and newton-rings, two variants of the
# baseline show where a real window's extra cost goes: "+text" adds one line of Cyrillic
# text, "+text+jpeg" also the title page's photograph. Target, against "+text+jpeg", the bare
# window that shows the same text and photograph: median time to the first frame and median
# peak RSS each at most 1.05 times its. The machine's load average is printed before and after
# the series: on a busy machine the times spread, so compare ratios within one series.
set -euo pipefail
runs=${1:-20}
other=${2:+$(realpath "$2")}
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
cd "$root"
# The preset dev's build (RelWithDebInfo, the benchmarks with it).
build=build

cmake --preset dev >/dev/null
targets=(startup_baseline startup_baseline_text startup_baseline_picture first_frame)
if cmake --build "$build" --target help | grep -q '^newton-rings:'; then
    targets+=(newton-rings)
fi
cmake --build --preset dev --target "${targets[@]}"

watcher=$build/bench/startup/first_frame
declare -A program=([baseline]=$build/bench/startup/startup_baseline
    [+text]=$build/bench/startup/startup_baseline_text
    [+text+jpeg]=$build/bench/startup/startup_baseline_picture)
names=(baseline +text +text+jpeg)
if [[ -x $build/ui/newton-rings ]]; then
    program[newton-rings]=$build/ui/newton-rings
    names+=(newton-rings)
else
    echo "newton-rings is not built yet: measuring the baseline only"
fi
if [[ -n $other ]]; then
    program[other]=$other
    names+=(other)
fi

work=$(mktemp -d)
cleanup() {
    private_x_stop 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
# A private X server (scripts/private-x.sh).
source "$root/scripts/private-x.sh" --screen 1280x1024x24 || exit 2

lang=C.UTF-8
if locale -a 2>/dev/null | grep -qi '^ru_RU\.utf-\?8$'; then lang=ru_RU.UTF-8; fi
mkdir -m 700 "$work/runtime"
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/runtime"
echo "Xvfb on $DISPLAY, locale $lang, $runs runs of each program on $(nproc) cores:" \
    "$(sed -n 's/^model name\s*: //p' /proc/cpuinfo | head -1)"
echo "load before: $(uptime)"

results=$build/startup-runs.tsv
printf 'program\trun\tmap_ms\tframe_ms\tcpu_ms\tmaxrss_kb\n' >"$results"
one() {  # one run of program $1, counted as run $2 (0 = warm-up)
    local line rss
    line=$(LC_ALL=$lang "$watcher" -- /usr/bin/time -f %M -o "$work/rss" "${program[$1]}" 2>"$work/err") || {
        echo "run of $1 failed: $line"
        cat "$work/err"
        exit 2
    }
    rss=$(tail -1 "$work/rss")
    if (($2 > 0)); then
        sed -E 's/.*map_ms=([^ ]+).*frame_ms=([^ ]+).*cpu_ms=([^ ]+).*/\1\t\2\t\3/' <<<"$line" |
            awk -v p="$1" -v r="$2" -v m="$rss" \
                '{print p "\t" r "\t" $1 "\t" $2 "\t" $3 "\t" m}' >>"$results"
    fi
}
for name in "${names[@]}"; do one "$name" 0; one "$name" 0; done
for i in $(seq "$runs"); do
    for name in "${names[@]}"; do one "$name" "$i"; done
done

# Median, mean, standard deviation, minimum and maximum of one column for one program.
stats() {
    awk -F'\t' -v p="$1" -v c="$2" 'NR > 1 && $1 == p { print $c }' "$results" | sort -g |
        awk '{ v[++n] = $1; s += $1; q += $1 * $1 }
            END {
                med = n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
                sd = n > 1 ? sqrt((q - s * s / n) / (n - 1)) : 0
                printf "%.1f %.1f %.1f %.1f %.1f\n", med, s / n, sd, v[1], v[n]
            }'
}
printf '\n%-14s %-34s %-34s %s\n' "" "first frame, ms" "processor time to it, ms" \
    "peak RSS, KiB"
printf '%-14s %-34s %-34s %s\n' "" "(median mean sd min max)" "(median mean sd min max)" \
    "(median mean sd min max)"
declare -A frame cpu rss
for name in "${names[@]}"; do
    read -r -a f <<<"$(stats "$name" 4)"
    read -r -a c <<<"$(stats "$name" 5)"
    read -r -a m <<<"$(stats "$name" 6)"
    frame[$name]=${f[0]}
    cpu[$name]=${c[0]}
    rss[$name]=${m[0]}
    printf '%-14s %-34s %-34s %s\n' "$name" "${f[*]}" "${c[*]}" "${m[*]}"
done
echo "raw figures: $results"
echo "load after: $(uptime)"

if [[ -n ${program[newton-rings]:-} ]]; then
    verdict=$(awk -v tf="${frame[newton-rings]}" -v bf="${frame[baseline]}" \
        -v pf="${frame[+text+jpeg]}" -v tm="${rss[newton-rings]}" -v bm="${rss[baseline]}" \
        -v pm="${rss[+text+jpeg]}" -v tc="${cpu[newton-rings]}" -v pc="${cpu[+text+jpeg]}" \
        'BEGIN {
            printf "against the empty window: time %.2f, peak RSS %.2f\n", tf / bf, tm / bm
            printf "processor time to the first frame against +text+jpeg: %.3f\n", tc / pc
            rt = tf / pf; rm = tm / pm
            printf "against +text+jpeg: time %.3f, peak RSS %.3f (target <= 1.05 each)", rt, rm
            if (rt > 1.05 || rm > 1.05) { print " OVER TARGET"; exit 3 }
            print ""
        }') || { echo "$verdict"; exit 3; }
    echo "$verdict"
fi
