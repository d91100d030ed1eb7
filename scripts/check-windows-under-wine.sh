#!/usr/bin/env bash
# Runs the two checks of the Windows build under Wine side by side, each in
# its own X server and Wine prefix: the tests and the real window
# (scripts/check-windows.sh) and the downloads (scripts/check-windows-installer.sh).
# Both mostly wait for Wine, so together they take about as long as the
# longer one. Each one's output is shown whole once both have ended.
#   scripts/check-windows-under-wine.sh [BUILD_DIR]   (after `make windows windows-installer`)
set -uo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build-windows}")
logs="$build/check-logs"
mkdir -p "$logs"

checks=(check-windows check-windows-installer)
pids=()
for check in "${checks[@]}"; do
    scripts/timed-step.sh "Windows: $check under Wine" "scripts/$check.sh" "$build" > "$logs/$check.log" 2>&1 &
    pids+=($!)
done
failed=0
for i in "${!checks[@]}"; do
    wait "${pids[$i]}" || failed=1
    cat "$logs/${checks[$i]}.log"
done
exit $failed
