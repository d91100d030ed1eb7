#!/usr/bin/env bash
# Checks what users download for Windows, under Wine in a private X server
# with openbox: the portable .zip holds tessivar.exe and the user guide
# (使用说明.html) alone; the installer, run silently (/S) in a prefix of its
# own, twice, puts the program, the guide, their Start-menu entries and its
# Apps & features entry in place; the installed
# program opens its window and closes on Alt+F4; its silent uninstaller
# leaves the prefix's files and registry as they were before.
#   scripts/check-windows-installer.sh [BUILD_DIR]   (after `make windows-installer`)
# Needs scripts/install-windows-tools.sh --wine.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/wine-window.sh
build=$(realpath "${1:-build-windows}")

run_in_private_x_server "$PWD/scripts/$(basename "$0")" "$build"

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
setup="$build/tessivar-$version-setup.exe"
portable="$build/tessivar-$version-windows-x86_64.zip"
display_name="诉讼费用计算器"
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tessivar'
failed=()
pass() { echo "passed  $*"; }
fail() { echo "FAILED  $*"; failed+=("$1"); }
seconds_since() { echo "$(date +%s.%N) - $1" | bc; }
for file in "$setup" "$portable"; do
    [[ -f "$file" ]] || { echo "FAILED  no $file: run make windows-installer"; exit 1; }
done

entries=$(cmake -E tar tf "$portable" | sort)
if [[ "$entries" == "$(printf '%s\n' tessivar.exe 使用说明.html | sort)" ]]; then
    pass "the portable zip holds tessivar.exe and 使用说明.html alone"
else
    fail zip_contents "the portable zip holds: $(echo "$entries" | tr '\n' ' ')"
fi

# Its own prefix, so that the state before the install is a known one; no
# menu entries on the host for the shortcut the installer makes.
export WINEPREFIX="$build/wine-installer-prefix" WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
# A first program using the window system settles what Wine's display
# driver writes on its first start.
if [[ ! -d "$WINEPREFIX" ]]; then
    started=$(date +%s.%N)
    wineboot --init && wineserver -w && wine rundll32.exe user32.dll,MessageBeep && wineserver -w
    echo "created the Wine prefix in $(seconds_since "$started") s"
fi
openbox & openbox_pid=$!
trap 'wineserver -k 2>/dev/null || true; kill $openbox_pid 2>/dev/null || true' EXIT
work="$build/installer-check"
rm -rf "$work"
mkdir -p "$work"

# NAME: the prefix's files and registry, once Wine's server has ended and so
# written the registry out. Left out, as Wine's own churn: the time stamps
# of registry keys, and the display adapter's driver date, which Wine
# writes anew at every start. The uninstaller's empty temporary folders are
# left out too (see below).
snapshot() {
    wineserver -w
    (cd "$WINEPREFIX/drive_c" && find . | sort) |
        sed -E '\#^\./users/[^/]+/Temp/~nsu[0-9A-F]+\.tmp$#d' > "$work/$1.files"
    for hive in user system; do
        sed -E -e '/^#time=/d' -e 's/^(\[.*\]) [0-9]+$/\1/' -e '/^"DriverDateData"=/d' \
            "$WINEPREFIX/$hive.reg" > "$work/$1.$hive.reg"
    done
}
snapshot before

# Twice: the second install replaces the first in its place.
for install in "the silent install" "the silent install over it"; do
    started=$(date +%s.%N)
    if wine "$setup" /S && wineserver -w; then
        pass "$install ($(seconds_since "$started") s)"
    else
        fail install "$install ended with $?"
    fi
done

# The Apps & features entry, exported as reg.exe writes it (UTF-16):
# "NAME"="TEXT" with \\ for \ and \" for ", or "NAME"=dword:HEX.
wine reg export "$uninstall_key" "$(winepath -w "$work/uninstall-key.reg")" /y > /dev/null 2>&1 || true
iconv -f UTF-16 -t UTF-8 "$work/uninstall-key.reg" 2> /dev/null | tr -d '\r' > "$work/uninstall-key.txt" || true
value() {
    sed -n -E "s/^\"$1\"=(\"(.*)\"|dword:(.*))\$/\\2\\3/p" "$work/uninstall-key.txt" |
        sed -e 's/\\\\/\\/g' -e 's/\\"/"/g'
}
location=$(value InstallLocation)
quiet_uninstall=$(value QuietUninstallString)
local_app_data=$(wine cmd /c echo %LOCALAPPDATA% 2> /dev/null | tr -d '\r')
if [[ "$location" == "$local_app_data\\Programs\\Tessivar" ]]; then
    pass "installed into $location"
else
    fail install_location "installed into '$location', not '$local_app_data\\Programs\\Tessivar'"
fi
for name in DisplayName DisplayVersion DisplayIcon Publisher UninstallString QuietUninstallString \
    EstimatedSize NoModify NoRepair; do
    [[ -n "$(value "$name")" ]] || fail "uninstall_$name" "the uninstall key has no $name"
