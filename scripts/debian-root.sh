# Fresh, minimal Debian systems for checks that must not see this machine:
# what it has installed, its services, its files. Sourced by the check
# scripts; needs root and Debian's package mirror.
#
# The release is Debian 13 unless DEBIAN_RELEASE names another (12 or 13);
# debian_root_release sets it. The bootstrapped system is kept as a tarball
# in the cache folder below and reused; each check lays a new root from it.
# `rm -r ~/.cache/tessivar` (or the folder TESSIVAR_ROOT_CACHE names) clears it.

debian_root_cache="${TESSIVAR_ROOT_CACHE:-${XDG_CACHE_HOME:-${HOME:-/root}/.cache}/tessivar}"

# Chooses the release the roots are made of: 12 (bookworm) or 13 (trixie).
debian_root_release() {
    case "$1" in
        12) debian_root_codename=bookworm ;;
        13) debian_root_codename=trixie ;;
        *) echo "unknown Debian release '$1': 12 or 13" >&2; return 2 ;;
    esac
    debian_root_version="$1"
    debian_root_tarball="$debian_root_cache/debian-$1-minbase-$(dpkg --print-architecture).tar"
}
debian_root_release "${DEBIAN_RELEASE:-13}"

# Bootstraps the release (minbase) into the cache, unless it is there already.
debian_root_bootstrap() {
    [[ -s "$debian_root_tarball" ]] && return 0
    if ! command -v debootstrap > /dev/null; then
        apt-get update -q > /dev/null
        DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends debootstrap > /dev/null
    fi
    mkdir -p "$debian_root_cache"
    local staging
    staging="$(mktemp -d "$debian_root_cache/bootstrap.XXXXXX")"
    echo "== debootstrap $debian_root_codename (minbase), kept in $debian_root_tarball"
    if ! debootstrap --variant=minbase "$debian_root_codename" "$staging/root" > "$staging/log" 2>&1; then
        tail -n 20 "$staging/log"
        rm -rf --one-file-system "$staging"
        return 1
    fi
    tar -C "$staging/root" -cf "$staging/root.tar" .
    mv "$staging/root.tar" "$debian_root_tarball"
    rm -rf --one-file-system "$staging"
}

# Lays a new root at ROOT from the bootstrapped system, with this machine's
# apt sources (its mirror, updates and security), their suites renamed to the
# root's release, name resolution, and the certificate authorities this
# machine adds to Debian's for its network (taken in by the root's
# ca-certificates once a package brings it), so that the npm registry is
# reached as it is from here.
debian_root_lay() {
    local root="$1" host sources
    debian_root_remove "$root"
    mkdir -p "$root"
    tar -C "$root" -xf "$debian_root_tarball"
    cp -L /etc/resolv.conf "$root/etc/resolv.conf"
    if compgen -G '/usr/local/share/ca-certificates/*.crt' > /dev/null; then
        mkdir -p "$root/usr/local/share/ca-certificates"
        cp /usr/local/share/ca-certificates/*.crt "$root/usr/local/share/ca-certificates/"
    fi
    rm -f "$root/etc/apt/sources.list"
    # shellcheck source=/dev/null
    host=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
    for sources in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
        [[ -f "$sources" ]] || continue
        if [[ -n "$host" ]]; then
            sed -E "s/\b$host\b/$debian_root_codename/g" "$sources" > "$root$sources"
        else
            cp "$sources" "$root$sources"
        fi
    done
    return 0
}

# Removes ROOT, never crossing into a file system mounted below it.
debian_root_remove() {
    [[ -e "$1" ]] && rm -rf --one-file-system "$1"
    return 0
}

# Runs COMMAND with its own mount and process namespaces: every mount it
# makes is gone, and every process it leaves is killed, when it ends, even
# when it is killed itself.
debian_root_isolated() {
    unshare --mount --propagation private --pid --fork --kill-child "$@"
}

# Mounts what a running system has: /proc, /sys, /dev/pts, /dev/shm and an
# empty /tmp. Call it inside debian_root_isolated.
debian_root_mount() {
    local root="$1"
    mount -t proc proc "$root/proc"
    mount -t sysfs -o ro sysfs "$root/sys"
    mkdir -p "$root/dev/pts" "$root/dev/shm"
    mount -t devpts -o newinstance,ptmxmode=0666 devpts "$root/dev/pts"
    mount -t tmpfs -o mode=1777 tmpfs "$root/dev/shm"
    mount -t tmpfs -o mode=1777 tmpfs "$root/tmp"
}

# Runs COMMAND as root in ROOT, with the environment of a fresh login there.
debian_root_run() {
    local root="$1"
    shift
    chroot "$root" /usr/bin/env -i HOME=/root LOGNAME=root USER=root SHELL=/bin/bash \
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin "$@"
}
