#!/usr/bin/env bash
# Includes run one way: from the program down through the window's wings to
# the RTF reader and the fee rules. Every `#include "…"` in the project's C++
# sources is resolved (beside the including file, else from the repository's
# top, as the build resolves it) and must lead into the including file's own
# folder or into one the table below lets that folder include. A file belongs
# to the longest folder of the table that holds it, its tests and fuzz
# targets included. Prints each include that runs the wrong way, with its
# file and line, and fails if there is one.
#   scripts/check-includes.sh
set -euo pipefail
cd "$(dirname "$0")/.."

# The same picture as docs/architecture.md:
#   app, bench, tests → ui → ui/pages → ui/accessibility → ui/form → ui/platform
#   ui/pages → rtf, fees          tools → resources          web → fees
# folder            may include, besides itself
table='
app                 ui ui/pages ui/accessibility ui/form ui/platform rtf fees resources
bench               ui ui/pages ui/accessibility ui/form ui/platform rtf fees resources
tests               ui ui/pages ui/accessibility ui/form ui/platform rtf fees resources
tools               resources
web                 fees
ui                  ui/pages ui/accessibility ui/form ui/platform rtf fees resources
ui/pages            ui/accessibility ui/form ui/platform rtf fees resources
ui/accessibility    ui/form ui/platform resources
ui/form             ui/platform resources
ui/platform
rtf
fees
resources
'
# A test anywhere may also use the tests' shared helpers.
test_helpers=tests/support

declare -A allowed
folders=()
while read -r folder rest; do
    [[ -n "$folder" ]] || continue
    folders+=("$folder")
    allowed[$folder]=" $rest "
done <<< "$table"

# Sets `found` to the folder of the table that holds PATH (the longest), or
# to nothing.
folder_of() {
    local folder
    found=""
    for folder in "${folders[@]}"; do
        if [[ "$1" == "$folder"/* && ${#folder} -gt ${#found} ]]; then
            found="$folder"
        fi
    done
}

if git rev-parse --is-inside-work-tree > /dev/null 2>&1; then
    mapfile -t sources < <(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h')
else
    mapfile -t sources < <(find . -path ./build\* -prune -o \( -name '*.cpp' -o -name '*.h' \) -print | sed 's|^\./||')
fi

wrong=0
for source in "${sources[@]}"; do
    [[ -f "$source" ]] || continue
    folder_of "$source"
    own="$found"
    [[ -n "$own" ]] || continue
    directory=$(dirname "$source")
    while IFS=: read -r line included; do
        if [[ -f "$directory/$included" ]]; then
            target="$directory/$included"
            [[ "$target" != *..* ]] || target=$(realpath -m --relative-to=. "$target")
        elif [[ -f "$included" ]]; then
            target="$included"
        else
            continue  # generated (moc) or not the project's
        fi
        folder_of "$target"
        into="$found"
        [[ -n "$into" && "$into" != "$own" ]] || continue
        [[ "${allowed[$own]}" == *" $into "* ]] && continue
        [[ "$source" == */tests/* && "$target" == "$test_helpers"/* ]] && continue
        echo "$source:$line: includes $target ($into/), which $own/ may not include"
        wrong=1
    done < <(grep -n -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$source" |
             sed -E 's/^([0-9]+):[^"]*"([^"]*)".*/\1:\2/')
done
if [[ $wrong -ne 0 ]]; then
    echo "check-includes: includes that run the wrong way (the table is at the top of $0)" >&2
    exit 1
fi
echo "check-includes: ${#sources[@]} files, every include runs the allowed way"
