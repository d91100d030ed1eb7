#!/usr/bin/env bash
# Redraws the icon, the exit cursor and the credits picture into resources/:
#   scripts/make-artwork.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
cmake --build "$build" --target make-artwork
QT_QPA_PLATFORM=offscreen "$build/tools/artwork/make-artwork" resources
echo "redrew the artwork in resources/"
