#!/usr/bin/env python3
"""Writes the programs' button glyphs B1.bmp .. B6.bmp into resources/bitmaps/.

Our own 16 x 16 drawings for the slide show's and the media player's speed buttons: B1 play, B2
first, B3 previous, B4 next, B5 last, B6 full screen. 24-bit Windows bitmaps, bottom row first.
The bottom-left pixel is the background colour, which the buttons leave out when they draw a glyph.
The output is the same on every run, so the committed files can be checked against this script.
"""
import os
import struct

SIZE = 16
BACK = (0, 128, 128)  # the transparent colour: never used by a drawing
INK = (0, 0, 0)


def right_triangle(x0, width):
    """A triangle pointing right whose flat side stands at column x0."""
    cells = set()
    for i in range(width):
        half = width - 1 - i
        for y in range(8 - half - 1, 8 + half + 1):
            if 2 <= y <= 13:
                cells.add((x0 + i, y))
    return cells


def left_triangle(x0, width):
    """A triangle pointing left whose flat side stands at column x0 + width - 1."""
    return {(x0 + width - 1 - (x - x0), y) for (x, y) in right_triangle(x0, width)}


def bar(x):
    return {(x, y) for y in range(3, 13)} | {(x + 1, y) for y in range(3, 13)}


def frame():
    cells = set()
    for i in range(2, 14):
        cells |= {(i, 2), (i, 13), (2, i), (13, i)}
    # arrows into the four corners
    for d in range(4):
        cells |= {(3 + d, 3 + d), (12 - d, 3 + d), (3 + d, 12 - d), (12 - d, 12 - d)}
    cells |= {(4, 3), (3, 4), (11, 3), (12, 4), (3, 11), (4, 12), (12, 11), (11, 12)}
    return cells


GLYPHS = {
    "B1": right_triangle(5, 6),
    "B2": bar(3) | left_triangle(6, 6),
    "B3": left_triangle(2, 6) | left_triangle(8, 6),
    "B4": right_triangle(2, 6) | right_triangle(8, 6),
    "B5": right_triangle(4, 6) | bar(11),
    "B6": frame(),
}


def bitmap(cells):
    row_bytes = SIZE * 3  # 48, already a multiple of 4
    pixels = bytearray()
    for y in range(SIZE - 1, -1, -1):  # bottom row first
        for x in range(SIZE):
            r, g, b = INK if (x, y) in cells else BACK
            pixels += bytes((b, g, r))
    info = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE, 1, 24, 0, row_bytes * SIZE, 2835, 2835, 0, 0)
    offset = 14 + len(info)
    header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    return header + info + bytes(pixels)


def main():
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "bitmaps")
    os.makedirs(folder, exist_ok=True)
    for name, cells in GLYPHS.items():
        with open(os.path.join(folder, name + ".bmp"), "wb") as out:
            out.write(bitmap(cells))


if __name__ == "__main__":
    main()
