#!/usr/bin/env bash
# Installs what cross-building Tessivar for Windows needs on Debian 12, and
# only what is missing: the MinGW-w64 compilers (the -posix ones, for
# std::thread), ninja, NSIS and zip. With --wine, also Wine to run the result.
# Used only by the Makefile's windows targets; the Linux build and its
# tests need none of it.
set -euo pipefail

packages=(
    g++-mingw-w64-x86-64-posix  # C++20 for x86_64-w64-mingw32, windres
    mingw-w64-x86-64-dev        # the Windows headers and import libraries
    ninja-build                 # the generator the Windows Qt's CMake packages were made with
    xz-utils                    # unpacks a cached Qt for Windows
    nsis                        # makensis: the installer (make windows-installer)
    zip                         # the portable archive (make windows-installer)
)
if [[ "${1:-}" == "--wine" ]]; then
    packages+=(
        wine wine64             # runs the .exe and its tests
        xvfb xauth openbox      # a private X server with a window manager for Wine's windows
        xdotool x11-utils       # a hand to type, and xwininfo to see where the window is
        xclip                   # reads the fields' texts back through the clipboard
        x11-apps netpbm python3 # screenshots of that server (xwd, xwdtopnm, pnmtopng) and reading them
        bc                      # start times
    )
fi

"$(dirname "$0")/install-packages.sh" "${packages[@]}"
