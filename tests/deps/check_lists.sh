#!/usr/bin/env bash
# The dependency lists of scripts/install-deps.sh (or the script given) are
# consistent: every package is named in one group only, every role installs
# a part of what the test role installs, the test role installs every group,
# and the run role none of the test stack.
set -uo pipefail
deps="${1:-$(dirname "$0")/../../scripts/install-deps.sh}"
failures=0
fail() { echo "FAILED  $*"; failures=$((failures + 1)); }

groups=$("$deps" --groups) || { echo "FAILED  $deps --groups"; exit 1; }
twice=$(awk '{print $2}' <<< "$groups" | sort | uniq -d)
[[ -z $twice ]] || fail "named in more than one place: $(echo $twice)"

test_list=$("$deps" --list test | sort -u)
for role in run package windows web; do
    list=$("$deps" --list "$role" | sort -u) || { fail "$role: no list"; continue; }
    [[ -n $list ]] || fail "$role: empty list"
    outside=$(comm -23 <(echo "$list") <(echo "$test_list"))
    [[ -z $outside ]] || fail "$role installs what the test role does not: $(echo $outside)"
done
unused=$(comm -23 <(awk '{print $2}' <<< "$groups" | sort -u) <(echo "$test_list"))
[[ -z $unused ]] || fail "named in a group but installed by no role: $(echo $unused)"

test_stack=$(awk '$1 == "test" {print $2}' <<< "$groups" | sort -u)
in_run=$(comm -12 <("$deps" --list run | sort -u) <(echo "$test_stack"))
[[ -z $in_run ]] || fail "the run role installs the test stack: $(echo $in_run)"

"$deps" --list nonsense > /dev/null 2>&1 && fail "an unknown role is accepted"

[[ $failures -eq 0 ]] && echo "the dependency lists are consistent"
exit $((failures > 0))
