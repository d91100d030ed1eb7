#!/usr/bin/env bash
# scripts/release-assemble.sh on small fixture builds: two identical builds
# give every download, the notes and SHA256SUMS that verify; a file that
# differs between the builds, or is missing, fails the release, named.
set -uo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
version=$("$top/scripts/release-version.sh" "$top") || exit 1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
downloads=("tessivar_${version}+deb12_amd64.deb" "tessivar-$version-setup.exe"
           "tessivar-$version-windows-x86_64.zip" "tessivar_${version}+deb13_amd64.deb"
           "tessivar-$version-web.zip")
mkdir -p "$work/first"
for file in "${downloads[@]}"; do echo "$file" > "$work/first/$file"; done
failures=0
fail() { echo "FAILED  $*"; failures=$((failures + 1)); }

# case | how the second build differs | what must be said, or "" for success
cases=(
    "identical builds|true|"
    "the web zip differs|printf x >> second/tessivar-$version-web.zip|DIFFERENT between the builds: tessivar-$version-web.zip"
    "the Debian 12 package is missing|rm second/tessivar_${version}+deb12_amd64.deb|DIFFERENT between the builds: tessivar_${version}+deb12_amd64.deb"
    "the installer is missing from both|rm first/tessivar-$version-setup.exe second/tessivar-$version-setup.exe|MISSING  tessivar-$version-setup.exe"
)
for case in "${cases[@]}"; do
    IFS='|' read -r name change expected <<< "$case"
    rm -rf "$work/case" && mkdir "$work/case" && cp -r "$work/first" "$work/case/first" && cp -r "$work/first" "$work/case/second"
    (cd "$work/case" && eval "$change")
    output=$("$top/scripts/release-assemble.sh" "$work/case/dist" "$work/case/first" "$work/case/second" 2>&1) \
        && status=0 || status=$?
    if [[ -z $expected ]]; then
        [[ $status -eq 0 ]] || { fail "$name: status $status"; echo "$output"; continue; }
        (cd "$work/case/dist" && sha256sum --quiet -c SHA256SUMS) || fail "$name: SHA256SUMS do not verify"
        [[ $(wc -l < "$work/case/dist/SHA256SUMS") -eq 6 ]] || fail "$name: SHA256SUMS should list 5 downloads and the notes"
        grep -q "^# Tessivar $version" "$work/case/dist/tessivar-$version-release-notes.md" \
            || fail "$name: the release notes have no heading for $version"
        [[ $(wc -l < "$work/case/dist/tessivar-$version-release-notes.md") -gt 2 ]] \
            || fail "$name: the release notes hold nothing of NEWS.md"
    elif [[ $status -eq 0 || $output != *"$expected"* ]]; then
        fail "$name: expected \"$expected\", got (status $status):"; echo "$output"
    elif [[ -e "$work/case/dist" ]]; then
        fail "$name: a failed release still wrote $work/case/dist"
    fi
done
[[ $failures -eq 0 ]] && echo "each of ${#cases[@]} cases as expected"
exit $((failures > 0))
