#!/usr/bin/env bash
# Redraws the screenshots in docs/ from the built program, each in a private
# X server:  scripts/screenshot.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
snapshot="$(pwd)/${1:-build}/tests/snapshot/window-snapshot"
shoot() { xvfb-run -a -s "-screen 0 1280x1024x24" env QT_QPA_PLATFORM=xcb "$@"; }
mkdir -p docs
shoot "$snapshot" docs/screenshot-credits.png
shoot "$snapshot" docs/screenshot-property.png 1 150000
shoot "$snapshot" docs/screenshot-regulation.png 4
# How a fee is reached: the fee field's tool tip after a calculation.
shoot "$snapshot" docs/screenshot-property-breakdown.png 1 150000 tooltip
# The start page at a device pixel ratio of 2, to check text, icon and picture.
QT_SCALE_FACTOR=2 shoot "$snapshot" docs/screenshot-credits@2x.png
# On a KDE desktop with a dark colour scheme and 16 pt fonts, in the C locale:
# the window looks the same.
XDG_CURRENT_DESKTOP=KDE KDE_SESSION_VERSION=5 LANG=C.UTF-8 LC_ALL=C.UTF-8 \
    XDG_CONFIG_HOME="$(pwd)/tests/window/desktops/breeze-dark-16pt" \
    shoot "$snapshot" docs/screenshot-property-dark-16pt.png 1 150000
echo "wrote docs/screenshot-*.png"
