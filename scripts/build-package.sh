#!/usr/bin/env bash
# Builds the Debian package the way Debian builds packages: dpkg-buildpackage
# on a clean copy of the source, after installing its Build-Depends. It
# writes the source package (.dsc, .tar.xz) and the binary packages.
#   scripts/build-package.sh [OUT_DIR] [COMMIT]
# Without COMMIT the copy holds the files git tracks, as they are in the
# working tree. The package lands in OUT_DIR (build-package by default).
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-build-package}"
commit="${2:-}"

sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)

rm -rf "$out"
mkdir -p "$out/src"
if [[ -n $commit ]]; then
    git archive "$commit" | tar -x -C "$out/src"
else
    git ls-files -z --cached | while IFS= read -r -d '' file; do
        [[ -e $file ]] && printf '%s\0' "$file"
    done | tar --null -T - -c | tar -x -C "$out/src"
fi

# dpkg-buildpackage and debhelper, then what debian/control asks for.
for tool in dpkg-dev debhelper; do
    status=$(dpkg-query -W -f='${Status}' "$tool" 2>/dev/null || true)
    [[ $status == "install ok installed" ]] \
        || DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "$tool"
done
if ! (cd "$out/src" && dpkg-checkbuilddeps 2>/dev/null); then
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get build-dep -y -q --no-install-recommends "./$out/src"
fi

# -Jauto: built and tested with as many jobs as there are processors.
(cd "$out/src" && dpkg-buildpackage -us -uc -Jauto)
ls "$out"/tessivar_*.deb
