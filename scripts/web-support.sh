# Sourced by the browser edition's scripts.

# The oldest emscripten that builds the fee rules: Debian 13's. Debian 12's
# 3.1.6 comes with libc++ 14, whose std::to_chars writes no floating-point
# number, and the fee rules write every figure with it.
web_emscripten_minimum=3.1.69

# Whether this release's emscripten (installed or to be installed) builds the
# browser edition; says why not on standard error.
web_emscripten_usable() {
    local version
    version=$(dpkg-query -W -f='${Version}' emscripten 2>/dev/null || true)
    if [[ -z "$version" ]]; then
        [[ -n "$(apt-cache policy emscripten 2>/dev/null | awk '/Candidate:/ {print $2}')" ]] \
            || apt-get update -q > /dev/null 2>&1 || true
        version=$(apt-cache policy emscripten 2>/dev/null | awk '/Candidate:/ {print $2}')
    fi
    if [[ -z "$version" || "$version" == "(none)" ]]; then
        echo "skipped: the browser edition needs Debian's emscripten $web_emscripten_minimum or later, and this system has no emscripten package" >&2
        return 1
    fi
    if dpkg --compare-versions "$version" lt "$web_emscripten_minimum"; then
        echo "skipped: the browser edition needs emscripten $web_emscripten_minimum or later (Debian 13's); this release has $version, whose libc++ writes no floating-point number with std::to_chars, as the fee rules do. Build it on Debian 13." >&2
        return 1
    fi
}

# Installs the web tools (install-web-tools.sh, with its arguments) or, where
# this release cannot build the browser edition, ends the calling script with
# 0 after install-web-tools.sh has said why.
web_tools_or_skip() {
    local status=0
    scripts/timed-step.sh "install: the browser tools" scripts/install-web-tools.sh "$@" || status=$?
    [[ $status -ne 3 ]] || exit 0
    [[ $status -eq 0 ]] || exit "$status"
}
