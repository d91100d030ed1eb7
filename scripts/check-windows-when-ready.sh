#!/usr/bin/env bash
# The Windows step of `make test`: runs `make check-windows` when Qt for
# Windows is at hand without building it (in the cache, or a prebuilt that
# matches its manifest, see scripts/build-qt-windows.sh) and MinGW-w64 and
# Wine can be installed; otherwise says plainly that it was skipped and why.
# Building Qt for Windows takes half an hour and more, so the suite never does.
set -uo pipefail
cd "$(dirname "$0")/.."
skip() { printf '== Windows check SKIPPED: %s\n' "$*"; exit 0; }

if ! reason=$(scripts/build-qt-windows.sh --no-build 2>&1 > /dev/null); then
    skip "${reason//$'\n'/ }"
fi
scripts/timed-step.sh "install: MinGW-w64 and Wine" scripts/install-windows-tools.sh --wine \
    || skip "MinGW-w64 or Wine could not be installed"
echo "== Windows check: the Windows build under Wine"
exec make --no-print-directory check-windows
