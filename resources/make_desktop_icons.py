#!/usr/bin/env python3
"""Writes the designer's icon as the PNG files a desktop's menu shows.

usage: make_desktop_icons.py ICON DEST

ICON is the programs' own icon file (resources/icons/player.ico), DEST a folder: every image of
32 bits per pixel becomes DEST/<size>x<size>.png, and the image stored in PNG form is written as
it is. Images of fewer bits per pixel are the same drawings for old screens and are left out.
"""
import os
import struct
import sys
import zlib


def png(width, height, rows):
    """A PNG file of RGBA rows, top row first."""
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))
    raw = b"".join(b"\0" + row for row in rows)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def dib_rows(image):
    """The RGBA rows, top first, of a 32-bit DIB as icons store it: bottom row first, BGRA."""
    header_size, width, double_height, _planes, bits = struct.unpack_from("<IiiHH", image, 0)
    height = double_height // 2  # the height counts the transparency mask too
    if bits != 32 or width <= 0 or height <= 0:
        raise ValueError("not a 32-bit image")
    stride = width * 4
    if header_size + stride * height > len(image):
        raise ValueError("image data cut short")
    rows = []
    for y in range(height - 1, -1, -1):
        start = header_size + y * stride
        row = bytearray(image[start:start + stride])
        row[0::4], row[2::4] = row[2::4], row[0::4]
        rows.append(bytes(row))
    return width, height, rows


def main(icon_path, dest):
    with open(icon_path, "rb") as f:
        data = f.read()
    _reserved, kind, count = struct.unpack_from("<HHH", data, 0)
    if kind != 1:
        sys.exit(f"{icon_path}: not an icon file")
    os.makedirs(dest, exist_ok=True)
    for i in range(count):
        _w, _h, _colours, _res, _planes, bits, size, offset = struct.unpack_from("<BBBBHHII", data, 6 + 16 * i)
        image = data[offset:offset + size]
        if len(image) != size:
            sys.exit(f"{icon_path}: image {i} lies past the end of the file")
        if image.startswith(b"\x89PNG"):
            width, height = struct.unpack_from(">II", image, 16)
            out = image
        elif bits == 32:
            width, height, rows = dib_rows(image)
            out = png(width, height, rows)
        else:
            continue
        with open(os.path.join(dest, f"{width}x{height}.png"), "wb") as f:
            f.write(out)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__.strip().splitlines()[2])
    main(sys.argv[1], sys.argv[2])
