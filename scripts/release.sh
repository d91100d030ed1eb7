#!/usr/bin/env bash
# Makes every download of a release of the committed source (HEAD) in
# DIST_DIR: the Debian 12 and 13 packages, the Windows installer and zip,
# the browser edition's zip, the release notes (this version's section of
# NEWS.md) and SHA256SUMS. Each piece is built in a fresh Debian root of the
# release that makes it (scripts/release-pieces.sh, in roots laid by
# scripts/check-fresh.sh), so either Debian 12 or 13 may be the host. All of
# it is built twice, in new roots, and the two must be the same byte for byte.
#   scripts/release.sh [--once] [--only 12|13] [DIST_DIR]   (dist by default)
# --once builds once and compares nothing; --only builds one release's pieces
# (and writes no SHA256SUMS): both for trying a piece, never for a release.
# Needs root and Debian's mirror. Work and logs go to build-release/ (or RELEASE_WORK).
set -euo pipefail
cd "$(dirname "$0")/.."
runs=(first second)
releases=(12 13)
while [[ $# -gt 0 ]]; do
    case "$1" in
        --once) runs=(first); shift ;;
        --only) releases=("${2:?--only needs 12 or 13}"); shift 2 ;;
        -*) echo "usage: $0 [--once] [--only 12|13] [DIST_DIR]" >&2; exit 2 ;;
        *) break ;;
    esac
done
dist="${1:-dist}"
[[ $(id -u) -eq 0 ]] || { echo "$0: needs root (the fresh roots)" >&2; exit 1; }
version=$(scripts/release-version.sh)
commit=$(git rev-parse --short HEAD)
# Every download carries the commit's date, whenever it is built.
epoch=$(git log -1 --format=%ct HEAD)
git diff --quiet HEAD -- || echo "note: the working tree differs from HEAD; the release is of HEAD ($commit)"

work="${RELEASE_WORK:-build-release}"
rm -rf "$work"
mkdir -p "$work"
for run in "${runs[@]}"; do
    for release in "${releases[@]}"; do
        echo "== $run build, Debian $release, of $commit ($version); log in $work/$run-$release.log"
        started=$(date +%s)
        scripts/check-fresh.sh --release "$release" --collect build-release-pieces "$work/$run" \
            "$work/root-$run-$release" env SOURCE_DATE_EPOCH="$epoch" JOBS="${JOBS:-2}" \
            scripts/release-pieces.sh build-release-pieces > "$work/$run-$release.log" 2>&1 \
            || { tail -n 40 "$work/$run-$release.log"; exit 1; }
        echo "   $(( ($(date +%s) - started) / 60 )) min"
    done
done

only=()
[[ ${#releases[@]} -eq 2 ]] || only=(--only "${releases[0]}")
scripts/release-assemble.sh "${only[@]}" "$dist" "$work/first" ${runs[1]:+"$work/second"}
[[ ${#runs[@]} -eq 2 ]] || echo "built once: nothing was compared (--once)"
