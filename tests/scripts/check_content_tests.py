#!/usr/bin/env python3
"""The content check on small planted trees: names in code are found (plain paths and the localised
texture lookup's), matched without regard to case, comments and optional files are left out, and every
missing file is listed with the line that names it."""
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "check-content")

SOURCES = {
    "game/title.cpp": 'void A()\n{\n    LoadLocalizedTexture(m_texture, "titleBG.tex");\n'
                      '    Load("xml/FruitList.xml");\n    Load("sound/%s.ogg");\n}\n',
    "engine/ui/debugger.cpp": '// "textures/only/in/a/comment.tex"\nconst char* k = "xml/componentdebuggersettings.xml";\n'
                              '/* "models/in/a/block.binmodel"\n */\nconst char* j = "Music/Music-menu.ogg";\n',
    "game/blade.h": 'inline constexpr const char* kBladeTexture = "effects/blade.tex";\n',
    "tests/game/ignored.cpp": 'const char* t = "textures/test/only.tex";\n',
}
DATA = ["textures/effects/blade.tex", "textures/titlebg.tex", "xml/fruitlist.xml", "Music/Music-menu.ogg"]


def plant(root, sources, data):
    for rel, text in sources.items():
        path = os.path.join(root, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as handle:
            handle.write(text)
    folder = os.path.join(root, "build")
    os.makedirs(folder, exist_ok=True)
    for rel in data:
        path = os.path.join(folder, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        open(path, "w").close()
    return folder


def run(root, folder):
    result = subprocess.run([sys.executable, SCRIPT, "--root", root, "--data", folder], capture_output=True, text=True)
    return result.returncode, result.stdout + result.stderr


class CheckContentTests(unittest.TestCase):
    def test_a_complete_tree_passes_whatever_the_case_of_its_files(self):
        with tempfile.TemporaryDirectory() as root:
            code, output = run(root, plant(root, SOURCES, DATA))
            self.assertEqual(code, 0, output)

    def test_every_missing_file_is_listed_with_the_lines_that_name_it(self):
        sources = dict(SOURCES)
        sources["game/more.cpp"] = 'const char* a = "textures/hud/gone.tex";\nconst char* b = "models/fruit/x.binmodel";\n'
        with tempfile.TemporaryDirectory() as root:
            code, output = run(root, plant(root, sources, DATA[:1] + DATA[2:]))
            self.assertEqual(code, 1, output)
            self.assertIn("missing textures/titleBG.tex (named at game/title.cpp:3)", output)
            self.assertIn("missing textures/hud/gone.tex (named at game/more.cpp:1)", output)
            self.assertIn("missing models/fruit/x.binmodel (named at game/more.cpp:2)", output)
            self.assertNotIn("comment", output)
            self.assertNotIn("block", output)
            self.assertNotIn("componentdebuggersettings", output)
            self.assertNotIn("test/only", output)
            self.assertIn("3 data files", output)

    def test_no_data_folder_is_an_error_not_a_pass(self):
        with tempfile.TemporaryDirectory() as root:
            code, output = run(root, os.path.join(root, "nowhere"))
            self.assertEqual(code, 2, output)


if __name__ == "__main__":
    unittest.main()
