#!/usr/bin/env bash
# check_lists.sh finds each fault it looks for: a copy of install-deps.sh
# with one fault made by a sed expression must fail, with that fault named.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
deps="${1:-$here/../../scripts/install-deps.sh}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# sed expression | what the check must say
cases=(
    's/^\( *lintian devscripts\) /\1 fonts-noto-cjk /|named in more than one place: fonts-noto-cjk'
    's/run) echo tools compiler qt window ;;/run) echo tools compiler qt window test ;;/|the run role installs the test stack'
    's/test) echo tools compiler qt window source package test ;;/test) echo tools compiler qt window source test ;;/|installed by no role: debhelper dpkg-dev'
    's/web) echo tools source ;;/web) echo tools source nodejs ;;/|web: no list'
    's/web) echo tools source ;;/web) ;;/|web: empty list'
)
failures=0
for case in "${cases[@]}"; do
    expression=${case%%|*}
    expected=${case#*|}
    sed "$expression" "$deps" > "$work/install-deps.sh"
    chmod +x "$work/install-deps.sh"
    if cmp -s "$deps" "$work/install-deps.sh"; then
        echo "FAILED  the fixture '$expression' changes nothing: update it"; failures=$((failures + 1)); continue
    fi
    output=$("$here/check_lists.sh" "$work/install-deps.sh" 2>&1) && status=0 || status=$?
    if [[ $status -eq 0 || $output != *"$expected"* ]]; then
        echo "FAILED  '$expression': expected \"$expected\", got (status $status):"; echo "$output"
        failures=$((failures + 1))
    fi
done
[[ $failures -eq 0 ]] && echo "each of ${#cases[@]} faults found"
exit $((failures > 0))
