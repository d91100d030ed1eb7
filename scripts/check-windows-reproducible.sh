#!/usr/bin/env bash
# Proves that the Windows downloads are reproducible: builds them a second
# time from a copy of the tree, in another folder and with files of other
# time stamps, and compares tessivar.exe, the installer and the zip with
# those of BUILD_DIR byte for byte. The second build makes only what the
# downloads need (no tests), with the date BUILD_DIR's downloads were given.
#   scripts/check-windows-reproducible.sh [BUILD_DIR]   (after `make windows-installer`)
# The second build and its log go to BUILD_DIR/reproducible/.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build-windows}")
again="$build/reproducible"
[[ -f "$build/CMakeCache.txt" ]] || { echo "FAILED  no build in $build: run make windows-installer"; exit 1; }

rm -rf "$again"
mkdir -p "$again/src"

# The tree may have moved on since BUILD_DIR was built: brought up to date
# first, so that both builds are of the same files.
make --no-print-directory windows-installer WINDOWS_DIR="$build" >"$again/update.log" 2>&1 \
    || { tail -n 40 "$again/update.log"; exit 1; }

cache_value() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
version=$(cache_value CMAKE_PROJECT_VERSION)
shipped_date=$(cache_value TESSIVAR_SHIPPED_DATE)
files=(app/tessivar.exe "tessivar-$version-setup.exe" "tessivar-$version-windows-x86_64.zip")

# The tree's files, as the first build saw them (those git tracks and new
# ones it does not ignore), with time stamps of now.
git ls-files -z --cached --others --exclude-standard | while IFS= read -r -d '' file; do
    [[ -e $file ]] && printf '%s\0' "$file"
done | tar --null -T - -c | tar -x -m -C "$again/src"
if ! ninja -C "$build" -n windows-installer | grep -q 'no work to do'; then
    echo "FAILED  the tree changed while it was copied: run the check again"
    exit 1
fi

echo "== the downloads built again in $again (dated $(date -u -d "@$shipped_date" '+%F %T') UTC)"
started=$(date +%s)
SOURCE_DATE_EPOCH=$shipped_date make -C "$again/src" --no-print-directory windows-installer \
    WINDOWS_DIR="$again/build" >"$again/build.log" 2>&1 || { tail -n 40 "$again/build.log"; exit 1; }
echo "built in $(( $(date +%s) - started )) s"

status=0
for file in "${files[@]}"; do
    first="$build/$file" second="$again/build/$file"
    if cmp -s "$first" "$second"; then
        echo "identical: $file ($(stat -c %s "$first") bytes, sha256 $(sha256sum <"$first" | cut -d' ' -f1))"
    else
        echo "DIFFERENT: $file ($(stat -c %s "$first") and $(stat -c %s "$second") bytes)," \
            "$(cmp -l "$first" "$second" 2>/dev/null | wc -l) bytes differ; the first (offset, octal bytes):"
        cmp -l "$first" "$second" 2>&1 | head -n 20 | sed 's/^/        /'
        status=1
    fi
done
exit $status
