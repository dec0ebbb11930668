#!/usr/bin/env bash
# Builds the fuzz targets with clang++ in build-fuzzers/ (the preset fuzz) and runs each for the
# given number of seconds (default 600), all at once. New inputs go to
# build-fuzzers/corpus/<target>/, the seeds in fuzz/corpus/<target>/ are only read; a broken
# property leaves its input in build-fuzzers/artifacts/ and makes the script fail. (The short
# run of the test command is the same as tests: FUZZ_SECONDS=20 cmake --workflow --preset fuzz.)
#   bash fuzz/run.sh 600
# Replay one input:  build-fuzzers/fuzz/fuzz_<target> <file>
set -euo pipefail
seconds=${1:-600}
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
out=build-fuzzers
targets=(int_text float_text float_format extended extended_text)

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

mkdir -p "$out/artifacts"
pids=()
for t in "${targets[@]}"; do
    mkdir -p "$out/corpus/$t"
    dict=()
    if [[ -f fuzz/$t.dict ]]; then dict=(-dict="fuzz/$t.dict"); fi
    "$out/fuzz/fuzz_$t" -max_total_time="$seconds" -print_final_stats=1 "${dict[@]}" \
        -artifact_prefix="$out/artifacts/$t-" "$out/corpus/$t" "fuzz/corpus/$t" \
        >"$out/$t.log" 2>&1 &
    pids+=($!)
done

failed=0
for i in "${!targets[@]}"; do
    t=${targets[$i]}
    if wait "${pids[$i]}"; then
        runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$out/$t.log")
        corpus=$(find "$out/corpus/$t" -type f | wc -l)
        echo "fuzz $t: ${runs:-?} inputs in ${seconds}s, no broken property (corpus $corpus)"
    else
        failed=1
        echo "fuzz $t: FAILED, see $out/$t.log"
        # The broken property with its input, or the sanitizer's own summary.
        awk '/^\*\*\* broken property/ { on = 1 } /^==[0-9]+==/ { on = 0 }
             on || /runtime error|^SUMMARY:|^Test unit written/' "$out/$t.log" | head -40
    fi
done
exit "$failed"
