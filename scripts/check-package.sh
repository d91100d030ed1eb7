#!/usr/bin/env bash
# Proves the Debian package on clean systems. Bootstraps a minimal Debian 12
# once, then, each in a fresh copy of it:
#   1. builds the package there from a clean copy of the source, with only
#      build-essential and the Build-Depends installed (so the list is
#      complete), running the offscreen tests;
#   2. installs that package with apt, Recommends included, starts the
#      program under Xvfb and sees its window, then purges it and checks
#      that nothing of it is left.
#   scripts/check-package.sh [WORK_DIR] [COMMIT]
# Needs root (debootstrap, chroot) and Debian's package mirror.
set -euo pipefail
cd "$(dirname "$0")/.."
work="${1:-build-check-package}"
commit="${2:-HEAD}"
pristine="$work/pristine"
mkdir -p "$work"

for tool in debootstrap; do
    command -v "$tool" >/dev/null || apt-get install -y -q --no-install-recommends "$tool"
done

mounted=()
cleanup() {
    for point in "${mounted[@]}"; do umount "$point" 2>/dev/null || true; done
}
trap cleanup EXIT
# A fresh copy of the bootstrapped system, with /proc.
fresh_root() {
    local root="$1"
    rm -rf "$root"
    cp -a "$pristine" "$root"
    mount -t proc proc "$root/proc"
    mount -t devpts devpts "$root/dev/pts"
    mounted+=("$root/dev/pts" "$root/proc")
}
in_root() { local root="$1"; shift; chroot "$root" env DEBIAN_FRONTEND=noninteractive "$@"; }

if [[ ! -x "$pristine/usr/bin/apt-get" ]]; then
    echo "== debootstrap bookworm into $pristine"
    rm -rf "$pristine"
    debootstrap --variant=minbase bookworm "$pristine" >"$work/debootstrap.log" 2>&1 \
        || { tail -n 20 "$work/debootstrap.log"; exit 1; }
    chroot "$pristine" apt-get update -q >/dev/null
fi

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
echo "the package builds, installs with its Recommends, opens its window and purges without a trace on a clean Debian 12"
