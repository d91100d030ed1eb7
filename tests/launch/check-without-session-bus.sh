#!/usr/bin/env bash
# The program on a bare window manager, with no session bus at all: its
# window shows, the property page computes a fee from the keyboard, and the
# credits page's exit label ends it with status 0. Run inside an X server,
# without a bus:  tests/clean-session.sh x11-no-bus -- check-without-session-bus.sh TESSIVAR
set -uo pipefail
program="$1"
passed=0
failed=0
pass() { ((passed++)); }
fail() { ((failed++)); echo "FAIL: $*"; }
finish() {
    echo "$passed passed, $failed failed"
    [[ $failed -eq 0 ]]
    exit
}
source "$(dirname "$0")/../wait-until.sh"

if [[ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ]]; then
    fail "a session bus was handed in: $DBUS_SESSION_BUS_ADDRESS"
    finish
fi

openbox --sm-disable &
window_manager=$!
trap 'kill "$window_manager" 2> /dev/null' EXIT
window_manager_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2> /dev/null | grep -q 'window id'; }
wait_until window_manager_ready || fail "openbox did not start"

"$program" &
pid=$!
active_is_tessivar() { [[ "$(xdotool getwindowname "$(xdotool getactivewindow 2> /dev/null)" 2> /dev/null)" == Tessivar ]]; }
if wait_until active_is_tessivar; then
    pass
else
    fail "no active window named Tessivar"
    kill "$pid" 2> /dev/null
    finish
fi

# The window opens on the credits page: two tabs on is the property page,
# whose focus order is the tab row, the amount field, the fee field, "计算".
xdotool key --delay 50 ctrl+Tab ctrl+Tab Tab
xdotool type --delay 50 150000
xdotool key --delay 50 Tab Tab space shift+Tab ctrl+a ctrl+c
fee() { [[ "$(xclip -o -selection clipboard 2> /dev/null)" == "3300" ]]; }
if wait_until fee; then
    pass
else
    fail "the fee field did not hold 3300 but '$(xclip -o -selection clipboard 2>&1)'"
fi

# Back to the credits page, where Tab reaches "退   出".
xdotool key --delay 50 ctrl+shift+Tab ctrl+shift+Tab Tab space
ended() { ! kill -0 "$pid" 2> /dev/null || grep -q '^State:.*zombie' "/proc/$pid/status" 2> /dev/null; }
if wait_until ended; then
    wait "$pid"
    status=$?
    [[ $status -eq 0 ]] && pass || fail "the program ended with status $status"
else
    fail "the exit label did not end the program"
    kill "$pid" 2> /dev/null
fi
finish
