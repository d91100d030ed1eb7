#!/usr/bin/env bash
# Proves the test command on a fresh machine: in a new, minimal Debian root
# (13 by default, or the release --release names: 12 or 13) holding nothing
# but a clone of the committed source, `./build.sh test` must install what it
# needs itself, build, and pass. Nothing of this machine reaches it: not its
# packages, services, session bus, display, files in /tmp or environment.
# Only a prebuilt Qt for Windows that a shared folder beside the repository
# holds (../shared/windows) is handed in, where it lies beside the clone too;
# scripts/build-qt-windows.sh uses it only if it matches its manifest and the
# root's own Qt. The root is torn down afterwards, also when a step fails;
# its mounts and processes end with it.
#   scripts/check-fresh.sh [--release 12|13] [WORK_DIR] [COMMAND ...]
# COMMAND (run in the clone, ./build.sh test by default) may be another
# make target, e.g. scripts/check-fresh.sh build-check-fresh ./build.sh quick-test.
# --collect FROM TO copies the clone's folder FROM (what the command made)
# into TO on this machine once the command has succeeded, before the root goes.
# Needs root and Debian's package mirror; see scripts/debian-root.sh for the
# cached bootstrap.
set -euo pipefail
cd "$(dirname "$0")/.."
collect_from= collect_to=
while true; do
    case "${1:-}" in
        --release) export DEBIAN_RELEASE="${2:?--release needs 12 or 13}"; shift 2 ;;
        --collect) collect_from="${2:?--collect needs FROM and TO}"; collect_to="${3:?--collect needs FROM and TO}"; shift 3 ;;
        *) break ;;
    esac
done
source scripts/debian-root.sh
# NAME FUNCTION [ARGUMENT ...]: one of debian-root.sh's functions as a timed step.
timed_root_step() {
    local name="$1"
    shift
    scripts/timed-step.sh "$name" bash -c 'source scripts/debian-root.sh && "$@"' bash "$@"
}

# Inside the isolated namespaces: mount, bring the system up to date as a
# new machine would be, and run the command in the clone.
if [[ "${1:-}" == "--inside" ]]; then
    root="$2"
    shift 2
    debian_root_mount "$root"
    timed_root_step "fresh root: apt-get upgrade" debian_root_run "$root" DEBIAN_FRONTEND=noninteractive \
        sh -c '{ apt-get update -q && apt-get upgrade -y -q; } > /upgrade.log 2>&1' \
        || { tail -n 20 "$root/upgrade.log"; exit 1; }
    echo "== in the fresh root: $*"
    debian_root_run "$root" ${CI:+CI="$CI"} sh -c 'cd /root/tessivar && exec "$@"' sh "$@"
    exit
fi

work="${1:-build-check-fresh}"
shift || true
[[ $# -gt 0 ]] || set -- ./build.sh test
[[ $(id -u) -eq 0 ]] || { echo "$0: needs root (debootstrap, chroot, mounts)" >&2; exit 1; }
mkdir -p "$work"
work="$(cd "$work" && pwd)"
root="$work/root"

timed_root_step "fresh root: debootstrap Debian $debian_root_version (none when cached)" debian_root_bootstrap
trap 'debian_root_remove "$root"' EXIT
debian_root_lay "$root"
git clone -q --no-hardlinks "$PWD" "$root/root/tessivar"
if [[ -d ../shared/windows ]]; then
    mkdir -p "$root/root/shared"
    cp -r ../shared/windows "$root/root/shared/windows"
fi
echo "== fresh Debian $debian_root_version root at $root, source $(git -C "$root/root/tessivar" rev-parse --short HEAD)"
debian_root_isolated "$0" --inside "$root" "$@"
if [[ -n $collect_from ]]; then
    mkdir -p "$collect_to"
    cp -r "$root/root/tessivar/$collect_from/." "$collect_to/"
    echo "== collected $collect_from into $collect_to"
fi
