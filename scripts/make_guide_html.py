#!/usr/bin/env python3
"""Writes the user guide as one HTML page, for users who have no Markdown
viewer: the Windows downloads open it from the Start menu, the Debian
package ships it beside its documents. The pictures are inside the page, so
that it is one file wherever it is copied; headings keep the ids the guide's
own links use, as a git host gives them.
    make_guide_html.py GUIDE.md OUT.html
Needs Debian's python3-markdown."""

import base64
import html
import mimetypes
import re
import sys
import unicodedata
from pathlib import Path

import markdown

STYLE = """
body { font-family: "Noto Sans CJK SC", "Microsoft YaHei", sans-serif; line-height: 1.6;
       max-width: 50em; margin: 0 auto; padding: 1em; color: #000; background: #fff; }
img { max-width: 100%; height: auto; border: 1px solid #888; }
table { border-collapse: collapse; margin: 1em 0; }
th, td { border: 1px solid #888; padding: 0.2em 0.5em; vertical-align: top; }
code { font-family: monospace; background: #eee; padding: 0 0.2em; }
a { color: #00e; }
"""


def slug(heading, separator="-"):
    """A heading's id as a git host makes it: letters and digits of any
    script kept, spaces to hyphens, other signs dropped."""
    text = html.unescape(heading).lower()
    kept = "".join(c for c in text if c in " -_" or unicodedata.category(c)[0] in "LMN")
    return kept.replace(" ", separator)


def inline_pictures(page, folder):
    """Each picture the guide shows, inside the page as a data address."""
    def embedded(match):
        source = match.group(2)
        if re.match(r"^[a-z]+:", source):
            return match.group(0)
        picture = (folder / html.unescape(source)).resolve()
        kind = mimetypes.guess_type(picture.name)[0] or "application/octet-stream"
        data = base64.b64encode(picture.read_bytes()).decode("ascii")
        return f'{match.group(1)}"data:{kind};base64,{data}"'
    return re.sub(r'(<img[^>]*\bsrc=)"([^"]*)"', embedded, page)


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: make_guide_html.py GUIDE.md OUT.html")
    guide, out = Path(sys.argv[1]), Path(sys.argv[2])
    text = guide.read_text(encoding="utf-8")
    # Notes for the checks that read the guide, not for its readers.
    text = re.sub(r"<!--.*?-->", "", text, flags=re.DOTALL)
    body = markdown.markdown(text, extensions=["tables", "toc"],
                             extension_configs={"toc": {"slugify": slug}}, output_format="html")
    title = re.search(r"<h1[^>]*>(.*?)</h1>", body)
    title = html.unescape(re.sub(r"<[^>]*>", "", title.group(1))) if title else "Tessivar"
    page = ("<!DOCTYPE html>\n<html lang=\"zh-CN\">\n<head>\n<meta charset=\"utf-8\">\n"
            "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
            f"<title>{html.escape(title)}</title>\n<style>{STYLE}</style>\n</head>\n<body>\n"
            f"{inline_pictures(body, guide.parent)}\n</body>\n</html>\n")
    out.write_text(page, encoding="utf-8")


if __name__ == "__main__":
    main()
