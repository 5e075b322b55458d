#!/usr/bin/env python3
"""The layering check: every #include of the tree against the table in layering.txt.

It fails (exit status 1, one line per finding) when
  - a file includes a header of a module its module may not use,
  - a file outside the table's `sdl` folders includes an SDL header,
  - a file of engine/ names the game (a "zombie" word, a ZOMBIES_ setting, ZombiesConfig.h),
  - a folder of engine/ or Classes/ belongs to no module, or the table has a cycle.

  check_layering.py [--root DIR] [--table FILE] [--graph]
"""

import argparse
import os
import re
import sys

SOURCE_SUFFIXES = (".h", ".hpp", ".c", ".cc", ".cpp")
TOP_FOLDERS = ("engine", "Classes", "app", "tools", "server", "jni", "tests", "bench", "fuzz")
# Where a quoted include is looked up after the including file's own folder, as the build does.
INCLUDE_ROOTS = ("engine/include", "Classes", "tools", "server/src", "tests", ".")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
SDL_HEADER = re.compile(r"^(SDL2/)?SDL(_[a-z]+)?\.h$")
GAME_NAME = re.compile(r"zombie|ZombiesConfig", re.IGNORECASE)


class Table:
    def __init__(self, path):
        self.modules = {}  # name -> folders
        self.edges = {}  # name -> set of names, "*" for everything
        self.sdl = []
        self.skip = []
        self.errors = []
        with open(path, encoding="utf-8") as f:
            for number, raw in enumerate(f, 1):
                line = raw.split("#", 1)[0].strip()
                if line:
                    self._parse(line, f"{path}:{number}")
        for name, uses in self.edges.items():
            for used in uses - {"*"}:
                if used not in self.modules:
                    self.errors.append(f"{path}: {name} -> {used}: no module {used} in the table")

    def _parse(self, line, where):
        words = line.split()
        if words[0] == "module" and len(words) >= 4 and words[2] == "=":
            self.modules[words[1]] = [w.rstrip("/") for w in words[3:]]
        elif len(words) >= 3 and words[1] == "->":
            self.edges.setdefault(words[0], set()).update(words[2:])
        elif words[0] in ("sdl", "skip"):
            getattr(self, words[0]).extend(w.rstrip("/") for w in words[1:])
        else:
            self.errors.append(f"{where}: cannot read '{line}' (see the table's head for its lines)")

    def module_of(self, path):
        best, length = None, -1
        for name, folders in self.modules.items():
            for folder in folders:
                if (path == folder or path.startswith(folder + "/")) and len(folder) > length:
                    best, length = name, len(folder)
        return best

    def reachable(self):
        """Each module's allowed modules: itself and everything its arrows reach."""
        result = {}
        for start in self.modules:
            seen, todo = {start}, [start]
            while todo:
                for used in self.edges.get(todo.pop(), ()):
                    if used == "*":
                        seen.add("*")
                    elif used not in seen:
                        seen.add(used)
                        todo.append(used)
            result[start] = seen
        return result

    def cycles(self):
        reach = self.reachable()
        found = []
        for name, uses in self.edges.items():
            for used in uses - {"*"}:
                if used in reach and name in reach[used] and used != name:
                    found.append(f"{name} -> {used}")
        return found


def source_files(root, table):
    for top in TOP_FOLDERS:
        for folder, dirs, files in os.walk(os.path.join(root, top)):
            rel_folder = os.path.relpath(folder, root).replace(os.sep, "/")
            dirs[:] = sorted(d for d in dirs if not d.startswith(".") and not d.startswith("build"))
            if any(rel_folder == s or rel_folder.startswith(s + "/") for s in table.skip):
                dirs[:] = []
                continue
            for name in sorted(files):
                if name.endswith(SOURCE_SUFFIXES):
                    yield f"{rel_folder}/{name}"


def resolve(root, including, header):
    """The tree file a quoted include names, or None for a header from outside the tree."""
    folders = [os.path.dirname(including)] + list(INCLUDE_ROOTS)
    for folder in folders:
        candidate = os.path.normpath(os.path.join(folder, header)).replace(os.sep, "/")
        if not candidate.startswith("..") and os.path.isfile(os.path.join(root, candidate)):
            return candidate
    return None


def in_folders(path, folders):
    return any(path.startswith(folder + "/") for folder in folders)


def check(root, table, graph=None):
    findings = list(table.errors)
    findings += [f"layering.txt: the arrows make a cycle through {c}" for c in table.cycles()]
    reach = table.reachable()
    unplaced = set()
    for path in source_files(root, table):
        module = table.module_of(path)
        if module is None and path.split("/")[0] in ("engine", "Classes"):
            unplaced.add(os.path.dirname(path))
        allowed = reach.get(module, set())
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
            text = f.read()
        if path.startswith("engine/"):
            for number, line in enumerate(text.splitlines(), 1):
                if GAME_NAME.search(line):
                    findings.append(f"{path}:{number}: the engine names the game ('{line.strip()}'): "
                                    "take the name as a setting the game passes in")
        for number, line in enumerate(text.splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            header = match.group(2)
            if SDL_HEADER.match(header) and not in_folders(path, table.sdl):
                findings.append(f"{path}:{number}: includes {header}: SDL belongs to the engine's "
                                "backend files only (engine/src/draw, platform, services)")
                continue
            if match.group(1) != '"':
                continue
            target = resolve(root, path, header)
            used = table.module_of(target) if target else None
            if used is None or module is None or used == module:
                continue
            if graph is not None:
                graph.setdefault(module, set()).add(used)
            if used not in allowed and "*" not in allowed:
                findings.append(f"{path}:{number}: {module} may not include \"{header}\" of {used}; "
                                f"if it should, add the line `{module} -> {used}` to "
                                "tests/layering/layering.txt (and link the target)")
    for folder in sorted(unplaced):
        findings.append(f"{folder}/: belongs to no module: add a `module` line for it to "
                        "tests/layering/layering.txt")
    return findings


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.normpath(os.path.join(here, "..", "..")))
    parser.add_argument("--table", default=os.path.join(here, "layering.txt"))
    parser.add_argument("--graph", action="store_true", help="print which module includes which")
    args = parser.parse_args()
    table = Table(args.table)
    graph = {} if args.graph else None
    findings = check(args.root, table, graph)
    if graph is not None:
        for module in sorted(graph):
            print(f"{module} -> {' '.join(sorted(graph[module]))}")
    for finding in findings:
        print(finding)
    if findings:
        print(f"[layering] {len(findings)} finding(s)", file=sys.stderr)
        return 1
    print("[layering] every include keeps to tests/layering/layering.txt")
    return 0


if __name__ == "__main__":
    sys.exit(main())
