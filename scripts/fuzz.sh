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
cmake --build "$build" -j "$(nproc)" --target field_rules_fuzzer other_fees_fuzzer written_amount_fuzzer rtf_reader_fuzzer >"$build/build.log" 2>&1 \
    || { tail -n 40 "$build/build.log"; exit 1; }

export ASAN_OPTIONS=detect_leaks=1
export LSAN_OPTIONS="suppressions=$PWD/tests/sanitizer-suppressions.txt"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
for folder_and_target in fees/field_rules fees/other_fees fees/written_amount rtf/rtf_reader; do
    folder=${folder_and_target%/*}
    target=${folder_and_target#*/}
    corpus="$build/corpus/$target"
    seeds="$folder/fuzz/corpus"
    [[ -d $seeds ]] || { echo "no seeds for $target in $seeds" >&2; exit 1; }
    mkdir -p "$corpus"
    cp -n "$seeds"/* "$corpus"/
    if [[ $target == rtf_reader ]]; then cp -n resources/regulation.rtf "$corpus"/; fi
    echo "$target: $(ls "$seeds" | wc -l) seeds"
    echo "== $target: $seconds s"
    log="$build/$target.log"
    status=0
    "$build/$folder/fuzz/${target}_fuzzer" "$corpus" -max_total_time="$seconds" -timeout=10 \
        -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1 >"$log" 2>&1 || status=$?
    grep -E '^(#[0-9]+ +DONE|stat::number_of_executed_units|stat::peak_rss_mb|stat::new_units_added)' "$log" || true
    if [[ $status -ne 0 ]]; then
        tail -n 40 "$log"
        echo "$target: finding, see $log and the crash-* file" >&2
        exit 1
    fi
done
