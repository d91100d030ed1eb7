#!/usr/bin/env bash
# Provides Qt 6 for Windows (x86_64-w64-mingw32, static, release) in a cache
# folder keyed by version and configure line, and prints that folder.
#
#   scripts/windows-qt.sh [--prebuilt FILE.tar.xz]
#
# Unpacks a build made by this same recipe (by default the one a shared
# folder beside the repository may hold, ../shared/windows/), provided the
# MANIFEST beside it gives exactly this script's configure line; otherwise it
# would build Qt from Debian's qt6-base source package, which is not written
# yet. Needs scripts/install-windows-tools.sh to have run.
set -euo pipefail

version=6.4.2
# The configure line, word for word as a manifest gives it.
flags="-xplatform win32-g++ -qt-host-path /usr -release -static -static-runtime -optimize-size \
-nomake examples -nomake tests -no-dbus -no-opengl -no-icu -no-feature-vulkan \
-no-feature-zstd -no-feature-sql -no-feature-network -no-feature-printsupport \
-no-feature-concurrent -no-feature-xml -no-feature-androiddeployqt -no-feature-tabletevent \
-qt-zlib -qt-libpng -qt-libjpeg -qt-freetype -qt-harfbuzz -qt-pcre -qt-doubleconversion \
-- -G Ninja -DCMAKE_TOOLCHAIN_FILE=<toolchain> -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake"

key=$(printf '%s\n%s\n' "$version" "$flags" | sha256sum | cut -c1-12)
cache="${XDG_CACHE_HOME:-$HOME/.cache}/tessivar/qt6-win-$version-$key"
prefix="$cache/qt6-win"

repo=$(cd "$(dirname "$0")/.." && pwd)
prebuilt="$repo/../shared/windows/qt6-win-mingw-static-$version.tar.xz"
if [[ "${1:-}" == "--prebuilt" ]]; then
    prebuilt="${2:?--prebuilt needs a .tar.xz}"
fi

if [[ -f "$prefix/lib/cmake/Qt6/Qt6Config.cmake" ]]; then
    echo "$prefix"
    exit 0
fi

# A manifest's "flags:" entry runs on over its indented continuation lines.
manifest_flags() {
    awk '/^flags:/ { sub(/^flags:[ \t]*/, ""); on = 1; line = $0; next }
         on && /^[ \t]/ { sub(/^[ \t]+/, ""); line = line " " $0; next }
         on { on = 0 }
         END { print line }' "$1"
}

if [[ -f "$prebuilt" ]]; then
    manifest="$(dirname "$prebuilt")/MANIFEST"
    if [[ -f "$manifest" && "$(manifest_flags "$manifest")" == "$flags" ]]; then
        expected=$(awk '/^sha256:/ { print $2 }' "$manifest")
        if [[ -n "$expected" ]] && ! echo "$expected  $prebuilt" | sha256sum -c --quiet - >&2; then
            echo "windows-qt: $prebuilt does not match its manifest's sha256" >&2
            exit 1
        fi
        mkdir -p "$cache"
        tar -xJf "$prebuilt" -C "$cache"
        cp "$manifest" "$cache/MANIFEST"
        echo "unpacked Qt $version for Windows into $cache" >&2
        echo "$prefix"
        exit 0
    fi
    echo "windows-qt: $prebuilt was built with another configure line; not used" >&2
fi

echo "windows-qt: building Qt $version for Windows from Debian's qt6-base source is not done yet;" >&2
echo "  give a matching build with --prebuilt FILE.tar.xz (its MANIFEST beside it)" >&2
exit 1
