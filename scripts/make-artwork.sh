#!/usr/bin/env bash
# Redraws the icon, the exit cursor and the credits picture into resources/,
# the icon theme into packaging/icons/, the Windows icon into
# packaging/windows/ and the browser edition's manifest icons into
# web/icons/ (needs qt6-svg-dev):
#   scripts/make-artwork.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
cmake --build "$build" --target make-artwork
mkdir -p packaging/icons web/icons
QT_QPA_PLATFORM=offscreen "$build/tools/artwork/make-artwork" resources packaging/icons \
    packaging/windows/tessivar.ico web/icons
echo "redrew the artwork in resources/, packaging/icons/, packaging/windows/ and web/icons/"
