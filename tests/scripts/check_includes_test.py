#!/usr/bin/env python3
"""The include check on small trees: what it must name, with file and line, and what it must let pass."""

import os
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(__file__), "..", "..", "scripts", "check_includes.py")

# Headers the cases include; each exists in every tree.
HEADERS = {
    "engine/base/Vec2.h": "struct Vec2 {};\n",
    "engine/backend/Display.h": "// Hides SDL_Window behind its own seam.\nclass Display {};\n",
    "engine/backend/WindowDisplay.h": "struct SDL_Window;\nclass WindowDisplay {};\n",
    "engine/events/Event.h": "class Event {};\n",
    "engine/scene/Node.h": "class Node {};\n",
    "engine/services/Director.h": "class Director {};\n",
    "ui/Popup.h": "class Popup {};\n",
    "editor/Main.h": "class Main {};\n",
    "app/ProjectManage.h": "class ProjectManage {};\n",
    "tests/support/Harness.h": '#include "app/ProjectManage.h"\n',
}

# (file, include, problem expected)
CASES = [
    ("engine/scene/Sprite.h", '"ui/Popup.h"', True),
    ("editor/Main.cpp", '"app/ProjectManage.h"', True),
    ("app/ProjectManage.cpp", '"editor/Main.h"', False),
    ("engine/base/Rect.h", '"engine/scene/Node.h"', True),
    ("engine/scene/Sprite.h", '"engine/services/Director.h"', True),
    ("engine/scene/Sprite.cpp", '"engine/services/Director.h"', False),
    ("engine/services/GLView.h", '"engine/scene/Node.h"', False),
    ("engine/events/Touch.h", '"engine/scene/Node.h"', True),
    ("ui/Label.cpp", "<SDL.h>", True),
    ("engine/backend/Font.cpp", "<SDL_ttf.h>", False),
    ("tests/engine/FontTest.cpp", "<fontconfig/fontconfig.h>", True),
    ("host/main.cpp", '"engine/backend/WindowDisplay.h"', True),
    ("host/main.cpp", '"engine/backend/Display.h"', False),
    ("engine/backend/HeadlessDisplay.cpp", '"engine/backend/WindowDisplay.h"', False),
    ("tests/engine/NodeTest.cpp", '"tests/support/Harness.h"', False),
    ("tests/engine/NodeTest.cpp", '"ui/Popup.h"', True),
    ("tests/editor/MainTest.cpp", '"editor/Main.h"', False),
]


def run_check(files):
    with tempfile.TemporaryDirectory() as root:
        for path, text in {**HEADERS, **files}.items():
            os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(root, path), "w", encoding="utf-8") as f:
                f.write(text)
        result = subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)
        return result.returncode, result.stdout


class IncludeCheckTest(unittest.TestCase):
    def test_each_case_is_named_with_its_file_and_line_or_passes(self):
        for path, include, problem in CASES:
            with self.subTest(path=path, include=include):
                # The include on line 3, after a comment that mentions another include.
                code, output = run_check({path: f'// #include "app/ProjectManage.h"\n\n#include {include}\n'})
                if problem:
                    self.assertEqual(code, 1, output)
                    self.assertIn(f"{path}:3: includes {include[1:-1]}", output)
                else:
                    self.assertEqual(code, 0, output)

    def test_a_clean_tree_passes_and_every_problem_is_listed(self):
        code, output = run_check({})
        self.assertEqual(code, 0, output)
        code, output = run_check({"ui/A.cpp": "#include <SDL.h>\n", "blocks/B.h": '\n#include "editor/Main.h"\n'})
        self.assertEqual(code, 1)
        self.assertEqual(sorted(output.splitlines()), sorted([
            "blocks/B.h:2: includes editor/Main.h: editor/ lies above blocks/ "
            "(engine < robot < ui < blocks < editor < app < host)",
            "ui/A.cpp:1: includes SDL.h: only engine/backend/ knows SDL and fontconfig",
        ]))


if __name__ == "__main__":
    unittest.main()
