# shellcheck shell=bash
# Sourced by the checks that run Windows programs under Wine in an X server.

# CLASS: the id of the first visible window of that X class (Wine gives a
# program's windows the name of its .exe), waiting up to 30 s for one to be
# mapped; nothing if none came.
visible_window() {
    local window=""
    for _ in $(seq 1 600); do
        window=$(xdotool search --onlyvisible --class "$1" 2> /dev/null | head -1 || true)
        [[ -n "$window" ]] && break
        sleep 0.05
    done
    echo "$window"
}

# SCRIPT [ARGUMENT ...]: runs the calling script again inside a private X
# server, with nothing of the caller's environment but PATH and HOME, and a
# UTF-8 locale: Wine names Unix files after the locale, and Chinese names
# (the Start-menu entry's) come out otherwise without one. Returns at once
# when already inside.
# The server is on a display number of the check's own, so that two checks
# may start at once (tests/display-number.sh).
run_in_private_x_server() {
    [[ "${TESSIVAR_PRIVATE_X_SERVER:-}" == 1 ]] && return 0
    source "$(dirname "${BASH_SOURCE[0]}")/../tests/display-number.sh"
    claim_display_number || exit 1
    exec env -i PATH="$PATH" HOME="$HOME" LANG=C.UTF-8 TESSIVAR_PRIVATE_X_SERVER=1 \
        xvfb-run -n "$display_number" -s "-screen 0 1024x768x24" "$@"
}
