#!/usr/bin/env bash
# Builds the browser edition with Debian's emscripten: the site in
# BUILD_DIR/site/ and its download BUILD_DIR/tessivar-VERSION-web.zip. Where
# the release's emscripten cannot build it (Debian 12's), says so and why and
# exits 0, as the Windows step does where it cannot run.
#   scripts/build-web.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build-web}"
source scripts/web-support.sh
web_tools_or_skip --build-only
emcmake cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build "$build" -j "${JOBS:-$(nproc)}"
echo "The browser edition: $build/site/ ($(du -sb "$build/site" | cut -f1) bytes), $(ls "$build"/tessivar-*-web.zip)"
