#!/usr/bin/env bash
# The two commands for a fresh Debian 13 or 12 machine, which may not have make yet:
#   ./build.sh run    install what building and running need, build, open the window
#   ./build.sh test   install that and the test stack, build, run every test
# Any other make target works too (./build.sh bench, ./build.sh package ...);
# each installs what its own role needs (scripts/install-deps.sh).
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-packages.sh make
exec make "${@:-run}"
