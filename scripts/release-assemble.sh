#!/usr/bin/env bash
# Puts a release's downloads into DIST_DIR from the folder(s) the builds
# collected them in: every download the releases make must be there, and,
# given a second build's folder, be the same byte for byte in both (else it
# fails, naming each file MISSING or DIFFERENT). Adds the release notes
# (this version's section of NEWS.md) and, when both releases' pieces are
# there, SHA256SUMS of everything.
#   scripts/release-assemble.sh [--only 12|13] DIST_DIR FIRST_DIR [SECOND_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
releases=(12 13)
if [[ "${1:-}" == "--only" ]]; then
    releases=("${2:?--only needs 12 or 13}")
    shift 2
fi
dist="${1:?usage: $0 [--only 12|13] DIST_DIR FIRST_DIR [SECOND_DIR]}"
first="${2:?usage: $0 [--only 12|13] DIST_DIR FIRST_DIR [SECOND_DIR]}"
second="${3:-}"
version=$(scripts/release-version.sh)

expected=()
for release in "${releases[@]}"; do
    expected+=("tessivar_${version}+deb${release}_amd64.deb")
    case "$release" in
        12) expected+=("tessivar-$version-setup.exe" "tessivar-$version-windows-x86_64.zip") ;;
        13) expected+=("tessivar-$version-web.zip") ;;
        *) echo "$0: Debian $release makes no downloads: 12 or 13" >&2; exit 2 ;;
    esac
done
status=0
for file in "${expected[@]}"; do
    [[ -s "$first/$file" ]] || { echo "MISSING  $file"; status=1; continue; }
    [[ -n $second ]] || continue
    if cmp -s "$first/$file" "$second/$file"; then
        echo "identical in both builds: $file"
    else
        echo "DIFFERENT between the builds: $file"
        status=1
    fi
done
[[ $status -eq 0 ]] || exit 1

rm -rf "$dist"
mkdir -p "$dist"
for file in "${expected[@]}"; do cp "$first/$file" "$dist/"; done
notes="tessivar-$version-release-notes.md"
{
    echo "# Tessivar $version 更新说明"
    awk -v heading="## $version" '$0 == heading {on = 1; next} on && /^## / {exit} on' NEWS.md
} > "$dist/$notes"
if [[ ${#releases[@]} -eq 2 ]]; then
    (cd "$dist" && sha256sum "${expected[@]}" "$notes" > SHA256SUMS)
fi
echo "== the release $version in $dist/:"
ls -l "$dist"
