#!/usr/bin/env bash
# Installs what one role needs on Debian 12 or 13, and only what is missing.
# Run as root, or as a user who may use sudo.
#   scripts/install-deps.sh [--role ROLE]   (run by default)
#   scripts/install-deps.sh --list ROLE     prints the role's packages, one a line
#   scripts/install-deps.sh --groups        prints every group's packages as "GROUP PACKAGE" lines
# Roles: run (build the program and open its window), test (run plus
# everything the tests use), package (the Debian package), windows (the
# cross-build's host tools; scripts/install-windows-tools.sh adds MinGW-w64),
# web (the browser edition's host tools; scripts/install-web-tools.sh adds
# emscripten). A role is made of groups of packages (below); test holds
# every group, so every other role's packages.
set -euo pipefail

# The groups the roles are made of; each package is named in one group only.
tools=(
    make cmake                 # every build runs through them
)
compiler=(
    g++ pkg-config
    python3-markdown           # the user guide as one HTML page, written by every native build
)
qt=(
    qt6-base-dev               # Qt 6 Widgets, and the host's moc, rcc and uic for the cross-build
    qt6-translations-l10n      # Qt's own texts in Chinese, built into the program
)
window=(
    libxcb1-dev                # xcb, to keep the window out of the task bar
    fonts-noto-cjk             # its serif face stands in for 宋体
)
source=(
    git                        # packages built from a commit (git archive), downloads dated by it
)
# dpkg-buildpackage then installs what debian/control's Build-Depends name.
package=(
    dpkg-dev debhelper         # dpkg-buildpackage and dh
)
test=(
    qt6-svg-dev                # the artwork script writes the scalable icon
    desktop-file-utils appstream  # to validate the desktop entry and the metadata
    xvfb xauth                 # a private X server for the real-window tests
    openbox xdotool            # a real window manager, and a hand to drag windows with
    kwin-x11 mutter xfwm4      # three more, each started by its own window-manager test
    kwin-wayland xwayland      # kwin and mutter as Wayland compositors, with their Xwayland
    libwayland-dev             # the test sends kwin keys and buttons as a Wayland client
    x11-utils xclip            # read a window's properties and the clipboard from a script
    weston qt6-wayland         # a headless Wayland compositor, and Qt's Wayland platform
                               # that the program runs on there (tests/launch)
    at-spi2-core dbus python3-pyatspi  # the screen readers' bus, walked by tests/atspi
    orca                       # the screen reader itself, its speech logged by tests/atspi
                               # (its speech-dispatcher comes along, never started there)
    locales                    # the zh_CN.UTF-8 locale the look tests run under
    libbenchmark-dev           # the click benchmarks (make bench)
    clang libclang-rt-dev      # libFuzzer for the fuzz targets (make fuzz, make test)
    lintian devscripts         # lint the package and check its hardening (hardening-check)
)
# Debian 13's kwin takes its shortcuts from a daemon of its own, which the
# window-manager test starts (Debian 12's kwin brings the older one along).
if [[ "$(. /etc/os-release && echo "${VERSION_ID:-}")" != 12 ]]; then
    test+=(kglobalacceld)
fi

# The groups of each role. MinGW-w64 and emscripten are installed by the
# windows and web targets themselves (scripts/install-windows-tools.sh,
# scripts/install-web-tools.sh), since only those targets use them.
groups_of() {
    case "$1" in
        run) echo tools compiler qt window ;;
        test) echo tools compiler qt window source package test ;;
        package) echo tools source package ;;
        windows) echo tools compiler qt source ;;
        web) echo tools source ;;
        *) echo "unknown role '$1': run, test, package, windows or web" >&2; return 2 ;;
    esac
}
packages_of() {
    local group groups
    groups=$(groups_of "$1") || return
    for group in $groups; do
        declare -p "$group" > /dev/null 2>&1 || { echo "no group '$group'" >&2; return 2; }
        local -n list="$group"
        printf '%s\n' "${list[@]}"
    done
}

role=run
case "${1:-}" in
    --list) packages_of "${2:?--list needs a role}"; exit ;;
    --groups)
        for group in tools compiler qt window source package test; do
            declare -n list="$group"
            printf "$group %s\n" "${list[@]}"
        done
        exit ;;
    --role) role="${2:?--role needs a role}" ;;
    "") ;;
    *) echo "usage: $0 [--role ROLE] | --list ROLE" >&2; exit 2 ;;
esac
mapfile -t packages < <(packages_of "$role")
[[ ${#packages[@]} -gt 0 ]] || exit 2

sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)

"$(dirname "$0")/install-packages.sh" "${packages[@]}"

# The simplified-Chinese locale the tests run under, generated once.
if [[ $role == test ]] && ! locale -a 2>/dev/null | grep -qix 'zh_CN.utf8'; then
    echo "Generating the zh_CN.UTF-8 locale"
    "${sudo[@]}" sed -i 's/^# *\(zh_CN.UTF-8 UTF-8\)/\1/' /etc/locale.gen
    grep -q '^zh_CN.UTF-8 UTF-8' /etc/locale.gen \
        || echo 'zh_CN.UTF-8 UTF-8' | "${sudo[@]}" tee -a /etc/locale.gen > /dev/null
    "${sudo[@]}" locale-gen
fi
