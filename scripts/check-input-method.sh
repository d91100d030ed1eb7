#!/usr/bin/env bash
# Types full-width digits into the amount field through a running IBus, the
# way a Chinese input method delivers them, and checks the calculation:
# IBus's Unicode entry (Ctrl+Shift+U, code point, space) commits "１５００００",
# the field reads it as 150000 and "计算" gives 3300.
#   scripts/check-input-method.sh [BUILD_DIR]
# Needs ibus, xdotool, dbus and Xvfb; installs them if missing (as root).
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
for package in ibus xdotool dbus xvfb xauth x11-utils; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" \
        || apt-get install -y -q --no-install-recommends "$package" >/dev/null
done
cmake --build "$build" --target ime-probe >/dev/null
probe="$PWD/$build/tests/ime-probe/ime-probe"

result=$(xvfb-run -a -s "-screen 0 1280x1024x24" dbus-run-session -- bash -c '
    set -euo pipefail
    ibus-daemon --daemonize --replace --panel=disable --xim
    for i in $(seq 1 50); do ibus engine xkb:us::eng 2>/dev/null && break; sleep 0.2; done
    coproc PROBE { QT_IM_MODULE=ibus "$0" 2>/dev/null; }
    read -r ready <&"${PROBE[0]}"
    [[ $ready == ready ]] || exit 1
    window=$(xdotool search --sync --name "^Tessivar$" | head -n 1)
    xdotool windowfocus --sync "$window" 2>/dev/null || true
    sleep 1 # the input context of the field reaches IBus once it has focus
    for code in ff11 ff15 ff10 ff10 ff10 ff10; do
        xdotool key --delay 50 ctrl+shift+u
        xdotool type --delay 50 "$code"
        xdotool key --delay 50 space
    done
    sleep 0.5
    echo calculate >&"${PROBE[1]}"
    read -r answer <&"${PROBE[0]}"
    echo "$answer"
    ibus exit >/dev/null 2>&1 || true
' "$probe")
answer=$(tail -n 1 <<<"$result")
echo "$answer"
if [[ $answer == "typed=１５００００ amount=150000 fee=3300" ]]; then
    echo "typing through IBus works"
else
    echo "typing through IBus did not give the expected fields" >&2
    exit 1
fi
