#!/usr/bin/env bash
# The real tessivar.exe under Wine, used from the keyboard as a clerk would,
# in an X server with a window manager (scripts/check-windows.sh provides
# both, and the Wine prefix):
#   check-real-window.sh TESSIVAR_EXE SCREENSHOT_DIR
# Its window's size and place, its colours and Chinese glyphs read from the
# screen, a forward and a reverse calculation on two pages read back through
# the clipboard, a tab switch emptying the fields, Shift+F10 opening a
# field's context menu, a second start bringing the running window forward
# and ending with 0, the exit label ending it with 0. Prints one line per
# check.
set -uo pipefail
program="$1"
shots="$2"
here=$(dirname "$0")
source "$here/../../scripts/wine-window.sh"
source "$here/../wait-until.sh"
failures=0
pass() { echo "passed  $*"; }
fail() { ((failures++)); echo "FAILED  $*"; }

started=$(date +%s.%N)
wine "$program" & pid=$!
window=$(visible_window tessivar.exe)
if [[ -z "$window" ]]; then
    fail "tessivar.exe opened no window"
    kill "$pid" 2> /dev/null
    exit 1
fi
echo "        the window was shown $(echo "$(date +%s.%N) - $started" | bc) s after the start"

read -r screen_width screen_height < <(xdotool getdisplaygeometry)
read -r wx wy ww wh < <(xwininfo -id "$window" | awk '/Absolute upper-left X/ {x=$4}
    /Absolute upper-left Y/ {y=$4} /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}')
if [[ "$ww x $wh" == "374 x 252" && $wx -eq $(((screen_width - ww) / 2)) && $wy -eq $(((screen_height - wh) / 2)) ]]; then
    pass "the window is 374 x 252, centred on $screen_width x $screen_height"
else
    fail "the window is $ww x $wh at $wx,$wy on $screen_width x $screen_height"
fi

# The window as the screen shows it, as a binary PPM.
# With Wine's windows mapped, xwdtopnm gives 16-bit channels.
window_image() { xwd -root -silent | xwdtopnm 2> /dev/null | pamcut "$wx" "$wy" 374 252 | pamdepth 255; }
colour_at() { [[ "$(window_image | "$here/screen.py" colour "$1" "$2")" == "$3" ]]; }
screenshot() { window_image | pnmtopng > "$shots/$1.png"; }
# Waits until two looks at the window a moment apart see the same picture.
steady() {
    local before after
    before=$(window_image | md5sum)
    for _ in $(seq 100); do
        sleep 0.3
        after=$(window_image | md5sum)
        [[ "$after" == "$before" ]] && return 0
        before=$after
    done
    return 1
}

# The credits page: the window's light cyan beside the page, and its last
# line of Chinese drawn in glyphs, not boxes.
if wait_until colour_at 3 120 c0ffff; then
    pass "the window's light cyan is on the screen"
else
    fail "the window's edge is $(window_image | "$here/screen.py" colour 3 120), not c0ffff"
fi
screenshot credits
read -r distinct _ shapes < <(window_image | "$here/screen.py" glyphs 14 218 350 26)
if [[ $distinct -ge 12 ]]; then
    pass "the credits page's thanks are drawn in Chinese glyphs ($distinct shapes of $shapes differ)"
else
    fail "the credits page's thanks look like boxes: only $distinct shapes of $shapes differ"
fi

# Wine maps the window without asking the window manager to focus it, so
# the keyboard comes to it as a user gives it: a click on the current tab.
xdotool mousemove $((wx + 356)) $((wy + 10)) click 1
is_active() { [[ "$(xdotool getactivewindow 2> /dev/null)" == "$window" ]]; }
wait_until is_active || fail "a click did not give the window the keyboard"

# KEY ...: presses keys in the window.
keys() { xdotool key --delay 60 "$@"; }
# Copies the focused field's text to the clipboard, over a marker put there
# first, and checks it.
field_holds() {
    printf 'nothing copied' | xclip -selection clipboard -i
    keys ctrl+a ctrl+c
    copied() { [[ "$(xclip -o -selection clipboard 2> /dev/null)" == "$1" ]]; }
    if wait_until copied "$1"; then
        pass "$2"
    else
        fail "$2: the field holds '$(xclip -o -selection clipboard 2>&1)', not '$1'"
    fi
}

# Two tabs on from the credits page is 财产案件, whose focus order is the
# tab row, the amount, the fee, 计算, 反算标的.
keys ctrl+Tab ctrl+Tab Tab
xdotool type --delay 60 150000
keys Tab Tab space shift+Tab
field_holds 3300 "财产案件: 150000 gives the fee 3300"
wait_until colour_at 20 180 ffc0c0 && pass "the page's light pink is on the screen" ||
    fail "the page at 20,180 is $(window_image | "$here/screen.py" colour 20 180), not ffc0c0"
screenshot property

# 执行案件: its focus order is the tab row, 反算标的, 计算, the fee, the amount.
keys ctrl+Tab Tab Tab Tab
xdotool type --delay 60 2150
keys shift+Tab shift+Tab space Tab Tab Tab
field_holds 150000 "执行案件: the fee 2150 gives back the amount 150000"
screenshot enforcement

# Back on 财产案件 the fields are empty: text typed at their end is all they hold.
keys ctrl+shift+Tab Tab End 7
field_holds 7 "财产案件's amount was emptied by the tab switch"
keys Tab End
xdotool type --delay 60 3300
keys Tab Tab space shift+Tab shift+Tab shift+Tab
field_holds 150000 "财产案件: the fee 3300 gives back the amount 150000"

# Shift+F10 opens the field's context menu, as the Menu key does: a second
# window of the program's, gone again on Esc.
windows_shown() { xdotool search --onlyvisible --class tessivar.exe 2> /dev/null | wc -l; }
menu_open() { [[ $(windows_shown) -eq 2 ]]; }
menu_closed() { [[ $(windows_shown) -eq 1 ]]; }
keys shift+F10
wait_until menu_open && pass "Shift+F10 opens the field's context menu" ||
    fail "Shift+F10 opened no menu ($(windows_shown) windows shown)"
keys Escape
wait_until menu_closed || fail "Esc left the context menu open"

# A second start while it runs brings the running window forward and ends
# with 0: one window remains.
wine "$program"
status=$?
[[ $status -eq 0 ]] && pass "a second start ends with 0" || fail "a second start ended with $status"
[[ $(windows_shown) -eq 1 ]] && pass "one window remains after a second start" ||
    fail "$(windows_shown) windows after a second start"
wait_until is_active || fail "the running window is not active after a second start"

# 执行标准, then the credits page, where Tab reaches "退   出".
keys ctrl+Tab ctrl+Tab ctrl+Tab
steady || fail "the regulation page never stopped changing"
screenshot regulation
keys ctrl+Tab Tab space
ended() { ! kill -0 "$pid" 2> /dev/null; }
if wait_until ended; then
    wait "$pid"
    status=$?
    [[ $status -eq 0 ]] && pass "the exit label ends tessivar.exe with 0" ||
        fail "tessivar.exe ended with $status"
else
    fail "the exit label did not end tessivar.exe"
    kill "$pid" 2> /dev/null
fi
[[ $failures -eq 0 ]]
