#!/usr/bin/env bash
# Installs what building, running and testing Tessivar needs on Debian 12,
# and only what is missing. Run as root, or as a user who may use sudo.
set -euo pipefail

packages=(
    g++ make cmake pkg-config
    git                        # the package checks build the committed source
    qt6-base-dev libxcb1-dev   # Qt 6 Widgets; xcb to keep the window out of the task bar
    qt6-translations-l10n      # Qt's own texts in Chinese, built into the program
    qt6-svg-dev                # the artwork script writes the scalable icon
    python3-markdown           # the user guide as one HTML page, for the package and the downloads
    desktop-file-utils appstream  # to validate the desktop entry and the metadata
    fonts-noto-cjk             # its serif face stands in for 宋体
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
    dpkg-dev debhelper         # the Debian package (make package, make test)
    lintian devscripts         # lint it and check its hardening (hardening-check)
)

# Debian 13's kwin takes its shortcuts from a daemon of its own, which the
# window-manager test starts (Debian 12's kwin brings the older one along).
if [[ "$(. /etc/os-release && echo "${VERSION_ID:-}")" != 12 ]]; then
    packages+=(kglobalacceld)
fi

sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)

"$(dirname "$0")/install-packages.sh" "${packages[@]}"

# The simplified-Chinese locale, generated once.
if ! locale -a 2>/dev/null | grep -qix 'zh_CN.utf8'; then
    echo "Generating the zh_CN.UTF-8 locale"
    "${sudo[@]}" sed -i 's/^# *\(zh_CN.UTF-8 UTF-8\)/\1/' /etc/locale.gen
    grep -q '^zh_CN.UTF-8 UTF-8' /etc/locale.gen \
        || echo 'zh_CN.UTF-8 UTF-8' | "${sudo[@]}" tee -a /etc/locale.gen > /dev/null
    "${sudo[@]}" locale-gen
fi
