#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for a while, starting from
# the seed corpora beside them (fees/fuzz/corpus, rtf/fuzz/corpus; copied, so
# the repository stays clean):
#   scripts/fuzz.sh [BUILD_DIR] [SECONDS_EACH]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build-fuzz}"
seconds="${2:-300}"

CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DBUILD_TESTING=OFF -DTESSIVAR_FUZZ=ON >/dev/null
scripts/timed-step.sh "build: $build (clang, the fuzz targets)" sh -c 'exec cmake --build "$1" -j "$(nproc)" \
    --target field_rules_fuzzer other_fees_fuzzer written_amount_fuzzer rtf_reader_fuzzer >"$1/build.log" 2>&1' \
    sh "$build" || { tail -n 40 "$build/build.log"; exit 1; }

export ASAN_OPTIONS=detect_leaks=1
export LSAN_OPTIONS="suppressions=$PWD/tests/sanitizer-suppressions.txt"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# FOLDER/TARGET: fuzzes one target for the time given, its summary in
# BUILD_DIR/TARGET.summary and its whole output in BUILD_DIR/TARGET.log.
fuzz_one() {
    local folder=${1%/*} target=${1#*/}
    local corpus="$build/corpus/$target" seeds="$folder/fuzz/corpus"
    local log="$build/$target.log" summary="$build/$target.summary" status=0
    [[ -d $seeds ]] || { echo "no seeds for $target in $seeds" >"$summary"; return 1; }
    mkdir -p "$corpus"
    cp -n "$seeds"/* "$corpus"/
    if [[ $target == rtf_reader ]]; then cp -n resources/regulation.rtf "$corpus"/; fi
    {
        echo "$target: $(ls "$seeds" | wc -l) seeds"
        echo "== $target: $seconds s"
    } >"$summary"
    "$build/$folder/fuzz/${target}_fuzzer" "$corpus" -max_total_time="$seconds" -timeout=10 \
        -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1 >"$log" 2>&1 || status=$?
    grep -E '^(#[0-9]+ +DONE|stat::number_of_executed_units|stat::peak_rss_mb|stat::new_units_added)' "$log" \
        >>"$summary" || true
    if [[ $status -ne 0 ]]; then
        tail -n 40 "$log" >>"$summary"
        echo "$target: finding, see $log and the crash-* file" >>"$summary"
        return 1
    fi
}

# Each target runs on a core of its own, as many at once as there are cores:
# every target gets its whole time, and the pass ends sooner.
targets=(fees/field_rules fees/other_fees fees/written_amount rtf/rtf_reader)
running=0 failed=0
for target in "${targets[@]}"; do
    if [[ $running -ge $(nproc) ]]; then
        wait -n || failed=1
        running=$((running - 1))
    fi
    fuzz_one "$target" &
    running=$((running + 1))
done
while [[ $running -gt 0 ]]; do
    wait -n || failed=1
    running=$((running - 1))
done
for target in "${targets[@]}"; do
    cat "$build/${target#*/}.summary"
done
[[ $failed -eq 0 ]] || { echo "fuzzing found a fault: see above" >&2; exit 1; }
