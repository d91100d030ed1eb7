# shellcheck shell=bash
# Sourced by the checks that drive a real window from outside.

# COMMAND [ARGUMENT ...]: waits up to thirty seconds, for a loaded machine,
# for the command to succeed.
wait_until() {
    for _ in $(seq 300); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}
