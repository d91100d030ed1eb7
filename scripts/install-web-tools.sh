#!/usr/bin/env bash
# Installs what the browser edition is built and tested with, where Debian's
# emscripten can build it (Debian 13 and later): emscripten, Node.js to run
# the compiled fee rules, and headless Chromium with its driver for the
# browser check; the accessibility engine comes from the npm registry
# (scripts/check-web.sh). Exits 3, saying why, where the release's emscripten
# is too old to build it (Debian 12's 3.1.6).
#   scripts/install-web-tools.sh [--build-only]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/web-support.sh

web_emscripten_usable || exit 3
packages=(emscripten nodejs python3)
# ca-certificates: npm reaches its registry over https; poppler-utils: the
# browser checks read the printed page's PDF with pdftotext; nginx: they serve
# the site as a host does, with web/nginx/tessivar.conf.
[[ "${1:-}" == "--build-only" ]] \
    || packages+=(npm ca-certificates chromium chromium-driver python3-selenium fonts-noto-cjk poppler-utils
                  nginx)
scripts/install-packages.sh "${packages[@]}"
