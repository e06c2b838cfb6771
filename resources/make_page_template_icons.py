#!/usr/bin/env python3
"""Draws the 128 x 128 icons of the page templates the designer ships.

usage: make_page_template_icons.py SOURCE DEST

SOURCE holds the page template groups as text (one folder per group, one file per template), DEST
is the designer's "Option/Pages" folder: every template gets DEST/<group>/ICONS/<item>, a Windows
bitmap of 128 x 128 pixels. The drawing is our own sketch of the page from its text: the page's
back colour (or its top-to-bottom blend into the gradient colour), buttons as button-face boxes
and labels as bars of their text colour, fitted into the icon on white the way the designer fits
a page (scaled to the box keeping its proportions, halves rounded to even, centred) inside a
one-pixel frame in the button-face colour. The same text always gives the same icon.
"""
import os
import re
import struct
import sys

BOX = 128
WHITE = (255, 255, 255)
BUTTON_FACE = (212, 208, 200)
BUTTON_EDGE = (128, 128, 128)
NAMED = {
    "clBlack": (0, 0, 0), "clWhite": (255, 255, 255), "clNavy": (0, 0, 128), "clBlue": (0, 0, 255),
    "clRed": (255, 0, 0), "clLime": (0, 255, 0), "clGray": (128, 128, 128), "clSilver": (192, 192, 192),
    "clWindowText": (0, 0, 0), "clBtnFace": BUTTON_FACE, "clWindow": (255, 255, 255),
}
BLENDS = {"TopBottom": False, "MiddleTopBottom": True}  # vertical blends; True: mirrored at the middle


def colour(text, default=WHITE):
    """RGB of a colour text: a name, "$00BBGGRR" or a decimal number."""
    text = text.strip()
    if text in NAMED:
        return NAMED[text]
    try:
        value = int(text[1:], 16) if text.startswith("$") else int(text)
    except ValueError:
        return default
    return (value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF)


def parse(text):
    """The page block's keys and the objects (class, properties) of a template's text."""
    lines = re.split(r"\r\n|\n|\r", text)
    keys, objects, current = {}, [], None
    in_block = False
    for line in lines:
        if line == "\xaa\x55":
            in_block = True
        elif line == "\x55\xaa":
            in_block = False
        elif in_block and "=" in line:
            key, value = line.split("=", 1)
            keys[key.strip()] = value.strip()
        elif line.startswith("object"):
            current = {"class": line.split(":", 1)[1].strip() if ":" in line else ""}
            objects.append(current)
        elif line.startswith("end"):
            current = None
        elif current is not None and "=" in line:
            key, value = line.split("=", 1)
            current[key.strip()] = value.strip()
    return keys, objects


def number(props, key, default=0):
    try:
        return int(props.get(key, default))
    except ValueError:
        return default


def draw_page(keys, objects):
    """The page as rows of RGB pixels at its own size."""
    w, h = max(1, number(keys, "Width", 1)), max(1, number(keys, "Height", 1))
    back, blend = colour(keys.get("BackColor", "")), colour(keys.get("GradualColor", ""))
    style = keys.get("GradualStyle", "")
    rows = []
    for y in range(h):
        if style in BLENDS:
            t = y / max(1, h - 1)
            if BLENDS[style]:
                t = 1 - abs(2 * t - 1)
            row_colour = tuple(round(a + (b - a) * t) for a, b in zip(back, blend))
        else:
            row_colour = back
        rows.append([row_colour] * w)

    def fill(x0, y0, x1, y1, rgb):
        for y in range(max(0, y0), min(h, y1)):
            for x in range(max(0, x0), min(w, x1)):
                rows[y][x] = rgb

    for obj in objects:
        left, top = number(obj, "Left"), number(obj, "Top")
        width, height = number(obj, "Width"), number(obj, "Height")
        if obj["class"] == "TMButton":
            fill(left, top, left + width, top + height, BUTTON_EDGE)
            fill(left + 1, top + 1, left + width - 1, top + height - 1, BUTTON_FACE)
            fill(left + width // 4, top + height // 2 - 1, left + width * 3 // 4, top + height // 2 + 1, (0, 0, 0))
        elif obj["class"] == "TMLabel":
            caption = obj.get("Caption", "").strip("'")
            size = abs(number(obj, "FontOut.Height", -11))
            length = min(width, round(len(caption) * size * 0.55))
            bar = max(2, size // 2)
            middle = top + min(height, size + 4) // 2
            fill(left, middle - bar // 2, left + length, middle - bar // 2 + bar, colour(obj.get("FontOut.Color", ""), (0, 0, 0)))
    return rows


def fitted(size):
    """The place of a picture of that size in the box: kept when it fits, else scaled to the box."""
    w, h = size
    if w > BOX or h > BOX:
        ratio = w / h
        if w / BOX > h / BOX:
            w, h = BOX, round(BOX / ratio)
        else:
            w, h = round(BOX * ratio), BOX
    return round((BOX - w) / 2), round((BOX - h) / 2), w, h


def icon(rows):
    """The 128 x 128 icon: white, the page fitted and centred, a one-pixel button-face frame."""
    ph, pw = len(rows), len(rows[0])
    x0, y0, w, h = fitted((pw, ph))
    pixels = [[WHITE] * BOX for _ in range(BOX)]
    for y in range(h):
        for x in range(w):
            pixels[y0 + y][x0 + x] = rows[y * ph // h][x * pw // w]
    for i in range(BOX):
        pixels[0][i] = pixels[BOX - 1][i] = pixels[i][0] = pixels[i][BOX - 1] = BUTTON_FACE
    return pixels


def bitmap(pixels):
    """A 24-bit Windows bitmap file, rows bottom-up in BGR order."""
    body = b"".join(bytes(c for rgb in row for c in (rgb[2], rgb[1], rgb[0])) for row in reversed(pixels))
    header = struct.pack("<IiiHHIIiiII", 40, BOX, BOX, 1, 24, 0, len(body), 2835, 2835, 0, 0)
    return b"BM" + struct.pack("<IHHI", 14 + len(header) + len(body), 0, 0, 14 + len(header)) + header + body


def main(source, dest):
    for group in sorted(os.listdir(source)):
        folder = os.path.join(source, group)
        if not os.path.isdir(folder):
            continue
        for item in sorted(os.listdir(folder)):
            path = os.path.join(folder, item)
            if not os.path.isfile(path):
                continue
            with open(path, "rb") as f:
                keys, objects = parse(f.read().decode("latin-1"))
            icons = os.path.join(dest, group, "ICONS")
            os.makedirs(icons, exist_ok=True)
            with open(os.path.join(icons, item), "wb") as f:
                f.write(bitmap(icon(draw_page(keys, objects))))


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
