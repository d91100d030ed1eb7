#!/usr/bin/env bash
# Runs one test in a session of its own, so that its result depends on
# nothing the caller happens to have: not the caller's session bus, X
# display, runtime folder, home folder, locale or Qt settings.
#   clean-session.sh MODE [NAME=value ...] -- PROGRAM [ARG ...]
# MODE is one of
#   offscreen  Qt's offscreen platform; no X server and no session bus
#   desktop    a private X server (xvfb-run) and a private session bus
#              (dbus-run-session), as on a desktop
#   x11-no-bus a private X server and no session bus at all, as on a bare
#              window manager
# The test gets a new, empty home and runtime folder, LANG=C.UTF-8, the
# NAME=value settings given here (they win), and of the caller's
# environment only PATH and the sanitizers' options.
set -euo pipefail

mode="$1"
shift
settings=()
while [[ $# -gt 0 && "$1" != "--" ]]; do
    settings+=("$1")
    shift
done
[[ "${1:-}" == "--" ]] || { echo "usage: $0 MODE [NAME=value ...] -- PROGRAM [ARG ...]" >&2; exit 2; }
shift

session="$(mktemp -d "${TMPDIR:-/tmp}/tessivar-session.XXXXXX")"
trap 'rm -rf "$session"' EXIT
mkdir -m 700 "$session/home" "$session/runtime"

environment=(PATH="$PATH" HOME="$session/home" XDG_RUNTIME_DIR="$session/runtime"
             TMPDIR="${TMPDIR:-/tmp}" LANG=C.UTF-8)
for name in ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS; do
    [[ -n "${!name:-}" ]] && environment+=("$name=${!name}")
done

# Each X server on a display number of the test's own (display-number.sh).
source "$(dirname "$0")/display-number.sh"
screen=(-s "-screen 0 1280x1024x24")
case "$mode" in
offscreen)
    environment+=(QT_QPA_PLATFORM=offscreen)
    wrapper=() ;;
desktop)
    environment+=(QT_QPA_PLATFORM=xcb)
    claim_display_number
    wrapper=(xvfb-run -n "$display_number" "${screen[@]}" dbus-run-session --) ;;
x11-no-bus)
    environment+=(QT_QPA_PLATFORM=xcb)
    claim_display_number
    wrapper=(xvfb-run -n "$display_number" "${screen[@]}") ;;
*)
    echo "$0: unknown mode '$mode'" >&2
    exit 2 ;;
esac

# Not exec: the trap removes the session's folders when the test ends.
env -i "${environment[@]}" "${settings[@]}" "${wrapper[@]}" "$@"
