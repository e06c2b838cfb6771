#!/usr/bin/env python3
"""Holds the source tree to its layer order: a layer includes only the layers after it.

Usage: check_layers.py [ROOT]   (ROOT defaults to the folder above this script)

Every #include line of every source file in a layer folder is checked. An include names a layer
by its first path component ("player/Page.h"), or by a path relative to the including file
("../designer/Form.h") that lands in a layer folder. Includes of the file's own layer, of the
system and of Qt are free; tests/ and bench/ are above every layer and may include anything, but
no layer includes them. Prints one line per broken include and exits 1 when there is any.
"""
import os
import re
import sys

# Top first: each layer may include only the layers after it. The modules (shared libraries the
# programs open at run time) come above everything: no layer or program includes them.
LAYERS = ["modules", "apps", "inspector", "designer", "burner", "player", "project", "objects", "packs", "classlib", "platform"]
# Folders that hold test code: free to include any layer, never included by one.
TEST_FOLDERS = ["tests", "bench"]
SOURCE_SUFFIXES = (".h", ".hpp", ".c", ".cc", ".cpp", ".inc")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')


def folder_of(path_in_tree):
    """The top folder of a tree-relative path with forward slashes, or None when it has none."""
    parts = path_in_tree.split("/")
    return parts[0] if len(parts) > 1 else None


def included_folder(root, including_file, quote, name):
    """The top folder of the tree that an include line reaches, or None when it reaches none."""
    if name.startswith("/"):
        return None
    candidates = []
    if quote == '"':
        # A quoted name is looked up beside the including file first.
        beside = os.path.normpath(os.path.join(os.path.dirname(including_file), name))
        if os.path.exists(beside) or name.startswith("."):
            candidates.append(beside)
    candidates.append(os.path.normpath(os.path.join(root, name)))
    for candidate in candidates:
        relative = os.path.relpath(candidate, root).replace(os.sep, "/")
        if relative.startswith("../"):
            continue
        folder = folder_of(relative)
        if folder in LAYERS or folder in TEST_FOLDERS:
            return folder
    return None


def violations(root):
    """Every include that breaks the order, as "file:line: message" texts, in file order."""
    found = []
    for layer in LAYERS:
        top = os.path.join(root, layer)
        if not os.path.isdir(top):
            continue  # a layer still to come
        for folder, dirs, files in os.walk(top):
            dirs.sort()
            for file_name in sorted(files):
                if not file_name.endswith(SOURCE_SUFFIXES):
                    continue
                path = os.path.join(folder, file_name)
                shown = os.path.relpath(path, root).replace(os.sep, "/")
                with open(path, encoding="utf-8", errors="replace") as source:
                    for number, line in enumerate(source, 1):
                        match = INCLUDE.match(line)
                        if not match:
                            continue
                        target = included_folder(root, path, match.group(1), match.group(2))
                        if target is None or target == layer:
                            continue
                        if target in TEST_FOLDERS:
                            found.append(f"{shown}:{number}: {layer} includes test code \"{match.group(2)}\"")
                        elif LAYERS.index(target) < LAYERS.index(layer):
                            found.append(f"{shown}:{number}: {layer} includes \"{match.group(2)}\" of {target}, "
                                         f"a layer above it")
    return found


def main(argv):
    root = os.path.abspath(argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
    found = violations(root)
    for line in found:
        print(line)
    if found:
        print(f"{len(found)} include(s) break the layer order: " + " -> ".join(LAYERS))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
