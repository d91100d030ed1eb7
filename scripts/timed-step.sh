#!/usr/bin/env bash
# Runs COMMAND as one named step of a long run (CI, make test) and says when
# it began and what it cost, so that the step that grows shows in the output:
#   == step NAME: started 12:03:04
#   == step NAME: 95 s wall, 171 s CPU
# CPU is the user and system time of the processes it waited for; a step
# ending in failure says so, and its exit status is passed on.
#   scripts/timed-step.sh NAME COMMAND [ARGUMENT ...]
set -uo pipefail
name="${1:?usage: $0 NAME COMMAND [ARGUMENT ...]}"
shift
# The user and system time, in clock ticks, of this shell's waited-for children.
children_ticks() { awk '{ sub(/^.*\) /, ""); print $14 + $15 }' "/proc/$$/stat"; }

echo "== step $name: started $(date -u +%T)"
started=$(date +%s.%N)
ticks=$(children_ticks)
"$@"
status=$?
wall=$(awk -v a="$started" -v b="$(date +%s.%N)" 'BEGIN { printf "%.0f", b - a }')
cpu=$(awk -v a="$ticks" -v b="$(children_ticks)" -v hz="$(getconf CLK_TCK)" \
    'BEGIN { printf "%.0f", (b - a) / hz }')
outcome=""
[[ $status -eq 0 ]] || outcome=", FAILED (exit $status)"
echo "== step $name: $wall s wall, $cpu s CPU$outcome"
exit $status
