#!/usr/bin/env bash
# The two commands for a fresh Debian 12 machine, which may not have make yet:
#   ./build.sh run    install what is missing, build, open the window
#   ./build.sh test   install what is missing, build, run every test
# Any other make target works too (./build.sh bench, ./build.sh package ...).
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
exec make "${@:-run}"
