#!/usr/bin/env python3
"""Writes resources/regulation.rtf from resources/regulation.txt.

The text file holds the regulation's published text, one paragraph a line,
in UTF-8. The RTF document is code page 936: every character outside ASCII is
written as \\'hh escapes of its GBK bytes, one paragraph per line with a CR LF
before each \\par, the title and the chapter headings indented by spaces.

    scripts/make_regulation_rtf.py          regenerate the document
    scripts/make_regulation_rtf.py --check  fail if the committed one differs
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
TEXT = ROOT / "resources" / "regulation.txt"
RTF = ROOT / "resources" / "regulation.rtf"

HEADER = "{\\rtf1\\ansi\\ansicpg936\\deff0{\\fonttbl{\\f0\\fnil\\fcharset134 \\'cb\\'ce\\'cc\\'e5;}}"
BODY_START = "\\viewkind4\\uc1\\pard\\lang2052\\f0\\fs18"
TITLE_INDENT = 20  # the first space ends the control word before it
HEADING_INDENT = 16
CHAPTER_HEADING = re.compile(r"^第[一二三四五六七八九十]+章　")


def escape(text: str) -> str:
    out = []
    for char in text:
        if char in "\\{}":
            out.append("\\" + char)
        elif ord(char) < 0x80:
            out.append(char)
        else:
            out.extend("\\'%02x" % byte for byte in char.encode("gbk"))
    return "".join(out)


def build() -> bytes:
    paragraphs = TEXT.read_text(encoding="utf-8").splitlines()
    title, rest = paragraphs[0], paragraphs[1:]
    lines = [HEADER, BODY_START + " " * TITLE_INDENT + escape(title)]
    for paragraph in rest:
        indent = " " * HEADING_INDENT if CHAPTER_HEADING.match(paragraph) else ""
        # "\par " ends the previous paragraph; its space only ends the word.
        lines.append("\\par " + indent + escape(paragraph))
    lines.append("\\par")  # ends the last article
    lines.append("\\par")  # ends the closing empty paragraph
    document = "\r\n".join(lines) + "\r\n}"
    return document.encode("ascii")


def main() -> int:
    document = build()
    if "--check" in sys.argv[1:]:
        if RTF.read_bytes() != document:
            print(f"{RTF} is out of date: run {sys.argv[0]}", file=sys.stderr)
            return 1
        return 0
    RTF.write_bytes(document)
    print(f"wrote {RTF} ({len(document)} bytes)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
