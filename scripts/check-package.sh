#!/usr/bin/env bash
# Proves the Debian package on a clean system: builds it, checks it with
# lintian, bootstraps a minimal Debian 12 into a folder, installs the package
# there with apt (which pulls in what it depends on), and starts the program
# under Xvfb inside it, checking that its window appears.
#   scripts/check-package.sh [BUILD_DIR] [ROOT_DIR]
# Needs root (debootstrap, chroot) and Debian's package mirror.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
root="${2:-build-clean-root}"

for tool in lintian debootstrap; do
    command -v "$tool" >/dev/null || apt-get install -y -q --no-install-recommends "$tool"
done

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j "$(nproc)" --target tessivar >/dev/null
(cd "$build" && cpack >/dev/null)
deb=$(ls "$build"/tessivar_*_amd64.deb)
echo "== lintian $deb"
lintian --fail-on error,warning "$deb"

if [[ ! -x "$root/usr/bin/apt-get" ]]; then
    echo "== debootstrap bookworm into $root"
    debootstrap --variant=minbase bookworm "$root" >/dev/null
fi
cp "$deb" "$root/tmp/tessivar.deb"
cleanup() { umount "$root/proc" 2>/dev/null || true; }
trap cleanup EXIT
mount -t proc proc "$root/proc"

echo "== apt install ./tessivar.deb on the clean system"
chroot "$root" apt-get update -q >/dev/null
chroot "$root" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -q --no-install-recommends /tmp/tessivar.deb xvfb xauth x11-utils >/dev/null

echo "== start tessivar there"
chroot "$root" xvfb-run -a sh -c '
    tessivar & pid=$!
    for i in $(seq 1 50); do
        xwininfo -root -tree 2>/dev/null | grep -q "\"Tessivar\"" && break
        sleep 0.2
    done
    if xwininfo -root -tree | grep "\"Tessivar\""; then status=0; else status=1; fi
    kill $pid; wait $pid 2>/dev/null || true
    exit $status'
echo "the package installs and its window opens on a clean Debian 12"
