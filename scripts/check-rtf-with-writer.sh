#!/usr/bin/env bash
# Opens resources/regulation.rtf in LibreOffice Writer (headless), saves it as
# text, and checks that a word processor reads the same paragraphs as
# resources/regulation.txt (leading indentation aside). Needs
# libreoffice-writer-nogui, which the project does not otherwise install.
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
soffice --headless --convert-to "txt:Text (encoded):UTF8" --outdir "$out" \
    resources/regulation.rtf >/dev/null 2>&1
python3 - "$out/regulation.txt" resources/regulation.txt <<'PY'
import sys
def paragraphs(path, strip):
    lines = open(path, encoding="utf-8-sig").read().replace("\r\n", "\n").split("\n")
    lines = [line.lstrip(" \u2006") if strip else line for line in lines]
    while lines and not lines[-1]:
        lines.pop()
    return lines
read, expected = paragraphs(sys.argv[1], True), paragraphs(sys.argv[2], False)
if read != expected:
    sys.exit(f"Writer reads {len(read)} paragraphs that differ from the {len(expected)} expected")
print(f"Writer reads the same {len(read)} paragraphs")
PY