done
if [[ "$(value DisplayName)" == "$display_name" && "$(value DisplayVersion)" == "$version" &&
      "$quiet_uninstall" == "\"$location\\uninstall.exe\" /S" ]]; then
    pass "the uninstall key: $(value DisplayName) $(value DisplayVersion), $(value Publisher)," \
        "$(( 16#$(value EstimatedSize) )) KB, $quiet_uninstall"
else
    fail uninstall_key "the uninstall key holds:"; sed 's/^/        /' "$work/uninstall-key.txt"
fi

program=$(winepath -u "$location\\tessivar.exe" 2> /dev/null)
shortcut=$(find "$WINEPREFIX/drive_c/users" -path "*/Start Menu/Programs/$display_name.lnk")
if [[ -f "$program" ]]; then pass "the program is installed"; else fail program "no $program"; fi
# A shell link gives its target's path in the system's code page too.
if [[ -n "$shortcut" ]] && grep -qaF 'Tessivar\tessivar.exe' "$shortcut"; then
    pass "the Start menu holds $display_name.lnk, pointing at the program"
else
    fail shortcut "no Start-menu shortcut $display_name.lnk to the program"
fi
# Named in Unix terms: Wine reads no Chinese from its command line under the C locale.
guide="$(winepath -u "$location" 2> /dev/null)/使用说明.html"
guide_shortcut=$(find "$WINEPREFIX/drive_c/users" -path "*/Start Menu/Programs/使用说明.lnk")
if [[ -f "$guide" ]] && grep -qa '<html lang="zh-CN">' "$guide"; then
    pass "the user guide is installed"
else
    fail guide "no user guide at $guide"
fi
# Its target's name in the system's code page may lose the Chinese: the
# folder and the extension stand.
if [[ -n "$guide_shortcut" ]] && grep -qaF 'Tessivar\' "$guide_shortcut" &&
   grep -qaF '.html' "$guide_shortcut"; then
    pass "the Start menu holds 使用说明.lnk, pointing at the guide"
else
    fail guide_shortcut "no Start-menu shortcut 使用说明.lnk to the guide"
fi

# The installed program, started by its Windows path, and closed by Alt+F4.
started=$(date +%s.%N)
wine "$location\\tessivar.exe" & running=$!
window=$(visible_window tessivar.exe)
if [[ -n "$window" ]]; then
    pass "the installed program shows its window $(seconds_since "$started") s after the start"
    # A window just mapped may not take keys yet: Alt+F4 again while it stays.
    for _ in $(seq 1 5); do
        xdotool windowfocus --sync "$window" key alt+F4 2> /dev/null || true
        for _ in $(seq 1 40); do
            kill -0 "$running" 2> /dev/null || break 2
            sleep 0.05
        done
    done
fi
if kill -0 "$running" 2> /dev/null; then
    fail program_start "the installed program opened no window, or Alt+F4 did not close it"
    kill "$running"
elif wait "$running"; then
    pass "Alt+F4 ends it with 0"
else
    fail program_exit "the installed program ended with $?"
fi

# The uninstaller copies itself to the temporary folder and starts that copy:
# the Wine server's end is the end of the uninstall. The copy cannot delete
# itself: it leaves itself and its folder to the next restart (the pending
# file operations), which must name nothing else. Wine's restart runs those
# in the order given, the folder before the file in it, and so leaves the
# empty folder.
started=$(date +%s.%N)
uninstaller=$(echo "$quiet_uninstall" | sed -E 's/^"([^"]*)".*/\1/')
if [[ -n "$uninstaller" ]] && wine "$uninstaller" /S && wineserver -w; then
    pass "the silent uninstall ($(seconds_since "$started") s)"
else
    fail uninstall "the silent uninstall failed"
fi
pending=$(sed -n 's/^"PendingFileRenameOperations"=str(7):"\(.*\)"$/\1/p' "$WINEPREFIX/system.reg" |
    sed 's/\\0/\n/g; s/\\\\/\\/g' | sed '/^$/d')
if [[ -z "$pending" ]] ||
   ! echo "$pending" | grep -qvE '^\\\?\?\\C:\\users\\[^\\]+\\Temp\\~nsu[0-9A-F]+\.tmp(\\Un\.exe)?$'; then
    pass "the uninstaller leaves only its own copy to the next restart: $(echo "$pending" | tr '\n' ' ')"
else
    fail pending_operations "the uninstaller leaves to the next restart: $(echo "$pending" | tr '\n' ' ')"
fi
wineboot --restart
snapshot after
for part in files user.reg system.reg; do
    if diff -u "$work/before.$part" "$work/after.$part" > "$work/left-$part.diff"; then
        pass "nothing left: the prefix's $part are as before the install"
    else
        fail "left_$part" "the uninstall left the prefix's $part changed:"
        sed 's/^/        /' "$work/left-$part.diff"
    fi
done

if [[ ${#failed[@]} -gt 0 ]]; then
    echo "failed: ${failed[*]}"
    exit 1
fi
echo "the installer check passed"
