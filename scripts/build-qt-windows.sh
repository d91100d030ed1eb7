#!/usr/bin/env bash
# Provides Qt 6 for Windows (x86_64-w64-mingw32, static, release, minimal) in
# a cache folder keyed by version and configure line, and prints that folder.
#
#   scripts/build-qt-windows.sh [--prebuilt FILE.tar.xz | --from-source | --no-build] [--pack FILE.tar.xz]
#
# A Qt already in the cache is used as it is. Otherwise the script unpacks a
# build made by this same recipe (by default the one a shared folder beside
# the repository may hold, ../shared/windows/), provided the MANIFEST beside
# it gives exactly this script's configure line and its sha256 holds. Failing
# that, or with --from-source, it builds Qt from Debian's qt6-base source
# package of the host's qt6-base-dev version (the host's moc, rcc and uic
# serve the result): a long build, whose time the cache's MANIFEST records.
# --pack also writes the result as FILE.tar.xz (unpacking to qt6-win/) with a
# MANIFEST beside it, ready to serve as a prebuilt. --no-build never builds:
# it fails where a build would be needed.
#
# The folder goes to stdout, everything else to stderr. JOBS sets the build's
# parallel jobs (default: the number of processors). The source and build
# trees live in a temporary folder inside the cache folder; the finished Qt is
# moved into place in one rename, so an interrupted run leaves no partial Qt
# that looks present. Needs scripts/install-windows-tools.sh to have run.
set -euo pipefail
shopt -s inherit_errexit

version=6.4.2
# The configure line, word for word as a manifest gives it (in these lines).
flag_lines="-xplatform win32-g++ -qt-host-path /usr -release -static -static-runtime -optimize-size
-nomake examples -nomake tests -no-dbus -no-opengl -no-icu -no-feature-vulkan
-no-feature-zstd -no-feature-sql -no-feature-network -no-feature-printsupport
-no-feature-concurrent -no-feature-xml -no-feature-androiddeployqt -no-feature-tabletevent
-qt-zlib -qt-libpng -qt-libjpeg -qt-freetype -qt-harfbuzz -qt-pcre -qt-doubleconversion
-- -G Ninja -DCMAKE_TOOLCHAIN_FILE=<toolchain> -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake"
flags="${flag_lines//$'\n'/ }"

key=$(printf '%s\n%s\n' "$version" "$flags" | sha256sum | cut -c1-12)
home="${HOME:-$(getent passwd "$(id -u)" | cut -d: -f6)}"
cache="${XDG_CACHE_HOME:-$home/.cache}/tessivar/qt6-win-$version-$key"
prefix="$cache/qt6-win"

repo=$(cd "$(dirname "$0")/.." && pwd)
prebuilt="$repo/../shared/windows/qt6-win-mingw-static-$version.tar.xz"
prebuilt_asked=false
from_source=false
no_build=false
pack=
while [[ $# -gt 0 ]]; do
    case "$1" in
        --prebuilt) prebuilt="${2:?--prebuilt needs a .tar.xz}"; prebuilt_asked=true; shift 2 ;;
        --from-source) from_source=true; shift ;;
        --no-build) no_build=true; shift ;;
        --pack) pack="${2:?--pack needs a .tar.xz to write}"; shift 2 ;;
        *) echo "usage: $0 [--prebuilt FILE.tar.xz | --from-source | --no-build] [--pack FILE.tar.xz]" >&2; exit 2 ;;
    esac
done
if $from_source && ($prebuilt_asked || $no_build); then
    echo "$0: --from-source excludes --prebuilt and --no-build" >&2
    exit 2
fi
jobs="${JOBS:-$(nproc)}"

say() { echo "build-qt-windows: $*" >&2; }
is_present() { [[ -f "$prefix/lib/cmake/Qt6/Qt6Config.cmake" ]]; }

# A manifest's "flags:" entry runs on over its indented continuation lines.
manifest_flags() {
    awk '/^flags:/ { sub(/^flags:[ \t]*/, ""); on = 1; line = $0; next }
         on && /^[ \t]/ { sub(/^[ \t]+/, ""); line = line " " $0; next }
         on { on = 0 }
         END { print line }' "$1"
}

# Puts a finished qt6-win folder and its manifest into the cache. The rename
# of the folder comes last: it is what makes the Qt count as present.
put_in_place() { # FOLDER MANIFEST
    cp "$2" "$cache/MANIFEST.new"
    mv "$cache/MANIFEST.new" "$cache/MANIFEST"
    rm -rf "$prefix"  # what an interrupted run of an older version may have left
    mv "$1" "$prefix"
}

