#!/usr/bin/env python3
"""Writes the player's own icon, resources/icons/player.ico.

Our own drawing: a disc (a blue ring around a small hole) with a white play triangle, on a
transparent ground. The file holds the seven images the player carries, in this order: 48, 32 and
16 pixels at 8 bits per pixel (a fixed 6x6x6 colour cube plus greys, with a transparency mask), one
256-pixel image in PNG form, and 48, 32 and 16 pixels at 32 bits per pixel with alpha. The output
is the same on every run, so the committed file can be checked against this script.
"""
import math
import os
import struct
import zlib


def pixel(x, y, size):
    """RGBA of the drawing at pixel (x, y) of a size x size image, sampled 4 x 4 for smooth edges."""
    total = [0.0, 0.0, 0.0, 0.0]
    for sy in range(4):
        for sx in range(4):
            u = (x + (sx + 0.5) / 4) / size * 2 - 1
            v = (y + (sy + 0.5) / 4) / size * 2 - 1
            r = math.hypot(u, v)
            if r > 0.94 or r < 0.14:
                continue
            # The play triangle: pointing right, centred.
            if -0.30 <= u <= 0.42 and abs(v) <= (0.42 - u) * 0.62:
                colour = (255, 255, 255)
            else:
                shade = 0.55 + 0.45 * (1 - r)
                colour = (int(30 * shade), int(110 * shade + 40), int(220 * shade + 20))
            for i in range(3):
                total[i] += colour[i]
            total[3] += 255
    samples = 16
    alpha = total[3] / samples
    if alpha == 0:
        return (0, 0, 0, 0)
    covered = total[3] / 255
    return (round(total[0] / covered), round(total[1] / covered), round(total[2] / covered), round(alpha))


def image(size):
    return [[pixel(x, y, size) for x in range(size)] for y in range(size)]


def and_mask(rows, size):
    """The 1-bit transparency mask, bottom row first, rows padded to 4 bytes."""
    stride = ((size + 31) // 32) * 4
    out = bytearray()
    for row in reversed(rows):
        line = bytearray(stride)
        for x, (_, _, _, a) in enumerate(row):
            if a < 128:
                line[x // 8] |= 0x80 >> (x % 8)
        out += line
    return bytes(out)


def palette():
    colours = [(r * 51, g * 51, b * 51) for r in range(6) for g in range(6) for b in range(6)]
    colours += [(i * 6, i * 6, i * 6) for i in range(40)]
    return colours


def nearest(colour, colours):
    return min(range(len(colours)), key=lambda i: sum((colour[c] - colours[i][c]) ** 2 for c in range(3)))


def dib8(size):
    rows = image(size)
    colours = palette()
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 8, 0, 0, 0, 0, 256, 0)
    table = b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in colours)
    stride = (size + 3) // 4 * 4
    bits = bytearray()
    for row in reversed(rows):
        line = bytearray(stride)
        for x, (r, g, b, a) in enumerate(row):
            line[x] = nearest((r, g, b), colours) if a >= 128 else 0
        bits += line
    return header + table + bytes(bits) + and_mask(rows, size)


def dib32(size):
    rows = image(size)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    bits = b"".join(struct.pack("<BBBB", b, g, r, a) for row in reversed(rows) for (r, g, b, a) in row)
    return header + bits + and_mask(rows, size)


def png(size):
    rows = image(size)
    raw = b"".join(b"\x00" + bytes(c for p in row for c in p) for row in rows)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    images = [(48, 8, dib8(48)), (32, 8, dib8(32)), (16, 8, dib8(16)), (256, 32, png(256)),
              (48, 32, dib32(48)), (32, 32, dib32(32)), (16, 32, dib32(16))]
    offset = 6 + 16 * len(images)
    directory = b""
    for size, bits, data in images:
        side = 0 if size == 256 else size
        directory += struct.pack("<BBBBHHII", side, side, 0, 0, 1, bits, len(data), offset)
        offset += len(data)
    data = struct.pack("<HHH", 0, 1, len(images)) + directory + b"".join(d for _, _, d in images)
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "icons")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "player.ico"), "wb") as f:
        f.write(data)


if __name__ == "__main__":
    main()
