#!/usr/bin/env bash
# Checks the browser edition, on a release whose emscripten builds it (else
# says why and skips): builds it, then runs the compiled fee rules under
# Node.js against the native ones from the suite's build on a generated
# table of cases, and the page in headless Chromium with the accessibility
# engine from the npm registry, served by a simple server and then, for the
# few checks a real web server changes, by nginx.
#   scripts/check-web.sh [WEB_DIR] [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
web="${1:-build-web}"
build="${2:-build}"
source scripts/web-support.sh
step=scripts/timed-step.sh
web_tools_or_skip
$step "build: $web (emscripten)" scripts/build-web.sh "$web"

# The accessibility engine, at the version and checksum the lock file names.
mkdir -p "$web/npm"
cp web/tests/package.json web/tests/package-lock.json "$web/npm/"
$step "install: the accessibility engine (npm)" \
    sh -c 'cd "$1" && exec npm ci --no-audit --no-fund --loglevel=error' sh "$web/npm"

$step "browser edition: the compiled fee rules against the native ones" \
    node web/tests/check_engine.js "$build/tests/fee-probe/fee-probe" "$web/web/engine.js" "$web/cases.json"

$step "browser edition: the page in headless Chromium" \
    python3 web/tests/check_browser.py --site "$web/site" --cases "$web/cases.json" \
    --axe "$web/npm/node_modules/axe-core/axe.min.js"

$step "browser edition: the site served by nginx (headers, installing, offline, a new version)" \
    python3 web/tests/check_browser.py --site "$web/site" --cases "$web/cases.json" \
    --axe "$web/npm/node_modules/axe-core/axe.min.js" --nginx
