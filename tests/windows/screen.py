#!/usr/bin/env python3
"""Reads what a window shows from a screenshot: a binary PPM (xwdtopnm's
output) on standard input.

  screen.py colour X Y         the pixel's colour, as rrggbb
  screen.py glyphs X Y W H     "DISTINCT of SHAPES": the region's text lines
                               cut into shapes at blank columns, and how
                               many of those shapes differ

Text drawn without its glyphs shows one empty box per character, all alike;
real Chinese characters hardly ever repeat their shape."""
import sys
from collections import Counter


def read_ppm(data):
    fields, at = [], 0
    while len(fields) < 4:
        while data[at:at + 1].isspace():
            at += 1
        if data[at:at + 1] == b"#":
            at = data.index(b"\n", at)
            continue
        end = at
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[at:end])
        at = end
    if fields[0] != b"P6" or fields[3] != b"255":
        sys.exit(f"screen.py: expected a binary PPM with 8-bit channels, not {b' '.join(fields)!r}")
    width, height = int(fields[1]), int(fields[2])
    return width, height, data[at + 1:]


def pixel(image, x, y):
    width, _, pixels = image
    at = 3 * (y * width + x)
    return tuple(pixels[at:at + 3])


def glyph_shapes(image, left, top, width, height):
    region = [[pixel(image, x, y) for x in range(left, left + width)]
              for y in range(top, top + height)]
    background = Counter(p for row in region for p in row).most_common(1)[0][0]
    ink = [[max(abs(a - b) for a, b in zip(p, background)) > 80 for p in row]
           for row in region]
    shapes = []
    for band in runs([any(row) for row in ink]):
        rows = [ink[y] for y in band]
        for columns in runs([any(row[x] for row in rows) for x in range(width)]):
            bitmap = ["".join("#" if row[x] else "." for x in columns) for row in rows]
            shapes.append("\n".join(line for line in bitmap if "#" in line))
    return shapes


def runs(flags):
    """The index ranges of the runs of true values."""
    found, start = [], None
    for index, flag in enumerate(flags + [False]):
        if flag and start is None:
            start = index
        elif not flag and start is not None:
            found.append(range(start, index))
            start = None
    return found


def main():
    image = read_ppm(sys.stdin.buffer.read())
    command, numbers = sys.argv[1], [int(n) for n in sys.argv[2:]]
    if command == "colour":
        print("%02x%02x%02x" % pixel(image, *numbers))
    elif command == "glyphs":
        shapes = glyph_shapes(image, *numbers)
        print(f"{len(set(shapes))} of {len(shapes)}")
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
