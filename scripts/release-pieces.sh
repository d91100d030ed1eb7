#!/usr/bin/env bash
# Builds the downloads this machine's Debian release makes, into OUT_DIR:
# on Debian 12 its package and the Windows installer and zip (the Qt for
# Windows is made with Debian 12's Qt tools), on Debian 13 its package and
# the browser edition's zip (only Debian 13's emscripten builds it). Run by
# scripts/release.sh in fresh roots; SOURCE_DATE_EPOCH dates the Windows and
# browser downloads, debian/changelog the package.
#   scripts/release-pieces.sh [OUT_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-build-release-pieces}"
version=$(scripts/release-version.sh)
release=$(. /etc/os-release && echo "${VERSION_ID%%.*}")
arch=$(dpkg --print-architecture)
rm -rf "$out"
mkdir -p "$out"

# The package's tests ran in CI; a build with or without them gives the same
# package (scripts/check-reproducible.sh).
DEB_BUILD_OPTIONS=nocheck ./build.sh package PACKAGE_DIR=build-release-package
cp "build-release-package/tessivar_${version}+deb${release}_${arch}.deb" "$out/"
case "$release" in
    12)
        ./build.sh windows-installer WINDOWS_DIR=build-release-windows
        cp "build-release-windows/tessivar-$version-setup.exe" \
           "build-release-windows/tessivar-$version-windows-x86_64.zip" "$out/" ;;
    13)
        ./build.sh web WEB_DIR=build-release-web
        cp "build-release-web/tessivar-$version-web.zip" "$out/" ;;
    *) echo "$0: Debian $release makes no downloads: 12 or 13" >&2; exit 1 ;;
esac
ls -l "$out"
