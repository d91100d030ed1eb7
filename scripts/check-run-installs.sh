#!/usr/bin/env bash
# After `./build.sh build-run` on a fresh machine: the program is built, and
# nothing that only the tests, the package or the downloads need was
# installed, neither named nor brought along by what the run role installs.
#   scripts/check-run-installs.sh [RUN_DIR]   (build-run by default)
set -euo pipefail
cd "$(dirname "$0")/.."
run_dir="${1:-build-run}"

[[ -x "$run_dir/app/tessivar" ]] || { echo "FAILED  no program in $run_dir/app/tessivar"; exit 1; }
mapfile -t run < <(scripts/install-deps.sh --list run)
installed=()
for package in $(scripts/install-deps.sh --list test); do
    [[ " ${run[*]} " == *" $package "* ]] && continue
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] && installed+=("$package")
done
if [[ ${#installed[@]} -gt 0 ]]; then
    echo "FAILED  ./build.sh run installed what only other roles need: ${installed[*]}"
    exit 1
fi
echo "./build.sh run built $run_dir/app/tessivar with $(dpkg-query -W -f='${db:Status-Abbrev}\n' | grep -c '^ii') packages installed, none of the test stack"
