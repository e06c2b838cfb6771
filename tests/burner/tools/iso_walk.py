#!/usr/bin/env python3
"""An independent reader of ISO 9660 images with Joliet, written from the standard's record
layouts alone. It walks both trees and checks the rules every reader relies on:
  - each directory record is at least 33 bytes plus its identifier and never crosses a sector;
  - ISO names are unique within a directory; so are Joliet names;
  - the L and M path tables of a tree hold the same records (little- and big-endian);
  - parent numbers never fall along a path table;
  - both-endian fields agree; files lie inside the volume.
Prints one line per problem to stderr and exits 1 when there is any. With --list it prints every
file of the Joliet tree (or the ISO tree when there is none) as "path<TAB>size<TAB>lba"; with
--extract DIR it writes the files' bytes there.
"""
import os
import struct
import sys

SECTOR = 2048


class Walker:
    def __init__(self, path):
        with open(path, 'rb') as f:
            self.data = f.read()
        self.problems = []

    def sector(self, n, count=1):
        return self.data[n * SECTOR:(n + count) * SECTOR]

    def problem(self, text):
        self.problems.append(text)

    def both32(self, b, at, what):
        le = struct.unpack_from('<I', b, at)[0]
        be = struct.unpack_from('>I', b, at + 4)[0]
        if le != be:
            self.problem('%s: both-endian halves differ (%d, %d)' % (what, le, be))
        return le

    def descriptors(self):
        found = {}
        n = 16
        while (n + 1) * SECTOR <= len(self.data):
            d = self.sector(n)
            if d[1:6] != b'CD001':
                self.problem('sector %d: no descriptor' % n)
                break
            kind = d[0]
            if kind == 255:
                break
            if kind == 2 and d[88:91] in (b'%/@', b'%/C', b'%/E'):
                found['joliet'] = d
            elif kind == 1:
                found['primary'] = d
                if any(d[88:120]):
                    self.problem('primary descriptor: bytes 88-119 are not zero')
            elif kind == 0:
                found['boot'] = d
            n += 1
        return found

    def path_table(self, desc, joliet, what):
        size = self.both32(desc, 132, what + ' path table size')
        l_at = struct.unpack_from('<I', desc, 140)[0]
        m_at = struct.unpack_from('>I', desc, 148)[0]
        tables = []
        for at, fmt in ((l_at, '<'), (m_at, '>')):
            raw = self.data[at * SECTOR:at * SECTOR + size]
            recs, i = [], 0
            while i < len(raw):
                n = raw[i]
                if n == 0:
                    self.problem('%s path table: empty identifier at %d' % (what, i))
                    break
                extent, parent = struct.unpack_from(fmt + 'IH', raw, i + 2)
                ident = raw[i + 8:i + 8 + n]
                recs.append((ident, extent, parent))
                i += 8 + n + (n % 2)
            tables.append(recs)
        if tables[0] != tables[1]:
            self.problem('%s: L and M path tables differ' % what)
        recs = tables[0]
        for k in range(1, len(recs)):
            if recs[k][2] < recs[k - 1][2]:
                self.problem('%s path table: parent number falls at record %d' % (what, k + 1))
            if recs[k][2] > k:
                self.problem('%s path table: record %d names a later parent' % (what, k + 1))
        return recs

    def name_of(self, ident, joliet):
        if joliet:
            if len(ident) % 2:
                self.problem('odd Joliet identifier length')
            return ident.decode('utf-16-be', errors='replace')
        return ident.decode('latin-1')

    def walk(self, desc, joliet):
        what = 'Joliet' if joliet else 'ISO'
        volume = self.both32(desc, 80, what + ' volume size')
        root = desc[156:190]
        if root[0] != 34:
            self.problem('%s root record length %d' % (what, root[0]))
        files = []
        seen_dirs = set()
        stack = [('', self.both32(root, 2, 'root extent'), self.both32(root, 10, 'root size'))]
        while stack:
            path, extent, size = stack.pop()
            if extent in seen_dirs:
                self.problem('%s: directory at %d reached twice' % (what, extent))
                continue
            seen_dirs.add(extent)
            if size % SECTOR or size == 0:
                self.problem('%s %s: directory size %d not whole sectors' % (what, path or '/', size))
            names = set()
            raw = self.data[extent * SECTOR:extent * SECTOR + size]
            index = 0
            for s in range(0, len(raw), SECTOR):
                sec = raw[s:s + SECTOR]
                i = 0
                while i < len(sec):
                    length = sec[i]
                    if length == 0:
                        break
                    if i + length > SECTOR:
                        self.problem('%s %s: a record crosses a sector' % (what, path or '/'))
                        break
                    rec = sec[i:i + length]
                    idlen = rec[32]
                    if length < 33 + idlen:
                        self.problem('%s %s: record of %d bytes for a %d-byte name' % (what, path or '/', length, idlen))
                        break
                    ident = rec[33:33 + idlen]
                    child_extent = self.both32(rec, 2, 'extent')
                    child_size = self.both32(rec, 10, 'size')
                    flags = rec[25]
                    i += length
                    index += 1
                    if index <= 2:
                        if ident != bytes([index - 1]):
                            self.problem('%s %s: record %d is not "." or ".."' % (what, path or '/', index))
                        continue
                    name = self.name_of(ident, joliet)
                    key = name if joliet else name.upper()
                    if key in names:
                        self.problem('%s %s: name %r repeats' % (what, path or '/', name))
                    names.add(key)
                    if flags & 2:
                        stack.append((path + '/' + name, child_extent, child_size))
                    else:
                        base = name[:-2] if name.endswith(';1') else name
                        if base.endswith('.'):
                            base = base[:-1]
                        if child_size and child_extent + (child_size + SECTOR - 1) // SECTOR > volume:
                            self.problem('%s %s/%s: data past the volume end' % (what, path, base))
                        files.append((path + '/' + base, child_size, child_extent))
        return files


def main():
    args = sys.argv[1:]
    listing = '--list' in args
    extract = None
    if '--extract' in args:
        extract = args[args.index('--extract') + 1]
        args.remove('--extract')
        args.remove(extract)
    args = [a for a in args if a != '--list']
    w = Walker(args[0])
    found = w.descriptors()
    if 'primary' not in found:
        w.problem('no primary volume descriptor')
    else:
        iso_files = w.walk(found['primary'], False)
        w.path_table(found['primary'], False, 'ISO')
        files = iso_files
        if 'joliet' in found:
            files = w.walk(found['joliet'], True)
            w.path_table(found['joliet'], True, 'Joliet')
            if len(files) != len(iso_files):
                w.problem('the trees hold %d and %d files' % (len(files), len(iso_files)))
        if listing:
            for p, size, lba in sorted(files):
                sys.stdout.write('%s\t%d\t%d\n' % (p, size, lba))
        if extract:
            for p, size, lba in files:
                target = os.path.join(extract, p.lstrip('/'))
                os.makedirs(os.path.dirname(target), exist_ok=True)
                with open(target, 'wb') as f:
                    f.write(w.data[lba * SECTOR:lba * SECTOR + size])
    for p in w.problems:
        sys.stderr.write(p + '\n')
    sys.exit(1 if w.problems else 0)


if __name__ == '__main__':
    main()
