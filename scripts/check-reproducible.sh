#!/usr/bin/env bash
# Proves that the Debian package is reproducible: builds the same commit
# twice, in two folders, and compares the packages byte for byte. The first
# build is the ordinary one, tests included; the second starts from files
# with other time stamps, in another folder, without the tests (nocheck), so
# neither the checkout, the path nor the tests can leave a trace. Both take
# their time stamps from debian/changelog (dpkg-buildpackage sets
# SOURCE_DATE_EPOCH from it). --once makes the first build alone and
# compares nothing, for a run that proves reproducibility elsewhere.
#   scripts/check-reproducible.sh [--once] [OUT_DIR] [COMMIT]
set -euo pipefail
cd "$(dirname "$0")/.."
once=false
[[ ${1:-} == --once ]] && { once=true; shift; }
out="${1:-build-reproducible}"
# Named once: both builds must be of the same commit, whatever lands meanwhile.
commit=$(git rev-parse --verify "${2:-HEAD}^{commit}")

echo "== first build of $commit"
mkdir -p "$out"
scripts/timed-step.sh "package: first build (tests)" \
    sh -c 'exec scripts/build-package.sh "$1" "$2" >"$3" 2>&1' sh "$out/first" "$commit" "$out/first.log" \
    || { tail -n 40 "$out/first.log"; exit 1; }
if $once; then
    echo "built once: $(cd "$out/first" && ls ./*.deb | tr '\n' ' ')(not compared: --once)"
    exit 0
fi
# The second build: other time stamps and folder, nocheck.
rm -rf "$out/second-build"
mkdir -p "$out/second-build/src"
git archive "$commit" | tar -x -C "$out/second-build/src" -m   # -m: time stamps of now
scripts/timed-step.sh "package: second build (nocheck)" sh -c 'cd "$1" \
    && exec env DEB_BUILD_OPTIONS=nocheck dpkg-buildpackage -us -uc -b -Jauto >"$2" 2>&1' \
    sh "$out/second-build/src" "$(realpath "$out")/second.log" || { tail -n 40 "$out/second.log"; exit 1; }

status=0
for first in "$out"/first/*.deb; do
    second="$out/second-build/$(basename "$first")"
    if cmp -s "$first" "$second"; then
        echo "identical: $(basename "$first") ($(sha256sum <"$first" | cut -c1-16))"
    else
        echo "DIFFERENT: $(basename "$first")"
        status=1
        diff <(dpkg-deb --fsys-tarfile "$first" | tar -tv) \
             <(dpkg-deb --fsys-tarfile "$second" | tar -tv) || true
        command -v diffoscope >/dev/null && diffoscope "$first" "$second" | head -n 60
    fi
done
exit $status
