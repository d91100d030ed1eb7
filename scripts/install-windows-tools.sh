#!/usr/bin/env bash
# Installs what cross-building Tessivar for Windows needs on Debian 12, and
# only what is missing: the MinGW-w64 compilers (the -posix ones, for
# std::thread), ninja, NSIS and the guide's Markdown reader. With --wine, also Wine to run the result;
# with --qt-source, what building Qt for Windows from Debian's source needs
# (scripts/build-qt-windows.sh asks for it only when it builds).
# Used only by the Makefile's windows targets; the Linux build and its tests
# need none of it.
#   scripts/install-windows-tools.sh [--wine] [--qt-source]
set -euo pipefail

packages=(
    g++-mingw-w64-x86-64-posix  # C++20 for x86_64-w64-mingw32, windres
    mingw-w64-x86-64-dev        # the Windows headers and import libraries
    ninja-build                 # the generator the Windows Qt's CMake packages were made with
    xz-utils                    # unpacks a cached Qt for Windows
    nsis                        # makensis: the installer (make windows-installer)
    python3 python3-markdown    # the user guide as one HTML page, and the portable archive
)
for option in "$@"; do
    case "$option" in
        --wine) packages+=(
            wine wine64             # runs the .exe and its tests
            xvfb xauth openbox      # a private X server with a window manager for Wine's windows
            xdotool x11-utils       # a hand to type, and xwininfo to see where the window is
            xclip                   # reads the fields' texts back through the clipboard
            x11-apps netpbm python3 # screenshots of that server (xwd, xwdtopnm, pnmtopng) and reading them
            bc                      # start times
        ) ;;
        --qt-source) packages+=(
            dpkg-dev                # dpkg-source unpacks the source and applies Debian's patches
            cmake perl              # Qt's configure and build (perl: its header generator)
        ) ;;
        *) echo "usage: $0 [--wine] [--qt-source]" >&2; exit 2 ;;
    esac
done

"$(dirname "$0")/install-packages.sh" "${packages[@]}"
