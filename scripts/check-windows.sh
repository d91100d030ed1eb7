#!/usr/bin/env bash
# Runs the Windows build under Wine, in a private X server with openbox:
# the tests built for Windows, then the real tessivar.exe with the windows
# platform (its size and place, a calculation on the property-case page,
# the exit label), leaving screenshots in BUILD_DIR/screenshots/.
#   scripts/check-windows.sh [BUILD_DIR]      (after `make windows`)
# Needs scripts/install-windows-tools.sh --wine.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/wine-window.sh
build=$(realpath "${1:-build-windows}")

if [[ -z "${DISPLAY:-}" || "${TESSIVAR_CHECK_WINDOWS_INNER:-}" != 1 ]]; then
    exec env TESSIVAR_CHECK_WINDOWS_INNER=1 xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$build"
fi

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
run_test ui_main_window ui/tests/tst_main_window.exe
run_test ui_accessibility ui/tests/tst_accessibility.exe
run_test ui_tool_tips ui/tests/tst_tool_tips.exe \
    -platform "offscreen:configfile=$PWD/ui/tests/small-screen.json"
run_test ui_rtf_reader ui/tests/tst_rtf_reader.exe -platform offscreen
run_test artwork tools/artwork/tests/tst_artwork.exe   # no QApplication

# The real window.
screenshot() { xwd -root -silent | xwdtopnm 2> /dev/null | pamcut "$wx" "$wy" 374 252 | pnmtopng > "$shots/$1.png"; }
started=$(date +%s.%N)
wine "$build/app/tessivar.exe" & program=$!
window=$(visible_window tessivar.exe)
[[ -n "$window" ]] || { echo "FAILED  tessivar.exe opened no window"; exit 1; }
echo "the window is shown $(echo "$(date +%s.%N) - $started" | bc) s after the start"
read -r wx wy ww wh < <(xwininfo -id "$window" | awk '/Absolute upper-left X/ {x=$4}
    /Absolute upper-left Y/ {y=$4} /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}')
echo "window $ww x $wh at $wx,$wy on 1024 x 768"
if [[ "$ww x $wh" != "374 x 252" || $wx -ne $(((1024 - ww) / 2)) || $wy -ne $(((768 - wh) / 2)) ]]; then
    echo "FAILED  the window is not 374 x 252 and centred"; failed+=(window_placement)
fi
sleep 1
screenshot credits
click() { xdotool mousemove $((wx + $1)) $((wy + $2)) click 1; sleep "${3:-0.5}"; }
click 95 10                     # 财产案件
click 240 76 0.2                # the amount field
xdotool type --delay 50 150000
click 84 204 1                  # 计算
screenshot property
click 290 10 1                  # 执行标准
screenshot regulation
click 356 10                    # 版  权
xdotool mousemove $((wx + 330)) $((wy + 45)) click 1   # the exit label
if wait "$program"; then
    echo "passed  the exit label ends tessivar.exe with 0"
else
    echo "FAILED  tessivar.exe ended with $?"; failed+=(exit_label)
fi
echo "screenshots in $shots"
if [[ ${#failed[@]} -gt 0 ]]; then
    echo "failed: ${failed[*]}"
    exit 1
fi
