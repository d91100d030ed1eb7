#!/usr/bin/env bash
# Proves the Debian package on clean systems. Bootstraps a minimal Debian (13,
# or the release DEBIAN_RELEASE names: 12 or 13)
# once, then, each in a fresh copy of it:
#   1. builds the package there from a clean copy of the source, with only
#      build-essential and the Build-Depends installed (so the list is
#      complete), running the offscreen tests;
#   2. installs that package with apt, Recommends included, starts the
#      program under Xvfb and sees its window, then purges it and checks
#      that nothing of it is left.
#   scripts/check-package.sh [WORK_DIR] [COMMIT]
# Needs root (debootstrap, chroot, mounts) and Debian's package mirror; the
# bootstrapped system is cached (scripts/debian-root.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/debian-root.sh
work="${1:-build-check-package}"
commit="${2:-HEAD}"
mkdir -p "$work"

# The rest runs in namespaces of its own: the roots' mounts and processes
# end with it, however it ends.
if [[ "${3:-}" != "--isolated" ]]; then
    debian_root_bootstrap
    debian_root_isolated "$0" "$work" "$commit" --isolated
    exit
fi

# A new root from the bootstrapped system, mounted and with apt's lists.
fresh_root() {
    local root="$1"
    debian_root_lay "$root"
    debian_root_mount "$root"
    in_root "$root" apt-get update -q > /dev/null
}
in_root() { local root="$1"; shift; debian_root_run "$root" DEBIAN_FRONTEND=noninteractive "$@"; }

echo "== build in a clean system: build-essential and the Build-Depends only"
builder="$work/build-root"
fresh_root "$builder"
mkdir -p "$builder/build/src"
git archive "$commit" | tar -x -C "$builder/build/src"
in_root "$builder" apt-get install -y -q --no-install-recommends build-essential dpkg-dev >/dev/null
in_root "$builder" sh -c 'cd /build && apt-get build-dep -y -q --no-install-recommends ./src' >/dev/null
in_root "$builder" sh -c 'cd /build/src && dpkg-buildpackage -us -uc -b' >"$work/build.log" 2>&1 \
    || { tail -n 40 "$work/build.log"; exit 1; }
grep -E 'tests passed|tests failed' "$work/build.log"
deb=$(ls "$builder"/build/tessivar_*.deb)
echo "built $(basename "$deb")"

echo "== install it with apt, Recommends included, on another clean system"
runner="$work/run-root"
fresh_root "$runner"
cp "$deb" "$runner/tmp/tessivar.deb"
in_root "$runner" apt-get install -y -q --no-install-recommends xvfb xauth x11-utils >/dev/null
in_root "$runner" apt-get install -y -q /tmp/tessivar.deb >"$work/install.log" 2>&1 \
    || { tail -n 20 "$work/install.log"; exit 1; }
for recommended in fcitx5-frontend-qt6; do
    in_root "$runner" dpkg-query -W -f='${Package} ${Status}\n' "$recommended" | grep 'install ok installed'
done
in_root "$runner" dpkg -L tessivar >"$work/files"

echo "== start tessivar there"
in_root "$runner" xvfb-run -a sh -c '
    tessivar & pid=$!
    for i in $(seq 1 50); do
        xwininfo -root -tree 2>/dev/null | grep -q "\"Tessivar\"" && break
        sleep 0.2
    done
    if xwininfo -root -tree | grep "\"Tessivar\""; then status=0; else status=1; fi
    kill $pid; wait $pid 2>/dev/null || true
    exit $status'

echo "== purge it, and what came with it"
in_root "$runner" apt-get purge -y -q --autoremove tessivar >/dev/null
if in_root "$runner" dpkg-query -W -f='${Status}\n' tessivar 2>/dev/null | grep -q installed; then
    echo "tessivar is still installed" >&2
    exit 1
fi
left=()
while IFS= read -r path; do
    [[ -f "$runner$path" || -L "$runner$path" ]] && left+=("$path")
done <"$work/files"
# Anything named after the program anywhere, settings in a home folder included.
while IFS= read -r path; do
    left+=("${path#"$runner"}")
done < <(find "$runner" -xdev -iname '*tessivar*' ! -path "$runner/tmp/tessivar.deb")
if [[ ${#left[@]} -gt 0 ]]; then
    printf 'left behind: %s\n' "${left[@]}" >&2
    exit 1
fi
echo "the package builds, installs with its Recommends, opens its window and purges without a trace on a clean Debian $debian_root_version"
