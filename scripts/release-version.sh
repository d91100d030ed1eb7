#!/usr/bin/env bash
# Prints the version of the source, named once in CMakeLists.txt's project(),
# after checking that debian/changelog's newest entry and NEWS.md's newest
# section name the same (the package and the release notes); fails naming
# each that differs.
#   scripts/release-version.sh [SOURCE_DIR]
set -euo pipefail
top="${1:-$(dirname "$0")/..}"
version=$(sed -nE 's/^project\(Tessivar VERSION ([0-9.]+).*/\1/p' "$top/CMakeLists.txt")
changelog=$(sed -nE '1s/^tessivar \(([^)-]+)(-[^)]*)?\).*/\1/p' "$top/debian/changelog")
news=$(sed -nE 's/^## ([0-9][0-9.]*)( .*)?$/\1/p' "$top/NEWS.md" | head -n 1)
[[ -n $version ]] || { echo "no version in CMakeLists.txt's project()" >&2; exit 1; }
status=0
[[ $changelog == "$version" ]] || { echo "debian/changelog's newest entry is '$changelog', CMakeLists.txt says $version" >&2; status=1; }
[[ $news == "$version" ]] || { echo "NEWS.md's newest section is '$news', CMakeLists.txt says $version" >&2; status=1; }
[[ $status -eq 0 ]] && echo "$version"
exit $status
