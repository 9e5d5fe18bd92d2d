#!/usr/bin/env python3
"""The layout check on small source trees: a clean tree passes, and each rule, broken once, fails with the
file and line of the break."""
import importlib.machinery
import importlib.util
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "check-layout")

# A tree that keeps every rule: the core, an area above it, a linux backend, a GL class, the game, a tool.
CLEAN_TREE = {
    "engine/types/asciistring.h": '#include "engine/debug/debugreport.h"\n',
    "engine/debug/debugreport.h": '#include "engine/types/basictypes.h"\n',
    "engine/types/basictypes.h": "// Sizes. SDL_ and EGL in a comment are words, not calls: glClear(...)\n",
    "engine/file/file.h": '#include "engine/types/asciistring.h"\nconst char* kText = "SDL_Init glClear(";\n',
    "engine/file/hostfolders.h": "bool MakeFolder(const char* path);\n",
    "engine/file/linux/hostfolders.cpp": '#include "engine/file/hostfolders.h"\n#include <SDL.h>\nvoid F() { SDL_Init(0); }\n',
    "engine/display/gles2shadermanager.cpp": '#include "engine/file/file.h"\nvoid G() { glUseProgram(0); }\n',
    "engine/texture/opengles2/texture2d_gles2.cpp": '#include "engine/display/gles2shadermanager.h"\nvoid H() { glBindTexture(0, 0); }\n',
    "engine/texture/opengl/apihelper_opengl.cpp": '#include "engine/file/file.h"\nvoid E() { glGetString(0); }\n',
    "game/main.cpp": '#include "engine/file/file.h"\n#include "game/gametask/gametask.h"\nint main() {}\n',
    "game/gametask/gametask.h": '#include "game/entities/fruit.h"\n#include "engine/userinterface/userinterfacemanager.h"\n',
    "game/entities/fruit.h": '#include "engine/file/file.h"\n',
    "engine/userinterface/userinterfacemanager.h": '#include "engine/file/file.h"\n',
    "engine/userinterface/userinterfacemanager_components.cpp":
        '#include "engine/userinterface/userinterfacemanager.h"\n#include "engine/userinterface/components/componentbutton.h"\n',
    "engine/userinterface/components/componentbutton.h": '#include "engine/userinterface/userinterfacemanager.h"\n',
    "tools/xml2bxml/main.cpp": '#include "engine/file/file.h"\nint main() {}\n',
    "tests/engine/file/linuxuse_tests.cpp": '#include "engine/file/linux/hostfolders.h"\nvoid T() { glFinish(); SDL_Quit(); }\n',
}

# Game folders that talk upwards only through calls the upper folder installs: (lower, upper).
HOOKED_PAIRS = [
    ("game/core", "game/gametask"),
    ("game/core", "game/powerups"),
    ("game/save", "game/items"),
    ("game/save", "game/challengemode"),
    ("game/save", "game/controls"),
    ("game/entities", "game/challengemode"),
    ("game/entities", "game/wavemanager"),
    ("game/powerups", "game/controls"),
]


