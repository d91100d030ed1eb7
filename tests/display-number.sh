# shellcheck shell=bash
# Sourced: claim_display_number sets display_number to an X display number
# of the caller's own, for `xvfb-run -n`. xvfb-run -a takes the first number
# with no X server yet, and two checks starting at once can take the same
# one, so that one of them finds no server. The caller holds a lock on the
# number it takes while it runs (the lock goes with its processes, however
# they end), and X servers already there keep theirs.
claim_display_number() {
    local number lock
    for ((number = 99; number < 1000; number++)); do
        [[ -e /tmp/.X$number-lock || -e /tmp/.X11-unix/X$number ]] && continue
        exec {lock}> "/tmp/tessivar-display-$number.lock"
        if flock -n "$lock"; then
            display_number=$number
            return 0
        fi
        exec {lock}>&-
    done
    echo "no free X display number from 99 to 999" >&2
    return 1
}
