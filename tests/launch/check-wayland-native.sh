#!/usr/bin/env bash
# The program on Qt's native Wayland platform, in a headless compositor of
# its own (weston, which logs every request its clients make): the first
# start opens one window and says once that the compositor places it; a
# second start brings the first forward and ends with status 0, opening no
# window, and says that the window is open where it had no activation token
# to pass on; after the first is killed, a new start opens its window all the
# same; with no compositor a start says so in one line and ends with status 1.
#   tests/clean-session.sh offscreen -- check-wayland-native.sh TESSIVAR
set -uo pipefail
program="$1"
passed=0
failed=0
pass() { passed=$((passed + 1)); }
fail() { failed=$((failed + 1)); echo "FAIL: $*"; }
source "$(dirname "$0")/../wait-until.sh"
# The program's lines in English, as the greps below read them.
export LC_ALL=C.UTF-8

[[ -d "${XDG_RUNTIME_DIR:-}" ]] || { echo "FAIL: no private XDG_RUNTIME_DIR"; exit 1; }
work="$(mktemp -d)"
pids=()
trap 'kill "${pids[@]}" 2> /dev/null; wait; rm -rf "$work"' EXIT
display=tessivar-check
log="$work/weston.log"
on_wayland=(env -u DISPLAY QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY="$display")
windows() { grep -c 'set_app_id("org.example.tessivar")' "$log"; }
clients() { grep -c 'wl_display@1.get_registry(new id wl_registry@2)' "$log"; } # each its first
says() { grep -c '^tessivar:' "$1"; } # the program's own lines
has_note() { grep -q '^tessivar: on Wayland the compositor' "$1"; }

# No compositor at the default display: the program's own line, not Qt's abort.
timeout 30 env -u WAYLAND_DISPLAY -u DISPLAY QT_QPA_PLATFORM=wayland "$program" 2> "$work/none.err"
status=$?
[[ $status -eq 1 ]] && pass || fail "with no compositor the status was $status, not 1"
if [[ "$(wc -l < "$work/none.err")" -eq 1 ]] \
    && grep -q '^tessivar: cannot open its window: .*Wayland compositor' "$work/none.err"; then
    pass
else
    fail "with no compositor it did not say one line of its own:"; cat "$work/none.err"
fi

# The backend name weston 10 knows; later releases take it too.
weston --backend=headless-backend.so --socket="$display" --idle-time=0 --no-config \
    --logger-scopes=log,proto --log="$log" > /dev/null 2>&1 &
pids+=($!)
compositor_ready() { [[ -S "$XDG_RUNTIME_DIR/$display" ]]; }
if ! wait_until compositor_ready; then
    fail "weston did not start:"; tail -n 5 "$log" 2> /dev/null
    echo "$passed passed, $failed failed"
    exit 1
fi

"${on_wayland[@]}" "$program" 2> "$work/first.err" &
first=$!
pids+=("$first")
first_up() { [[ "$(windows)" -ge 1 ]] && has_note "$work/first.err"; }
if wait_until first_up && [[ "$(says "$work/first.err")" -eq 1 ]]; then
    pass
else
    fail "the first start showed no window, or not with the placement note once:"
    cat "$work/first.err"
fi

# A second start, as a launcher makes it, with an activation token: it must
# be answered by the first, before it so much as connects to the compositor.
clients_before_second="$(clients)"
timeout 30 "${on_wayland[@]}" XDG_ACTIVATION_TOKEN=check-token "$program" 2> "$work/second.err"
status=$?
[[ $status -eq 0 ]] && pass || fail "the second start ended with status $status, not 0"
if [[ "$(says "$work/second.err")" -eq 0 ]]; then pass; else fail "the second start said:"; cat "$work/second.err"; fi
kill -0 "$first" 2> /dev/null && pass || fail "the first start did not keep running"
if grep -q '"xdg_activation_v1"' "$log"; then # where the compositor takes tokens
    grep -q 'activate("check-token"' "$log" && pass \
        || fail "the first did not activate its window with the second's token"
fi

# A start from a shell has no token, and no compositor raises a window
# without one: it says, in the user's language, that the window is open.
for language in C.UTF-8 zh_CN.UTF-8; do
    timeout 30 env -u XDG_ACTIVATION_TOKEN "${on_wayland[@]}" LC_ALL="$language" "$program" \
        2> "$work/untokened.err"
    status=$?
    [[ $status -eq 0 ]] && pass || fail "a start without a token ended with status $status, not 0"
    case "$language" in
        zh*) line='tessivar: Tessivar 已在运行，窗口已打开；没有激活令牌时，合成器可能不会把它提到最前。' ;;
        *) line='tessivar: Tessivar already runs and its window is open; without an activation token the compositor may not bring it to the front.' ;;
    esac
    if [[ "$(cat "$work/untokened.err")" == "$line" ]]; then
        pass
    else
        fail "a start without a token under $language did not say that the window is open:"
        cat "$work/untokened.err"
    fi
done

# A run killed outright leaves its lock file and socket behind; they must
# not stop a new start.
kill -KILL "$first"
wait "$first" 2> /dev/null
"${on_wayland[@]}" "$program" 2> "$work/third.err" &
pids+=($!)
third_up() { [[ "$(windows)" -ge 2 ]] && has_note "$work/third.err"; }
if wait_until third_up; then
    pass
else
    fail "after the first was killed, a new start showed no window:"; cat "$work/third.err"
fi
# The second start's requests, had it made any, came long before the third's.
[[ "$(windows)" -eq 2 ]] && pass || fail "$(windows) windows opened, not 2: the second start opened one"
[[ "$(clients)" -eq $((clients_before_second + 1)) ]] && pass \
    || fail "the second start connected to the compositor: it was not answered before"

echo "$passed passed, $failed failed"
[[ $failed -eq 0 ]]
