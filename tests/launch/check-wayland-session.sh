#!/usr/bin/env bash
# In a Wayland session the program runs through XWayland on purpose, and says
# nothing about a missing Wayland plugin. Run inside an X server standing in
# for XWayland:  xvfb-run -a check-wayland-session.sh TESSIVAR
set -uo pipefail
program="$1"
errors="$(mktemp)"
trap 'rm -f "$errors"' EXIT
env -u QT_QPA_PLATFORM WAYLAND_DISPLAY=wayland-0 XDG_SESSION_TYPE=wayland \
    "$program" 2> "$errors" &
pid=$!
window=""
for _ in $(seq 50); do
    window="$(xdotool search --name '^Tessivar$' 2>/dev/null | head -n 1)"
    [[ -n "$window" ]] && break
    sleep 0.2
done
kill "$pid" 2> /dev/null
wait "$pid" 2> /dev/null
passed=0
failed=0
if [[ -n "$window" ]]; then ((passed++)); else ((failed++)); echo "FAIL: no window on X11"; fi
if grep -qi wayland "$errors"; then
    ((failed++)); echo "FAIL: it spoke of Wayland:"; cat "$errors"
else
    ((passed++))
fi
echo "$passed passed, $failed failed"
[[ $failed -eq 0 ]]
