#!/usr/bin/env python3
"""Prints, as JSON, the version texts an executable carries in its resource block.

An independent reader for the tests: it finds the section ".exeres" through the ELF section
headers, walks the block's entries, and parses every version resource (type 16) as a
VS_VERSIONINFO block: {"<language>": {"<string table>": {"<key>": "<value>"}, "Translation": [...]}}.
"""
import json
import struct
import sys


def section(data, wanted):
    shoff, = struct.unpack_from("<Q", data, 0x28)
    shentsize, shnum, shstrndx = struct.unpack_from("<HHH", data, 0x3A)
    def header(i):
        name, kind, flags, addr, offset, size = struct.unpack_from("<IIQQQQ", data, shoff + i * shentsize)
        return name, offset, size
    _, names_at, _ = header(shstrndx)
    for i in range(shnum):
        name, offset, size = header(i)
        end = data.index(b"\0", names_at + name)
        if data[names_at + name:end] == wanted:
            return data[offset:offset + size]
    raise SystemExit("no section " + wanted.decode())


def entries(block):
    count, = struct.unpack_from("<I", block, 24)
    for i in range(count):
        kind, language, ident, _, name, offset, size = struct.unpack_from("<HHHH16sII", block, 32 + 32 * i)
        yield kind, language, ident, name.rstrip(b"\0").decode(), block[offset:offset + size]


def align(n):
    return (n + 3) & ~3


def node(data, at):
    length, value_length, kind = struct.unpack_from("<HHH", data, at)
    p = at + 6
    key = ""
    while True:
        c, = struct.unpack_from("<H", data, p)
        p += 2
        if c == 0:
            break
        key += chr(c)
    p = at + align(p - at)
    size = value_length * 2 if kind == 1 else value_length
    value = data[p:p + size]
    children = []
    q = at + align(p + size - at)
    while q < at + length:
        child = node(data, q)
        children.append(child)
        q = child["start"] + align(child["length"])
    return {"start": at, "length": length, "key": key, "kind": kind, "value": value, "children": children}


def version_texts(info):
    root = node(info, 0)
    assert root["key"] == "VS_VERSION_INFO", root["key"]
    assert struct.unpack_from("<I", root["value"], 0)[0] == 0xFEEF04BD
    result = {}
    for child in root["children"]:
        if child["key"] == "StringFileInfo":
            for table in child["children"]:
                result[table["key"]] = {s["key"]: s["value"].decode("utf-16-le").rstrip("\0") for s in table["children"]}
        elif child["key"] == "VarFileInfo":
            for var in child["children"]:
                pairs = struct.unpack("<%dH" % (len(var["value"]) // 2), var["value"])
                result[var["key"]] = ["%04X%04X" % (pairs[i], pairs[i + 1]) for i in range(0, len(pairs), 2)]
    return result


def main():
    data = open(sys.argv[1], "rb").read()
    block = section(data, b".exeres")
    out = {}
    for kind, language, ident, name, payload in entries(block):
        if kind == 16:
            out["%04X" % language] = version_texts(payload)
    print(json.dumps(out, indent=1))


if __name__ == "__main__":
    main()
