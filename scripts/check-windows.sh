#!/usr/bin/env bash
# Runs the Windows build under Wine, in a private X server with openbox:
# the tests built for Windows, then the real tessivar.exe with the windows
# platform (tests/windows/check-real-window.sh), leaving screenshots in
# BUILD_DIR/screenshots/.
#   scripts/check-windows.sh [BUILD_DIR]      (after `make windows`)
# Needs scripts/install-windows-tools.sh --wine.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/wine-window.sh
build=$(realpath "${1:-build-windows}")

run_in_private_x_server "$PWD/scripts/$(basename "$0")" "$build"

export WINEPREFIX="$build/wine-prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
if [[ ! -d "$WINEPREFIX" ]]; then
    started=$(date +%s.%N)
    wineboot --init
    wineserver -w
    echo "created the Wine prefix in $(echo "$(date +%s.%N) - $started" | bc) s"
fi
openbox & openbox_pid=$!
trap 'wineserver -k 2>/dev/null || true; kill $openbox_pid 2>/dev/null || true' EXIT

logs="$build/wine-logs"
shots="$build/screenshots"
mkdir -p "$logs" "$shots"
failed=()

# NAME PROGRAM [ARGUMENT ...]: a Qt Test program; Wine hands QtTest's output
# to its debug log, so it goes to a file.
run_test() {
    local name=$1 program=$2
    shift 2
    if wine "$build/$program" "$@" -o "$logs/$name.txt,txt" > /dev/null 2>&1; then
        echo "passed  $name ($(grep -m1 '^Totals' "$logs/$name.txt"))"
    else
        echo "FAILED  $name"
        grep -E '^(FAIL|   Loc|Totals)' "$logs/$name.txt" | sed 's/^/        /' || true
        failed+=("$name")
    fi
}

run_test fees_number_text fees/tests/tst_number_text.exe
run_test fees_schedules fees/tests/tst_schedules.exe
run_test fees_breakdown fees/tests/tst_breakdown.exe
# On the windows platform: the offscreen one of a static Qt for Windows
# finds no fonts.
run_test ui_main_window tests/window/tst_main_window.exe
run_test ui_accessibility tests/window/tst_accessibility.exe
run_test ui_tool_tips tests/window/tst_tool_tips.exe \
    -platform "offscreen:configfile=$PWD/tests/window/small-screen.json"
run_test rtf_reader rtf/tests/tst_rtf_reader.exe -platform offscreen
run_test artwork tools/artwork/tests/tst_artwork.exe   # no QApplication

# The real window, on the windows platform.
"$PWD/tests/windows/check-real-window.sh" "$build/app/tessivar.exe" "$shots" || failed+=(real_window)
echo "screenshots in $shots"
if [[ ${#failed[@]} -gt 0 ]]; then
    echo "failed: ${failed[*]}"
    exit 1
fi
