#!/usr/bin/env bash
# Checks built Debian packages as Debian would: lintian with every tag it
# has, pedantic, informational and experimental ones included, and the
# hardening of the program (hardening-check, from devscripts).
#   scripts/check-deb.sh PACKAGE.dsc|PACKAGE.deb...
set -euo pipefail
[[ $# -gt 0 ]] || { echo "usage: $0 PACKAGE.deb..." >&2; exit 2; }

# One tag is left out, and docs/packaging.md says why: the experimental
# very-long-line-length-in-source-file, for the regulation's RTF document,
# whose paragraphs are single lines. On Debian 12 a second: the source
# follows Debian 13's policy (4.7.2), which Debian 12's lintian does not know
# yet (newer-standards-version); one source serves both releases.
suppressed=very-long-line-length-in-source-file
# shellcheck source=/dev/null
[[ $(. /etc/os-release && echo "${VERSION_ID:-}") != 12 ]] || suppressed+=,newer-standards-version
echo "== lintian --pedantic -I -E $*"
lintian --pedantic -I -E --fail-on error,warning,info,pedantic,experimental \
    --suppress-tags "$suppressed" "$@"

for deb in "$@"; do
    [[ $deb == *.deb ]] || continue
    [[ $(dpkg-deb -f "$deb" Package) == tessivar ]] || continue
    tree=$(mktemp -d)
    dpkg-deb -x "$deb" "$tree"
    echo "== hardening-check $(basename "$deb")"
    # Control-flow protection cannot be marked on Debian 12 or 13: their C
    # start files (crt1.o, crti.o) carry no IBT/SHSTK property, so the linker
    # leaves it off every program (/usr/bin/ls shows "no" as well). The
    # compiler's part is checked instead: the code has its landing pads.
    # Branch protection is arm64's (BTI and pointer authentication); Debian
    # 13's hardening-check looks for it on every architecture, and finds it
    # on no amd64 program (/usr/bin/ls neither).
    options=(--nocfprotection)
    if [[ $(dpkg-deb -f "$deb" Architecture) != arm64 \
          && $(hardening-check --help 2>&1) == *--nobranchprotection* ]]; then
        options+=(--nobranchprotection)
    fi
    hardening-check "${options[@]}" "$tree/usr/bin/tessivar"
    if [[ $(dpkg-deb -f "$deb" Architecture) == amd64 ]]; then
        pads=$(objdump -d "$tree/usr/bin/tessivar" | grep -c endbr64 || true)
        echo " Control flow landing pads (endbr64): $pads"
        [[ $pads -gt 0 ]]
    fi
    rm -rf "$tree"
done
