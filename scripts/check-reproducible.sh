#!/usr/bin/env bash
# Proves that the Debian package is reproducible: builds the same commit
# twice, in two folders, and compares the packages byte for byte. The first
# build is the ordinary one, tests included; the second starts from files
# with other time stamps, in another folder, without the tests (nocheck), so
# neither the checkout, the path nor the tests can leave a trace. Both take
# their time stamps from debian/changelog (dpkg-buildpackage sets
# SOURCE_DATE_EPOCH from it).
#   scripts/check-reproducible.sh [OUT_DIR] [COMMIT]
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-build-reproducible}"
# Named once: both builds must be of the same commit, whatever lands meanwhile.
commit=$(git rev-parse --verify "${2:-HEAD}^{commit}")

echo "== first build of $commit"
mkdir -p "$out"
scripts/build-package.sh "$out/first" "$commit" >"$out/first.log" 2>&1 \
    || { tail -n 40 "$out/first.log"; exit 1; }
echo "== second build, other time stamps and folder, nocheck"
rm -rf "$out/second-build"
mkdir -p "$out/second-build/src"
git archive "$commit" | tar -x -C "$out/second-build/src" -m   # -m: time stamps of now
(cd "$out/second-build/src" && DEB_BUILD_OPTIONS=nocheck dpkg-buildpackage -us -uc -b) \
    >"$out/second.log" 2>&1 || { tail -n 40 "$out/second.log"; exit 1; }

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