# The upstream part of a Debian version: 6.4.2+dfsg-10 gives 6.4.2.
upstream_of() { local v="${1#*:}"; v="${v%-*}"; echo "${v%%+*}"; }

# Whether the prebuilt's manifest gives this configure line and was built
# against the host's own Qt tools (its "host qt6-base-dev" version: moc, rcc
# and uic of another Qt release do not fit it); stops the script when the
# file does not match the manifest's sha256.
prebuilt_matches() {
    local manifest expected built_for host
    manifest="$(dirname "$prebuilt")/MANIFEST"
    if [[ ! -f "$manifest" || "$(manifest_flags "$manifest")" != "$flags" ]]; then
        say "$prebuilt was built with another configure line; not used"
        return 1
    fi
    built_for=$(upstream_of "$(sed -n 's/.*host qt6-base-dev \([^ ,]*\).*/\1/p' "$manifest" | head -n 1)")
    host=$(upstream_of "$(host_qt_version)")
    if [[ "$built_for" != "$host" ]]; then
        say "$prebuilt was built with the host tools of Qt ${built_for:-unknown}$(built_on "$manifest");" \
            "this machine's qt6-base-dev is ${host:-not installed}: not used"
        return 1
    fi
    expected=$(awk '/^sha256:/ { print $2 }' "$manifest")
    if [[ -n "$expected" ]] && ! echo "$expected  $prebuilt" | sha256sum -c --quiet - >&2; then
        say "$prebuilt does not match its manifest's sha256 (--from-source builds instead)"
        exit 1
    fi
}

# ", built on Debian …" where the manifest says, for a message.
built_on() {
    local on
    on=$(sed -n 's/^built on:[ \t]*//p' "$1")
    [[ -z "$on" ]] || echo " (built on $on)"
}

unpack_prebuilt() {
    local work
    work=$(mktemp -d "$cache/unpack.XXXXXX")
    tar -xJf "$prebuilt" -C "$work"
    put_in_place "$work/qt6-win" "$(dirname "$prebuilt")/MANIFEST"
    rm -rf "$work"
    say "unpacked Qt $version for Windows into $cache"
}

# The upstream version of the host's qt6-base-dev: its moc, rcc and uic
# serve the Windows build, so the source must be the same release.
host_qt_version() {
    { dpkg-query -W -f='${db:Status-Status} ${Version}\n' qt6-base-dev 2>/dev/null || true; } |
        awk '$1 == "installed" { print $2; exit }'
}

