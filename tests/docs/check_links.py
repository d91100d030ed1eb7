#!/usr/bin/python3
"""Every relative link and image in README.md and docs/**/*.md leads to a file
of the repository, and every anchor to a heading of its file.

Anchors are checked against GitHub's heading slugs (lower case, punctuation
other than "-" and "_" dropped, spaces made "-", "-1", "-2" … for repeats);
links with a scheme (https:, mailto:) are left alone.

    check_links.py SOURCE_DIR
"""
import os
import re
import subprocess
import sys
import unicodedata
import urllib.parse

INLINE = re.compile(r"!?\[(?:[^\[\]]|\[[^\]]*\])*\]\(\s*<?([^)\s>]*)>?(?:\s+\"[^\"]*\")?\s*\)")
REFERENCE = re.compile(r"^\s{0,3}\[[^\]]+\]:\s*<?(\S+?)>?(?:\s+.*)?$")
HTML = re.compile(r"<(?:a|img)\s[^>]*?(?:href|src)=\"([^\"]*)\"", re.IGNORECASE)
HEADING = re.compile(r"^\s{0,3}(#{1,6})\s+(.*?)\s*#*\s*$")


def without_code(lines):
    """The lines outside fenced blocks, code spans blanked: links there are text."""
    fenced = None
    for number, line in enumerate(lines, 1):
        fence = re.match(r"^\s{0,3}(```|~~~)", line)
        if fence:
            if fenced is None:
                fenced = fence.group(1)
            elif fence.group(1) == fenced:
                fenced = None
            continue
        if fenced is None:
            yield number, re.sub(r"`[^`]*`", lambda m: " " * len(m.group(0)), line)


def slug(heading):
    text = re.sub(r"!?\[([^\]]*)\]\([^)]*\)", r"\1", heading)  # a link's text stays
    text = text.replace("`", "").replace("*", "").lower()
    kept = "".join(c for c in text if c in " -_" or unicodedata.category(c)[0] in "LMN")
    return kept.replace(" ", "-")


def anchors(path):
    seen = {}
    found = set()
    with open(path, encoding="utf-8") as text:
        for _, line in without_code(text.read().splitlines()):
            match = HEADING.match(line)
            if not match:
                continue
            base = slug(match.group(2))
            count = seen.get(base, 0)
            seen[base] = count + 1
            found.add(base if count == 0 else f"{base}-{count}")
    return found


def tracked_files(source):
    # A file present only in this checkout would not be there in a clone.
    def git(*arguments):
        return subprocess.run(["git", "-C", source, *arguments], capture_output=True,
                              check=True).stdout.decode()
    try:
        top = git("rev-parse", "--show-toplevel").strip()
        # A copy of the files inside another checkout (the package build's) is
        # not that checkout: there the disk decides.
        if os.path.realpath(top) != os.path.realpath(source):
            return None
        listed = git("ls-files", "-z").split("\0")
        return {os.path.normpath(os.path.join(source, name)) for name in listed if name}
    except (OSError, subprocess.CalledProcessError):
        return None  # no git, or a copy of the files without .git: the disk decides


def documents(source):
    yield os.path.join(source, "README.md")
    for folder, _, names in os.walk(os.path.join(source, "docs")):
        for name in sorted(names):
            if name.endswith(".md"):
                yield os.path.join(folder, name)


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    source = os.path.abspath(sys.argv[1])
    tracked = tracked_files(source)
    anchor_cache = {}
    failures = []
    checked = 0
    for document in documents(source):
        with open(document, encoding="utf-8") as text:
            lines = text.read().splitlines()
        name = os.path.relpath(document, source)
        for number, line in without_code(lines):
            targets = [m.group(1) for m in INLINE.finditer(line)]
            targets += [m.group(1) for m in HTML.finditer(line)]
            reference = REFERENCE.match(line)
            if reference:
                targets.append(reference.group(1))
            for target in targets:
                if not target or re.match(r"^[A-Za-z][A-Za-z0-9+.-]*:", target):
                    continue
                checked += 1
                where = f"{name}:{number}: {target}"
                path_part, _, anchor = target.partition("#")
                path_part = urllib.parse.unquote(path_part.partition("?")[0])
                # "#anchor" alone is a heading of the document itself.
                path = (os.path.normpath(os.path.join(os.path.dirname(document), path_part))
                        if path_part else document)
                if not (path + os.sep).startswith(source + os.sep):
                    failures.append(f"{where}: leads out of the repository")
                    continue
                if not os.path.exists(path):
                    failures.append(f"{where}: no such file")
                    continue
                if path_part and tracked is not None and os.path.isfile(path) \
                        and path not in tracked:
                    failures.append(f"{where}: the file is not committed")
                    continue
                if anchor and path.endswith(".md"):
                    if path not in anchor_cache:
                        anchor_cache[path] = anchors(path)
                    if urllib.parse.unquote(anchor) not in anchor_cache[path]:
                        failures.append(f"{where}: no heading with the anchor #{anchor}")
    for failure in failures:
        print(failure, file=sys.stderr)
    print(f"{checked} relative links checked, {len(failures)} broken")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
