#!/usr/bin/env bash
# Runs every benchmark under a private X server and prints each figure and
# each ratio:  scripts/run-benchmarks.sh [BUILD_DIR] [PAIRS]
set -euo pipefail
cd "$(dirname "$0")/.."
bench="${1:-build-bench}/bench"
pairs="${2:-30}"
# Qt wants a runtime directory; without a desktop session it warns on every start.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    XDG_RUNTIME_DIR="$(mktemp -d)"
    export XDG_RUNTIME_DIR
    trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
fi

echo "== start-up: process start to first painted frame, against a bare Qt window"
xvfb-run -a -s "-screen 0 1280x1024x24" "$bench/startup-bench" \
    "$bench/baseline-startup" "$bench/tessivar-startup" "$pairs"

echo
echo "== one click as the field text grows (offscreen)"
"$bench/handler-bench" "${@:3}"
