#!/usr/bin/env bash
# Redraws the screenshots in docs/ from the built program:
#   scripts/screenshot.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
snapshot="${1:-build}/tests/snapshot/window-snapshot"
export QT_QPA_PLATFORM=offscreen
mkdir -p docs
"$snapshot" docs/screenshot-credits.png
"$snapshot" docs/screenshot-property.png 1 150000
"$snapshot" docs/screenshot-regulation.png 4
# The start page at a device pixel ratio of 2, to check text, icon and picture.
QT_SCALE_FACTOR=2 "$snapshot" docs/screenshot-credits@2x.png
echo "wrote docs/screenshot-*.png"
