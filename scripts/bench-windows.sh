#!/usr/bin/env bash
# Start-up of the Windows build under Wine: Tessivar against a bare Qt window
# with the same six tabs and against the plainest program painting the same
# first frame, all three built the same way (static, release). Each program
# quits after its first paint; the figure is the wall time of `wine PROGRAM`
# with the Wine server already running, the median of ROUNDS runs taken in
# turn. Wine's own start is in all three alike.
#   scripts/bench-windows.sh BUILD_DIR [ROUNDS]   (after `make bench-windows`)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/wine-window.sh
build=$(realpath "${1:-build-windows-bench}")
rounds="${2:-15}"

run_in_private_x_server "$PWD/scripts/$(basename "$0")" "$build" "$rounds"
export WINEPREFIX="$build/wine-prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
[[ -d "$WINEPREFIX" ]] || { wineboot --init && wineserver -w; }
openbox & openbox_pid=$!
wineserver -p   # stays up between the runs, as on a desktop where Wine is in use
trap 'wineserver -k 2> /dev/null || true; kill $openbox_pid 2> /dev/null || true' EXIT

# Wine's own floor: its command interpreter, started and ended at once.
programs=(wine-cmd-exit baseline-startup same-frame-startup tessivar-startup)
run() {
    if [[ $1 == wine-cmd-exit ]]; then wine cmd /c exit; else wine "$build/bench/$1.exe"; fi
}
declare -A times
for _ in $(seq "$rounds"); do
    for program in "${programs[@]}"; do
        started=$(date +%s%N)
        run "$program" > /dev/null
        times[$program]+="$((($(date +%s%N) - started) / 1000000)) "
    done
done
median() { tr ' ' '\n' | grep . | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
echo "start to first paint under Wine, median of $rounds runs (load average $(cut -d' ' -f1 /proc/loadavg)):"
for program in "${programs[@]}"; do
    printf '  %-20s %5d ms   (runs: %s)\n' "$program" "$(median <<< "${times[$program]}")" "${times[$program]% }"
done
