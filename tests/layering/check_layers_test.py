#!/usr/bin/env python3
"""The layer checker, run on small planted trees: each case plants one include and expects the
checker to pass or to name the file, the line and the layer it reached."""
import os
import subprocess
import sys
import tempfile
import unittest

CHECKER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "check_layers.py")


def plant(root, files):
    for name, text in files.items():
        path = os.path.join(root, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(text)


def run_checker(root):
    result = subprocess.run([sys.executable, CHECKER, root], capture_output=True, text=True)
    return result.returncode, result.stdout


# Every layer with one header, so that includes of existing files resolve as in the real tree.
BASE = {f"{layer}/Base.h": "#pragma once\n" for layer in
        ["modules", "apps", "inspector", "designer", "burner", "player", "project", "objects", "packs", "classlib", "platform"]}
BASE["tests/support/Fake.h"] = "#pragma once\n"

# (case, planted file, its text, the complaint expected on line 2, or None when it is allowed)
CASES = [
    ("downward include", "player/Page.cpp", '#include "project/Base.h"\n', None),
    ("same layer", "objects/Kind.cpp", '#include "objects/Base.h"\n', None),
    ("same folder by bare name", "packs/Show.cpp", '#include "Base.h"\n', None),
    ("system and Qt headers", "platform/Files.cpp", "#include <QWidget>\n#include <vector>\n", None),
    ("programs reach every layer", "apps/Main.cpp", '#include "inspector/Base.h"\n#include "platform/Base.h"\n', None),
    ("inspector over designer", "inspector/Rows.cpp", '#include "designer/Base.h"\n', None),
    ("burner uses classlib", "burner/Image.cpp", '#include "classlib/Base.h"\n', None),
    ("tests include anything", "tests/player/x_test.cpp", '#include "apps/Base.h"\n', None),
    ("benchmarks include anything", "bench/x_bench.cpp", '#include "designer/Base.h"\n', None),
    ("a module implementing an interface of objects", "modules/web/View.cpp", '#include "objects/Base.h"\n', None),
    ("a program reaching into a module", "apps/Main.cpp", '#include "modules/Base.h"\n', "apps includes \"modules/Base.h\" of modules"),
    ("player reaching the designer", "player/Page.cpp", '#include "designer/Base.h"\n', "player includes \"designer/Base.h\" of designer"),
    ("class library reaching objects", "classlib/Forms.h", '#include "objects/Base.h"\n', "classlib includes \"objects/Base.h\" of objects"),
    ("platform reaching the class library", "platform/Files.cpp", '#include "classlib/Base.h"\n', "platform includes \"classlib/Base.h\" of classlib"),
    ("burner reaching the designer", "burner/Image.cpp", '#include "designer/Base.h"\n', "burner includes \"designer/Base.h\" of designer"),
    ("designer reaching the inspector", "designer/Form.cpp", '#include "inspector/Base.h"\n', "designer includes \"inspector/Base.h\" of inspector"),
    ("relative path upward", "player/Page.cpp", '#include "../apps/Base.h"\n', "player includes \"../apps/Base.h\" of apps"),
    ("angle brackets", "objects/Kind.cpp", "#include <project/Base.h>\n", "objects includes \"project/Base.h\" of project"),
    ("spaced directive", "packs/Show.cpp", '#  include   "objects/Base.h"\n', "packs includes \"objects/Base.h\" of objects"),
    ("nested folder", "player/parts/Deep.h", '#include "apps/Base.h"\n', "player includes \"apps/Base.h\" of apps"),
    ("a layer including test code", "classlib/Dialogs.cpp", '#include "tests/support/Fake.h"\n', "classlib includes test code \"tests/support/Fake.h\""),
]


class PlantedTrees(unittest.TestCase):
    def test_cases(self):
        for case, name, text, complaint in CASES:
            with self.subTest(case), tempfile.TemporaryDirectory() as root:
                plant(root, dict(BASE))
                plant(root, {name: "// planted\n" + text})
                code, out = run_checker(root)
                if complaint is None:
                    self.assertEqual((code, out), (0, ""))
                else:
                    self.assertEqual(code, 1, out)
                    self.assertIn(f"{name}:2: {complaint}", out)

    def test_every_broken_include_is_named(self):
        with tempfile.TemporaryDirectory() as root:
            plant(root, dict(BASE))
            plant(root, {"objects/A.cpp": '#include "player/Base.h"\n#include "packs/Base.h"\n#include "apps/Base.h"\n'})
            code, out = run_checker(root)
            self.assertEqual(code, 1)
            self.assertIn("objects/A.cpp:1:", out)
            self.assertNotIn("objects/A.cpp:2:", out)
            self.assertIn("objects/A.cpp:3:", out)

    def test_layers_still_to_come_may_be_missing(self):
        with tempfile.TemporaryDirectory() as root:
            plant(root, {"platform/Files.h": "#pragma once\n", "player/Page.cpp": '#include "platform/Files.h"\n'})
            self.assertEqual(run_checker(root), (0, ""))


if __name__ == "__main__":
    unittest.main()
