#!/usr/bin/python3
"""Draws the desktop icons from the program's own 32 x 32 window icon.

Usage: make_icons.py XPM OUTPUT_DIR

Writes OUTPUT_DIR/<size>/jp.zeplo.Zeplo.png for every size in SIZES, each
scaled from the XPM so the pixel-art face stays sharp: a larger icon by
nearest neighbour, a smaller one keeping the darkest pixel of each block so
that the one-pixel outline and the face survive.
The output depends on the XPM alone (no time stamps), so the committed
icons can be checked against a fresh run.
"""

import os
import re
import struct
import sys
import zlib

SIZES = (16, 32, 48, 256)
ICON_NAME = "jp.zeplo.Zeplo.png"


def read_xpm(path):
    """Returns (width, height, rows of RGBA tuples) of an XPM picture with
    colours given as #RRGGBB or None."""
    with open(path, encoding="ascii") as xpm:
        strings = re.findall(r'"([^"]*)"', xpm.read())
    width, height, colours, chars = (int(field) for field in strings[0].split()[:4])
    palette = {}
    for entry in strings[1:1 + colours]:
        key, words = entry[:chars], entry[chars:].split()
        value = words[words.index("c") + 1]
        if value.lower() == "none":
            palette[key] = (0, 0, 0, 0)
        elif re.fullmatch(r"#[0-9A-Fa-f]{6}", value):
            palette[key] = tuple(int(value[i:i + 2], 16) for i in (1, 3, 5)) + (255,)
        else:
            raise ValueError("%s: colour %r is neither #RRGGBB nor None" % (path, value))
    pixels = []
    for line in strings[1 + colours:1 + colours + height]:
        if len(line) != width * chars:
            raise ValueError("%s: a row is not %d pixels wide" % (path, width))
        pixels.append([palette[line[i:i + chars]] for i in range(0, len(line), chars)])
    if len(pixels) != height:
        raise ValueError("%s: %d rows instead of %d" % (path, len(pixels), height))
    return width, height, pixels


def scale(pixels, width, height, size):
    if size >= width:
        # Each target pixel takes the source pixel under its centre.
        columns = [(2 * x + 1) * width // (2 * size) for x in range(size)]
        rows = [(2 * y + 1) * height // (2 * size) for y in range(size)]
        return [[pixels[row][column] for column in columns] for row in rows]

    def darkest(block):
        opaque = [pixel for pixel in block if pixel[3]]
        return min(opaque, key=lambda p: p[0] * 299 + p[1] * 587 + p[2] * 114) if opaque else (0, 0, 0, 0)

    def span(index, source):
        return range(index * source // size, (index + 1) * source // size)

    return [[darkest([pixels[row][column] for row in span(y, height) for column in span(x, width)])
             for x in range(size)] for y in range(size)]


def png(pixels):
    height, width = len(pixels), len(pixels[0])

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    raw = b"".join(b"\0" + bytes(channel for pixel in row for channel in pixel) for row in pixels)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


def main(argv):
    if len(argv) != 3:
        sys.exit(__doc__.strip().splitlines()[2])
    width, height, pixels = read_xpm(argv[1])
    for size in SIZES:
        folder = os.path.join(argv[2], str(size))
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, ICON_NAME), "wb") as out:
            out.write(png(scale(pixels, width, height, size)))


if __name__ == "__main__":
    main(sys.argv)