def write_tree(root, files):
    for rel, text in files.items():
        path = os.path.join(root, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(text)


def run_check(files, *flags):
    with tempfile.TemporaryDirectory() as root:
        write_tree(root, files)
        result = subprocess.run([sys.executable, SCRIPT, *flags, root], capture_output=True, text=True)
        return result.returncode, result.stdout


def load_check_module():
    loader = importlib.machinery.SourceFileLoader("check_layout", SCRIPT)
    spec = importlib.util.spec_from_loader("check_layout", loader)
    module = importlib.util.module_from_spec(spec)
    loader.exec_module(module)
    return module


class CheckLayout(unittest.TestCase):
    def test_a_tree_that_keeps_the_rules_passes(self):
        code, out = run_check(CLEAN_TREE)
        self.assertEqual(code, 0, out)
        self.assertIn("the layout rules hold", out)

    def test_each_broken_rule_fails_with_its_file_and_line(self):
        cases = [
            ("engine includes game", "engine/file/file.h", 'int a;\n#include "game/gamefactory.h"\n',
             "engine/file/file.h:2: the engine includes a game header"),
            ("SDL outside linux", "engine/display/window.cpp", "void W()\n{\n    SDL_ShowWindow(0);\n}\n",
             "engine/display/window.cpp:3: platform code (SDL_ShowWindow) outside a linux/ folder"),
            ("SDL header outside linux", "game/main.cpp", "#include <SDL2/SDL.h>\nint main() {}\n",
             "game/main.cpp:1: platform code (<SDL2/SDL.h>) outside a linux/ folder"),
            ("EGL outside linux", "engine/display/context.cpp", "int x;\nEGLDisplay d = eglGetDisplay(0);\n",
             "engine/display/context.cpp:2: platform code (EGLDisplay) outside a linux/ folder"),
            ("GL call outside the GL classes", "engine/basicgraphics/simple2dsystem_flush.cpp",
             "void F()\n{\n    glDrawArrays(0, 0, 4);\n}\n",
             "engine/basicgraphics/simple2dsystem_flush.cpp:3: GL call (glDrawArrays) outside the GL classes' files"),
            ("GL call in an opengl folder of another area", "engine/mesh/opengl/buffer.cpp",
             "void B()\n{\n    glGenBuffers(1, 0);\n}\n",
             "engine/mesh/opengl/buffer.cpp:3: GL call (glGenBuffers) outside the GL classes' files"),
            ("tool includes game", "tools/xml2bxml/main.cpp", '#include "engine/file/file.h"\n#include "game/gamefactory.h"\n',
             "tools/xml2bxml/main.cpp:2: a tool includes a game header"),
            ("UI core includes the UI library", "engine/userinterface/userinterfacemanager_draw.cpp",
             '#include "engine/userinterface/userinterfacemanager.h"\n#include "engine/userinterface/components/componentbuttonradio.h"\n',
             "engine/userinterface/userinterfacemanager_draw.cpp:2: the UI core includes the UI component library"),
            ("UI callbacks include the UI library", "engine/userinterface/callback/uicallback_show.cpp",
             '\n#include "engine/userinterface/components/componentbutton.h"\n',
             "engine/userinterface/callback/uicallback_show.cpp:2: the UI core includes the UI component library"),
            ("linux header outside linux", "engine/file/filesystemmanager.cpp",
             '#include "engine/file/file.h"\n#include "engine/file/linux/hostfilesystem.h"\n',
             "engine/file/filesystemmanager.cpp:2: only files in a linux/ folder include linux/ headers"),
        ]
        for name, rel, text, expected in cases:
            with self.subTest(name):
                files = dict(CLEAN_TREE)
                files[rel] = text
                code, out = run_check(files)
                self.assertEqual(code, 1, out)
                self.assertIn(expected, out)

    def test_an_include_cycle_between_areas_names_every_step(self):
        files = dict(CLEAN_TREE)
        # The core reaching up into the input area, which uses the display, which uses files (the core below).
        files["engine/debug/debugreport.cpp"] = '#include "engine/debug/debugreport.h"\n#include "engine/input/inputmanager.h"\n'
        files["engine/input/inputmanager.h"] = '#include "engine/display/gles2shadermanager.h"\n'
        code, out = run_check(files)
        self.assertEqual(code, 1, out)
        self.assertIn("include cycle between area folders", out)
        self.assertIn("engine/debug/debugreport.cpp:2", out)
        self.assertIn("engine/input/inputmanager.h:1", out)
        self.assertIn("engine/display/gles2shadermanager.cpp:1", out)

    def test_the_core_folders_may_use_each_other(self):
        files = dict(CLEAN_TREE)
        files["engine/debug/debugreport.cpp"] = '#include "engine/memory/stacktracer.h"\n'
        files["engine/memory/stacktracer.h"] = '#include "engine/debug/debugreport.h"\n'
        code, out = run_check(files)
        self.assertEqual(code, 0, out)

    def test_a_game_folder_that_includes_one_above_it_fails_with_its_file_and_line(self):
        # Every step of the order, planted once: the folder just below includes the one just above; then the
        # folders whose lower one reaches the upper one through the calls the upper one installs.
        module = load_check_module()
        steps = list(zip(module.GAME_ORDER, module.GAME_ORDER[1:])) + HOOKED_PAIRS
        for lower, upper in steps:
            with self.subTest(lower + " -> " + upper):
                files = dict(CLEAN_TREE)
                below = (lower + "/low.h") if lower != "game" else "game/low.h"
                above = (upper + "/high.h") if upper != "game" else "game/high.h"
                files[below] = '#include "engine/file/file.h"\n#include "%s"\n' % above
                files[above] = '#include "engine/file/file.h"\n'
                with tempfile.TemporaryDirectory() as root:
                    write_tree(root, files)
                    problems = module.check(root)
                self.assertEqual(len(problems), 1, problems)
                self.assertIn("%s:2: %s includes %s (%s), which comes after it" % (below, lower, upper, above),
                              problems[0])

    def test_a_game_folder_outside_the_order_fails(self):
        files = dict(CLEAN_TREE)
        files["game/newfolder/thing.h"] = '#include "game/entities/fruit.h"\n'
        code, out = run_check(files)
        self.assertEqual(code, 1, out)
        self.assertIn("game/newfolder: a game folder that is not in the game's folder order", out)

    def test_the_graph_flag_prints_the_edges_between_areas(self):
        code, out = run_check(CLEAN_TREE, "--graph")
        self.assertEqual(code, 0, out)
        self.assertIn("  game -> game/gametask\n", out)
        self.assertIn("  game/gametask -> engine/userinterface\n", out)
        self.assertIn("  engine/file -> engine/{containers,debug,memory,threading,types}\n", out)
        self.assertIn("no cycle", out)
        self.assertIn("The game's folders, from the floor up:\n   1 game/core\n", out)


if __name__ == "__main__":
    unittest.main()
