#!/usr/bin/env python3
"""Reads every #include of the C++ tree and fails, naming file and line, on one that runs against the layers.

The layers, lowest first:
- the system: engine < robot < ui < blocks < editor < app < host. A file may include its own folder and the ones
  below it. The editor's way home to the project list is no exception: the app shell hands the editor a factory
  for that scene, so no editor file includes app/.
- inside engine/ (engine/README.md): base < backend < core < widgets, where core is events, actions, scene and
  services. Core headers stay one-way as well (events < actions and scene < services); core .cpp files may include
  any core header, which is where its calls back live.
- tests/<area>/ sits on its area; tests/support/ (the harness every area's tests may include) on app; bench/ and
  fuzz/ on top.
Only engine/backend/ includes SDL, SDL_image, SDL_mixer, SDL_ttf or fontconfig, and no backend header that a file
outside the backend includes names one of their types.

Usage: check_includes.py [REPO_ROOT]; exits 1 when something is against the rules.
"""

import os
import re
import sys

SYSTEM_ORDER = ["engine", "robot", "ui", "blocks", "editor", "app", "host"]
TOP = len(SYSTEM_ORDER)
ENGINE_ORDER = {"base": 0, "backend": 1, "events": 2, "actions": 2, "scene": 2, "services": 2, "widgets": 3}
CORE_HEADER_ORDER = {"events": 0, "actions": 1, "scene": 1, "services": 2}
SCANNED = SYSTEM_ORDER + ["tests", "bench", "fuzz"]
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc")
PLATFORM_HEADER = re.compile(r"^(SDL2?/|SDL[_.]|SDL$|fontconfig/)")
PLATFORM_NAME = re.compile(r"\b(SDL_\w+|TTF_\w+|Mix_\w+|IMG_\w+|Fc[A-Z]\w*)")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def strip_comments(text):
    """The text with comments and string literals blanked, line breaks kept (so line numbers stay)."""
    pattern = re.compile(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"', re.S)
    return pattern.sub(lambda m: re.sub(r"[^\n]", " ", m.group(0)), text)


def system_level(path):
    """The place of a repo path among the system's layers, or None for a file outside them."""
    parts = path.split("/")
    if parts[0] in SYSTEM_ORDER:
        return SYSTEM_ORDER.index(parts[0])
    if parts[0] == "tests" and len(parts) > 2:
        if parts[1] in SYSTEM_ORDER:
            return SYSTEM_ORDER.index(parts[1])
        if parts[1] == "support":
            return SYSTEM_ORDER.index("app")
        return TOP
    if parts[0] in ("bench", "fuzz"):
        return TOP
    return None


def engine_folder(path):
    parts = path.split("/")
    return parts[1] if len(parts) > 2 and parts[0] == "engine" else None


def is_header(path):
    return path.endswith((".h", ".hpp"))


class Checker:
    def __init__(self, root):
        self.root = root
        self.problems = []
        self._platform_names = {}

    def report(self, path, line, message):
        self.problems.append(f"{path}:{line}: {message}")

    def names_platform_type(self, header):
        """(line, name) of the first SDL or fontconfig type a repo header names in its code, or None."""
        if header not in self._platform_names:
            found = None
            try:
                with open(os.path.join(self.root, header), encoding="utf-8") as f:
                    code = strip_comments(f.read())
            except OSError:
                code = ""
            for number, text in enumerate(code.splitlines(), 1):
                match = PLATFORM_NAME.search(text)
                if match:
                    found = (number, match.group(1))
                    break
            self._platform_names[header] = found
        return self._platform_names[header]

    def check_include(self, path, line, target, quoted):
        in_backend = path.startswith("engine/backend/")
        if PLATFORM_HEADER.match(target):
            if not in_backend:
                self.report(path, line, f"includes {target}: only engine/backend/ knows SDL and fontconfig")
            return
        if not quoted or not os.path.isfile(os.path.join(self.root, target)):
            return
        here, there = system_level(path), system_level(target)
        if path.startswith("tests/") and target.startswith("tests/support/"):
            there = None  # the harness serves every area's tests
        if here is not None and there is not None and there > here:
            self.report(path, line, f"includes {target}: {target.split('/')[0]}/ lies above "
                        f"{'/'.join(path.split('/')[:2 if path.startswith('tests/') else 1])}/ "
                        f"({' < '.join(SYSTEM_ORDER)})")
            return
        self.check_engine_layers(path, line, target)
        if target.startswith("engine/backend/") and not in_backend:
            named = self.names_platform_type(target)
            if named:
                self.report(path, line, f"includes {target}, which names {named[1]} (line {named[0]}): "
                            "outside engine/backend/ no header may name an SDL or fontconfig type")

    def check_engine_layers(self, path, line, target):
        mine, theirs = engine_folder(path), engine_folder(target)
        if mine is None or theirs is None or mine not in ENGINE_ORDER or theirs not in ENGINE_ORDER:
            return
        if ENGINE_ORDER[theirs] > ENGINE_ORDER[mine]:
            self.report(path, line, f"includes {target}: engine/{theirs}/ lies above engine/{mine}/ "
                        "(base < backend < core < widgets)")
        elif (is_header(path) and mine in CORE_HEADER_ORDER and theirs in CORE_HEADER_ORDER
              and CORE_HEADER_ORDER[theirs] > CORE_HEADER_ORDER[mine]):
            self.report(path, line, f"includes {target}: a header of engine/{mine}/ may not include one of "
                        f"engine/{theirs}/ (events < actions and scene < services; calls back go in .cpp files)")

    def check_file(self, path):
        with open(os.path.join(self.root, path), encoding="utf-8", errors="replace") as f:
            lines = f.read().splitlines()
        for number, text in enumerate(lines, 1):
            match = INCLUDE.match(text)
            if match:
                self.check_include(path, number, match.group(2).strip(), match.group(1) == '"')

    def run(self):
        count = 0
        for top in SCANNED:
            for folder, subfolders, files in os.walk(os.path.join(self.root, top)):
                subfolders.sort()
                for name in sorted(files):
                    if name.endswith(SOURCE_SUFFIXES):
                        self.check_file(os.path.relpath(os.path.join(folder, name), self.root).replace(os.sep, "/"))
                        count += 1
        return count


def main(argv):
    root = os.path.abspath(argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
    checker = Checker(root)
    count = checker.run()
    for problem in checker.problems:
        print(problem)
    if checker.problems:
        print(f"{len(checker.problems)} include(s) against the layers", file=sys.stderr)
        return 1
    print(f"{count} files: every include follows the layers")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