# deb-src lines for the host's own Debian release, derived from its apt
# sources (one-line .list files and deb822 .sources files alike).
debian_source_lines() {
    local release
    # shellcheck source=/dev/null
    release=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
    [[ -n "$release" ]] || return 0
    local one_line=() deb822=()
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [[ -f "$file" ]] && one_line+=("$file")
    done
    for file in /etc/apt/sources.list.d/*.sources; do
        [[ -f "$file" ]] && deb822+=("$file")
    done
    # A suite of this release: "bookworm", "bookworm-updates", "bookworm/updates".
    local of_release='function of_release(suite) {
        return suite == release || index(suite, release "-") == 1 || index(suite, release "/") == 1 }'
    if [[ ${#one_line[@]} -gt 0 ]]; then
        awk -v release="$release" "$of_release"'
            $1 == "deb" {
                line = $0; sub(/#.*/, "", line); sub(/^[ \t]*deb[ \t]+/, "", line)
                options = ""
                if (line ~ /^\[/) {
                    options = substr(line, 1, index(line, "]")) " "
                    line = substr(line, index(line, "]") + 1)
                }
                split(line, word, " ")
                if (of_release(word[2])) print "deb-src " options line
            }' "${one_line[@]}"
    fi
    if [[ ${#deb822[@]} -gt 0 ]]; then
        awk -v release="$release" "$of_release"'
            function emit(   uri, suite, u, s, nu, ns, options) {
                if (field["types"] ~ /(^| )deb( |$)/ && tolower(field["enabled"]) != "no") {
                    options = field["signed-by"] ~ /^\// ? "[signed-by=" field["signed-by"] "] " : ""
                    nu = split(field["uris"], uri, " "); ns = split(field["suites"], suite, " ")
                    for (u = 1; u <= nu; u++)
                        for (s = 1; s <= ns; s++)
                            if (of_release(suite[s]))
                                print "deb-src " options uri[u] " " suite[s] " " field["components"]
                }
                for (name in field) delete field[name]
            }
            FNR == 1 { emit() }
            /^#/ { next }
            /^[ \t]*$/ { emit(); next }
            /^[ \t]/ { next }  # a value continued (an inline key): not needed here
            {
                name = tolower(substr($0, 1, index($0, ":") - 1))
                value = substr($0, index($0, ":") + 1)
                gsub(/^[ \t]+|[ \t]+$/, "", value)
                field[name] = value
            }
            END { emit() }' "${deb822[@]}"
    fi
}

# Fetches Debian's qt6-base source of DEBIAN_VERSION into FOLDER through a
# private apt state (the system's apt configuration is left as it is); apt
# checks every file against the signed index, dpkg-source applies Debian's
# patches. Prints the source tree's path.
fetch_source() { # DEBIAN_VERSION FOLDER
    local apt_state="$2/apt"
    mkdir -p "$apt_state/lists/partial" "$apt_state/cache/archives/partial"
    debian_source_lines > "$apt_state/sources.list"
    if [[ ! -s "$apt_state/sources.list" ]]; then
        say "no Debian archive for this release found in /etc/apt/sources.list(.d) to fetch qt6-base from"
        exit 1
    fi
    local apt=(apt-get -q -o Dir::Etc::SourceList="$apt_state/sources.list"
               -o Dir::Etc::SourceParts=/dev/null -o Dir::State::Lists="$apt_state/lists"
               -o Dir::Cache="$apt_state/cache")
    # Run by root, apt would hand its downloads to its own _apt user, who may
    # not write into this private folder: it warns and downloads as root.
    [[ $(id -u) -ne 0 ]] || apt+=(-o APT::Sandbox::User=root)
    "${apt[@]}" update >&2 || say "some source indexes could not be fetched; trying the others"
    (cd "$2" && "${apt[@]}" source --only-source "qt6-base=$1") >&2
    local upstream="${1#*:}"
    echo "$2/qt6-base-${upstream%-*}"
}

# Builds Qt from Debian's source into the cache and writes its manifest.
build_from_source() {
    local deb_version upstream
    deb_version=$(host_qt_version)
    if [[ -z "$deb_version" ]]; then
        say "qt6-base-dev is not installed: Qt for Windows is built from the qt6-base source of"
        say "  the host's Qt version, whose moc, rcc and uic it uses (scripts/install-deps.sh installs it)"
        exit 1
    fi
    upstream=$(upstream_of "$deb_version")
    if [[ "$upstream" != "$version" ]]; then
        say "the host's qt6-base-dev is $deb_version; this script's configure line is for Qt $version"
        exit 1
    fi
    "$repo/scripts/install-windows-tools.sh" --qt-source >&2

    local work source toolchain
    work=$(mktemp -d "$cache/build.XXXXXX")
    say "building Qt $version for Windows from Debian's qt6-base $deb_version in $work"
    # shellcheck disable=SC2064 # the folder is named now, while it is known
    trap "say 'failed; $work stays for a look until the next run'" EXIT
    source=$(fetch_source "$deb_version" "$work")

    # The project's own toolchain file, and Qt's install prefix as a find root.
    toolchain="$work/toolchain.cmake"
    printf 'include("%s")\nlist(APPEND CMAKE_FIND_ROOT_PATH "%s")\n' \
        "$repo/cmake/mingw-w64-x86_64.cmake" "$prefix" > "$toolchain"
    local words
    read -ra words <<< "${flags//<toolchain>/$toolchain}"

    mkdir "$work/build"
    local started configure_seconds build_seconds
    started=$SECONDS
    (cd "$work/build" && "$source/configure" -prefix "$prefix" "${words[@]}") >&2
    configure_seconds=$((SECONDS - started))
    started=$SECONDS
    cmake --build "$work/build" --parallel "$jobs" 2>&1 | tee "$work/build.log" >&2
    build_seconds=$((SECONDS - started))
    DESTDIR="$work/stage" cmake --install "$work/build" > "$work/install.log"

    local steps size
    steps=$(grep -o '^\[[0-9]*/[0-9]*\]' "$work/build.log" | tail -1 | tr -d '[]' | cut -d/ -f2)
    size=$(du -sm "$work/stage$prefix" | cut -f1)
    write_manifest "$deb_version" "$configure_seconds" "$build_seconds" "$steps" "$size" > "$work/MANIFEST"
    put_in_place "$work/stage$prefix" "$work/MANIFEST"
    rm -rf "$work"
    trap - EXIT
    say "built Qt $version for Windows into $cache (configure $configure_seconds s, build $((build_seconds / 60)) min)"
}

write_manifest() { # DEBIAN_VERSION CONFIGURE_SECONDS BUILD_SECONDS STEPS SIZE_MB
    v() { dpkg-query -W -f='${Version}' "$1"; }
    cat <<EOF
qt6-win-mingw-static-$version.tar.xz
  Qt $version qtbase (Core, Gui, Widgets, Test, the windows/offscreen/minimal platform plugins, the
  JPEG image plugin, the Windows styles) for x86_64-w64-mingw32, static, release, optimised for size.
  Unpacks to qt6-win/. Use with QT_HOST_PATH=/usr (the host's qt6-base-dev $version gives moc, rcc, uic).
source:       Debian source package qt6-base $1 (apt-get source qt6-base, Debian's patches applied)
built on:     $(. /etc/os-release && echo "$PRETTY_NAME")
toolchain:    g++-mingw-w64-x86-64-posix $(v g++-mingw-w64-x86-64-posix), mingw-w64-x86-64-dev $(v mingw-w64-x86-64-dev),
              cmake $(cmake --version | awk 'NR == 1 { print $3 }'), ninja-build $(v ninja-build); host qt6-base-dev $1
flags:        $(sed '1!s/^/              /' <<< "$flag_lines")
toolchain file: CMAKE_SYSTEM_NAME Windows, CMAKE_SYSTEM_PROCESSOR AMD64,
              C/C++ compilers x86_64-w64-mingw32-gcc-posix / -g++-posix, RC x86_64-w64-mingw32-windres,
              AR/RANLIB the -gcc-ar-posix / -gcc-ranlib-posix wrappers,
              CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 plus the install prefix, programs NEVER,
              libraries/includes/packages ONLY
build:        configure $2 s, build $(($3 / 60)) min $(($3 % 60)) s ($4 ninja steps, $jobs jobs on $(nproc) processors),
              $(date -u +%Y-%m-%d); installed size $5 MB
EOF
}

# Writes the cached Qt as a .tar.xz unpacking to qt6-win/, its sha256 into
# the manifest, and that manifest beside it.
pack_into() { # FILE
    local sha
    tar --sort=name --owner=0 --group=0 --numeric-owner -C "$cache" -cf - qt6-win |
        xz -T"$jobs" -9 > "$1.part"
    mv "$1.part" "$1"
    sha=$(sha256sum "$1" | cut -d' ' -f1)
    { grep -v '^sha256:' "$cache/MANIFEST"; printf 'sha256:       %s\n' "$sha"; } > "$cache/MANIFEST.new"
    mv "$cache/MANIFEST.new" "$cache/MANIFEST"
    cp "$cache/MANIFEST" "$(dirname "$1")/MANIFEST"
    say "packed $prefix into $1 (sha256 $sha), its MANIFEST beside it"
}

if ! is_present; then
    mkdir -p "$cache"
    exec 9> "$cache/lock"
    if ! flock -n 9; then
        say "waiting for another run filling $cache"
        flock 9
    fi
    # What a failed or interrupted run left (a failed build's tree stays for
    # a look until the next run).
    rm -rf "$cache"/build.* "$cache"/unpack.*
fi
if ! is_present; then
    if $from_source; then
        build_from_source
    elif [[ -f "$prebuilt" ]] && prebuilt_matches; then
        unpack_prebuilt
    elif $prebuilt_asked; then
        say "$prebuilt cannot be used; without --prebuilt Qt is built from source"
        exit 1
    elif $no_build; then
        say "no Qt for Windows in $cache, and no prebuilt at $prebuilt that fits"
        if [[ "$(upstream_of "$(host_qt_version)")" == "$version" ]]; then
            say "  (without --no-build this script builds it, in half an hour to an hour)"
        else
            say "  (this script builds Qt $version for Windows only where the host's qt6-base-dev is $version, as on Debian 12)"
        fi
        exit 1
    else
        build_from_source
    fi
fi
[[ -z "$pack" ]] || pack_into "$pack"
echo "$prefix"
