#!/usr/bin/env bash
# Installs what building, running and testing Tessivar needs on Debian 12,
# and only what is missing. Run as root, or as a user who may use sudo.
set -euo pipefail

packages=(
    g++ make cmake pkg-config
    qt6-base-dev libxcb1-dev   # Qt 6 Widgets; xcb to keep the window out of the task bar
    qt6-svg-dev                # the artwork script writes the scalable icon
    desktop-file-utils appstream  # to validate the desktop entry and the metadata
    fonts-noto-cjk             # its serif face stands in for 宋体
    xvfb xauth                 # a private X server for the real-window tests
    libbenchmark-dev           # the click benchmarks (make bench)
    clang libclang-rt-14-dev   # libFuzzer for the fuzz targets (make fuzz, make test)
)

missing=()
for package in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$package")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q
"${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
