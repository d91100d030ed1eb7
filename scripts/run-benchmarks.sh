#!/usr/bin/env bash
# Runs every benchmark and prints each figure and each ratio:
#   scripts/run-benchmarks.sh [BUILD_DIR] [TRIPLES] [ROUNDS]
set -euo pipefail
cd "$(dirname "$0")/.."
bench="${1:-build-bench}/bench"
triples="${2:-30}"
rounds="${3:-3}"
# Qt wants a runtime directory; without a desktop session it warns on every start.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    XDG_RUNTIME_DIR="$(mktemp -d)"
    export XDG_RUNTIME_DIR
    trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
fi

echo "== start-up: process start to first painted frame, against two Qt baselines"
xvfb-run -a -s "-screen 0 1280x1024x24" "$bench/startup-bench" \
    "$bench/baseline-startup" "$bench/same-frame-startup" "$bench/tessivar-startup" \
    "$triples" "$rounds"

echo
echo "== the fee rules on long texts"
"$bench/fees-bench"

echo
echo "== one click through the window as the field text grows (offscreen)"
"$bench/handler-bench"
