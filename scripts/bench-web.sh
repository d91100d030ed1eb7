#!/usr/bin/env bash
# The browser edition's benchmarks, each figure printed with its goal or
# yardstick: the site's size, the time per calculation in WebAssembly against
# the native fee rules, and the time from navigation to a calculator that can
# calculate against a plain page with the same form and no engine. Builds the
# site first; where this release's emscripten cannot build it, says why and
# skips.
#   scripts/bench-web.sh [WEB_DIR] [BENCH_DIR]
# BENCH_DIR is make bench's build (build-bench), with the native driver.
set -euo pipefail
cd "$(dirname "$0")/.."
web="${1:-build-web}"
bench="${2:-build-bench}"
source scripts/web-support.sh
web_tools_or_skip
scripts/build-web.sh "$web"

echo "== the site's size: every file it serves, the regulation and the WebAssembly included"
total=0
total_gzip=0
for file in "$web"/site/*; do
    size=$(stat -c %s "$file")
    gzip_size=$(gzip -9c "$file" | wc -c)
    printf '  %-22s %8d bytes  (gzip -9: %7d)\n' "$(basename "$file")" "$size" "$gzip_size"
    total=$((total + size))
    total_gzip=$((total_gzip + gzip_size))
done
verdict=met
[[ $total -lt 400000 ]] || verdict="NOT met"
printf '  %-22s %8d bytes  (gzip -9: %7d); goal: under 400 KB (400000 bytes): %s\n' \
    total "$total" "$total_gzip" "$verdict"

echo
echo "== time per calculation: the fee rules in WebAssembly and through engine.js, against native"
# The same driver twice: natively from make bench's build, and in
# WebAssembly built with the engine's own build of the rules and its memory
# settings.
emcmake cmake -S . -B "$web" -DTESSIVAR_BENCHMARKS=ON > /dev/null
cmake --build "$web" --target calculation-bench
node web/bench/calculation_bench.js "$bench/bench/calculation-bench" \
    "$web/web/calculation-bench.js" "$web/web/engine.js"

echo
echo "== navigation to a calculator that can calculate, first visits in headless Chromium"
python3 web/bench/navigation_bench.py "$web/site"
