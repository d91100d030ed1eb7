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
