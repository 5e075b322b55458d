#!/usr/bin/env python3
"""Checks that the README and docs/automation.md name what the code has.

Each list is taken from the code or the programs themselves, never from a copy kept here:
  - the scripts: every program in scripts/ has a row in the README's scripts table, naming every
    option the script reads (its case arms, its [[ "$1" == "--x" ]] tests, its argparse options);
  - the programs: every program the build puts in bin/ (tests and benchmarks aside) has a README
    section, and every option and subcommand its --help prints (and each subcommand's --help) is
    named in that section's tables;
  - the fuzz targets: every fuzz/<Target>.cpp has a row in the README's fuzz table;
  - the test labels: every label a CMakeLists.txt gives is in the README's list of labels;
  - the layout: every folder of tools/ and tests/ is named in the README's layout row of its parent;
  - the automation: every script step and "start" field the game knows (from its own error for an
    unknown one) has a row in docs/automation.md, and every field of real state dumps (the main
    menu, a battle with each mini game open) is named in the row of its top-level field.
Prints one line per missing entry and exits 1 when there is any.
"""

import argparse
import json
import os
import re
import subprocess
import sys
import tempfile
from pathlib import Path

IGNORED_OPTIONS = {"--help", "-h", "--version"}


# --- reading the documents ------------------------------------------------------------------------


def section(text, heading):
    """The lines under a markdown heading (e.g. "### zombies") up to the next heading of its level or
    above; None when there is no such heading."""
    level = len(heading) - len(heading.lstrip("#"))
    lines = text.splitlines()
    for i, line in enumerate(lines):
        if line.strip() == heading:
            body = []
            for rest in lines[i + 1 :]:
                m = re.match(r"^(#+)\s", rest)
                if m and len(m.group(1)) <= level:
                    break
                body.append(rest)
            return body
    return None


def tables(lines):
    """The tables among `lines`: each a (header cells, rows of cells) pair."""
    found, current = [], None
    for line in lines + [""]:
        if line.startswith("|"):
            cells = [c.strip() for c in re.split(r"(?<!\\)\|", line.strip())[1:-1]]
            if current is None:
                current = (cells, [])
            elif not all(re.fullmatch(r":?-+:?", c) for c in cells):
                current[1].append(cells)
        elif current is not None:
            found.append(current)
            current = None
    return found


def spans(text):
    return re.findall(r"`([^`]+)`", text)


def names_token(span, token):
    return re.search(r"(?<![\w-])" + re.escape(token) + r"(?![\w-])", span) is not None


def first_cells(lines):
    return [row[0] for _, rows in tables(lines) for row in rows if row]


# --- the checks (pure: documents and lists in, missing entries out) --------------------------------


def check_scripts(readme, scripts):
    body = section(readme, "### scripts") or []
    cells = first_cells(body)
    documented = lambda name: any(
        s == "scripts/" + name or s.startswith("scripts/" + name + " ") for c in cells for s in spans(c)
    )
    return [f"README.md: scripts table has no row for scripts/{name}" for name in scripts if not documented(name)]


def check_script_options(readme, script, options):
    rows = [
        " ".join(row)
        for row in (r for _, rs in tables(section(readme, "### scripts") or []) for r in rs)
        if row and any(s == "scripts/" + script or s.startswith("scripts/" + script + " ") for s in spans(row[0]))
    ]
    row_spans = [s for row in rows for s in spans(row)]
    return [
        f"README.md: the row of scripts/{script} does not name its option {' / '.join(option)}"
        for option in options
        if not any(names_token(s, alias) for alias in option for s in row_spans)
    ]


def check_program(readme, program, options, subcommands):
    body = section(readme, "### " + program)
    if body is None:
        return [f"README.md: no section \"### {program}\" for the program {program}"]
    cell_spans = [s for c in first_cells(body) for s in spans(c)]
    missing = []
    for option in options:
        if not any(names_token(s, alias) for alias in option for s in cell_spans):
            missing.append(f"README.md: {program}: no row names the option {' / '.join(option)}")
    for sub in subcommands:
        if not any(names_token(s, sub) for s in cell_spans):
            missing.append(f"README.md: {program}: no row names the command {sub}")
    return missing


def check_fuzz_targets(readme, targets):
    cells = first_cells(section(readme, "### Fuzzing") or [])
    named = {s for c in cells for s in spans(c)}
    return [f"README.md: the fuzz table has no row for {t}" for t in targets if t not in named]


def check_labels(readme, labels):
    m = re.search(r"Test labels for `ctest -L`:(.*?)(?:\n\s*\n|$)", readme, re.S)
    named = set(spans(m.group(1))) if m else set()
    return [f"README.md: the test labels do not name {label}" for label in labels if label not in named]


def check_layout(readme, parent, folders):
    body = section(readme, "## Layout") or []
    rows = [row for _, rs in tables(body) for row in rs if row and f"`{parent}/`" in row[0]]
    text = " ".join(" ".join(r) for r in rows)
    return [
        f"README.md: the layout row of {parent}/ does not name {f}/"
        for f in folders
        if f"`{f}/`" not in text and f"`{parent}/{f}/`" not in text
    ]


def check_steps(doc, steps, start_fields):
    body = section(doc, "## Steps") or []
    step_cells, field_cells = [], []
    for header, rows in tables(body):
        (step_cells if header and header[0] == "step" else field_cells).extend(r[0] for r in rows if r)
    missing = [
        f'docs/automation.md: the steps table has no row for "{s}"'
        for s in steps
        if not any(f'"{s}":' in c for c in step_cells)
    ]
    missing += [
        f'docs/automation.md: the "start" table has no row for "{f}"'
        for f in start_fields
        if f"`{f}`" not in field_cells
    ]
    return missing


def keys_in(value, found):
    if isinstance(value, dict):
        for key, inner in value.items():
            if re.fullmatch(r"[A-Za-z_]\w*", key):
                found.add(key)
            keys_in(inner, found)
    elif isinstance(value, list):
        for inner in value:
            keys_in(inner, found)
    return found


def check_dump_fields(doc, dumps):
    body = section(doc, "## The state dump") or []
    rows = {}
    for header, rs in tables(body):
        if header and header[0] == "field":
            for r in rs:
                for s in spans(r[0]):
                    rows[s] = " ".join(r[1:])
    missing = {}  # the message of each missing entry, with the first dump that shows it
    for name, dump in dumps.items():
        for top, value in dump.items():
            if top not in rows:
                missing.setdefault(f"docs/automation.md: the dump table has no row for `{top}`", name)
                continue
            for key in sorted(keys_in(value, set())):
                if f"`{key}`" not in rows[top]:
                    missing.setdefault(f"docs/automation.md: the dump row `{top}` does not name `{key}`", name)
    return [f"{message} (in {name})" for message, name in missing.items()]


# --- what the code has ------------------------------------------------------------------------------


def script_programs(root):
    folder = root / "scripts"
    return sorted(p.name for p in folder.iterdir() if p.is_file() and os.access(p, os.X_OK))


def script_options(path):
    """The options a script reads, each a tuple of its spellings: bash case arms such as
    `-t|--seconds)`, tests such as `[[ "${1:-}" == "--check" ]]`, and argparse's add_argument."""
    text = path.read_text(errors="replace")
    options = []
    for line in text.splitlines():
        if line.lstrip().startswith("#"):
            continue
        arm = re.match(r"^\s*(-[\w-]+(?:\s*\|\s*-[\w-]+)*)\s*\)", line)
        found = []
        if arm:
            # `-t|--seconds)` is one option spelt two ways; `--ndk | --deps)` two options sharing an arm.
            spellings = [a.strip() for a in arm.group(1).split("|")]
            longs = [a for a in spellings if a.startswith("--")]
            found = [tuple(spellings)] if len(longs) <= 1 else [(a,) for a in longs]
        found += [(o,) for o in re.findall(r'==\s*"(--[\w-]+)"', line)]
        found += [(o,) for o in re.findall(r'add_argument\(\s*"(--[\w-]+)"', line)]
        for option in found:
            if option not in options and not IGNORED_OPTIONS & set(option) and option != ("--",):
                options.append(option)
    return options


def fuzz_targets(root):
    return sorted(p.stem for p in (root / "fuzz").glob("*Fuzzer.cpp"))


def cmake_labels(root):
    labels = set()
    for path in list(root.glob("**/CMakeLists.txt")) + list(root.glob("cmake/*.cmake")):
        if "build" in path.relative_to(root).parts[:1]:
            continue
        for m in re.finditer(r"\bLABELS\s+(\"[^\"]*\"|[\w;]+)", path.read_text()):
            labels.update(l for l in m.group(1).strip('"').split(";") if l)
    return sorted(labels)


def subfolders(root, parent):
    return sorted(p.name for p in (root / parent).iterdir() if p.is_dir() and not p.name.startswith("."))


def run(argv, env=None, cwd=None, timeout=120):
    done = subprocess.run(argv, capture_output=True, text=True, env=env, cwd=cwd, timeout=timeout)
    return done.returncode, done.stdout + done.stderr


def parse_help(text):
    """Options (each a tuple of its spellings) and subcommands of a CLI11 --help text."""
    options, subcommands, part = [], [], None
    for line in text.splitlines():
        if re.match(r"^\S.*:$", line):
            part = line[:-1]
            continue
        if part == "Options":
            m = re.match(r"^\s{1,4}(-[\w-]+(?:,\s*-[\w-]+)*)", line)
            if m:
                spellings = tuple(s.strip() for s in m.group(1).split(","))
                if not IGNORED_OPTIONS & set(spellings):
                    options.append(spellings)
        elif part == "Subcommands":
            m = re.match(r"^\s{1,4}([a-z][\w-]*)\s", line)
            if m:
                subcommands.append(m.group(1))
    return options, subcommands


def programs(bin_dir):
    return sorted(
        p.name
        for p in Path(bin_dir).iterdir()
        if p.is_file() and os.access(p, os.X_OK) and not p.name.startswith(("test_", "bench_"))
    )


def program_help(bin_dir, program):
    status, text = run([str(Path(bin_dir) / program), "--help"])
    if status != 0:
        raise RuntimeError(f"{program} --help ended with status {status}:\n{text}")
    options, subcommands = parse_help(text)
    for sub in subcommands:
        status, text = run([str(Path(bin_dir) / program), sub, "--help"])
        if status != 0:
            raise RuntimeError(f"{program} {sub} --help ended with status {status}:\n{text}")
        sub_options, _ = parse_help(text)
        options += [o for o in sub_options if o not in options]
    return options, subcommands


def known_list(game, env, script_line, folder):
    """The "(known: a, b, ...)" list of the game's answer to a script line it does not know."""
    script = folder / "unknown.txt"
    script.write_text(script_line + "\n")
    status, text = run([game, "--headless", "--offline", "--script", str(script)], env=env)
    m = re.search(r"\(known: ([^)]*)\)", text)
    if status != 3 or not m:
        raise RuntimeError(f"zombies did not refuse {script_line} with its known list:\n{text}")
    return [s.strip() for s in m.group(1).split(",")]


# Into the first battle of a new installation, offline (the news of the first visit closed).
INTO_BATTLE = [
    '{"until": "scene", "is": "main", "timeout": 15}',
    '{"until": "windows[0].class", "is": "NewsCenter", "timeout": 5}',
    '{"dump": "menu.json"}',
    '{"tap": "window.close"}',
    '{"until": "buttons[main.start].enabled", "is": true, "timeout": 5}',
    '{"tap": "main.start"}',
    '{"until": "buttons[select.scene.1].enabled", "is": true, "timeout": 5}',
    '{"dump": "select.json"}',
    '{"tap": "select.scene.1"}',
    '{"wait": 0.3}',
    '{"dump": "fade.json"}',
    '{"until": "scene", "is": "battle", "timeout": 10}',
    '{"until": "buttons[battle.settings].enabled", "is": true, "timeout": 5}',
    '{"wait": 2}',
    '{"tap": [512, 420]}',
    '{"wait": 0.1}',
    '{"dump": "shot.json"}',
]
MINI_GAMES = {
    "wheel": ['{"minigame": "wheel"}', '{"until": "battle.wheel.spins", "is": 0, "timeout": 6}'],
    "scale": ['{"minigame": "scale", "stake": 100}', '{"until": "battle.scale.stake", "is": 100, "timeout": 6}'],
}


def game_dumps(game, env, folder):
    """Dumps of two real runs: the menu, the scene selection, a shot in a battle, each mini game."""
    runs = {}
    for name, steps in MINI_GAMES.items():
        run_dir = folder / name
        run_dir.mkdir()
        (run_dir / "script.txt").write_text("\n".join(INTO_BATTLE + steps + ['{"dump": "mini.json"}']) + "\n")
        argv = [game, "--headless", "--offline", "--seed", "5", "--data-dir", str(run_dir / "data"),
                "--script", "script.txt", "--dump", "end.json"]
        runs[name] = (run_dir, subprocess.Popen(argv, cwd=run_dir, env=env, stdout=subprocess.PIPE,
                                                stderr=subprocess.STDOUT, text=True))
    dumps = {}
    for name, (run_dir, process) in runs.items():
        output, _ = process.communicate(timeout=240)
        if process.returncode != 0:
            raise RuntimeError(f"the {name} run ended with status {process.returncode}:\n{output[-3000:]}")
        for path in sorted(run_dir.glob("*.json")):
            dumps[f"{name}/{path.name}"] = json.loads(path.read_text())
    return dumps


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--root", required=True, help="the checkout")
    parser.add_argument("--bin", required=True, help="the build's bin/ folder")
    parser.add_argument("--resources", help="the built package (ZOMBIES_RESOURCES for the game)")
    args = parser.parse_args()
    root = Path(args.root)
    readme = (root / "README.md").read_text()
    doc = (root / "docs" / "automation.md").read_text()
    env = dict(os.environ)
    if args.resources:
        env["ZOMBIES_RESOURCES"] = str(Path(args.resources).resolve())

    missing = check_scripts(readme, script_programs(root))
    for script in script_programs(root):
        missing += check_script_options(readme, script, script_options(root / "scripts" / script))
    for program in programs(args.bin):
        missing += check_program(readme, program, *program_help(args.bin, program))
    missing += check_fuzz_targets(readme, fuzz_targets(root))
    missing += check_labels(readme, cmake_labels(root))
    for parent in ("tools", "tests"):
        missing += check_layout(readme, parent, subfolders(root, parent))

    game = str((Path(args.bin) / "zombies").resolve())
    with tempfile.TemporaryDirectory(prefix="zombies-docs-") as tmp:
        folder = Path(tmp)
        steps = known_list(game, env, '{"no-such-step": 1}', folder)
        start_fields = known_list(game, env, '{"start": {"no-such-field": 1}}', folder)
        missing += check_steps(doc, steps, start_fields)
        missing += check_dump_fields(doc, game_dumps(game, env, folder))

    for line in missing:
        print(line)
    if missing:
        print(f"docs: {len(missing)} missing entries: add their lines where named above")
        return 1
    print("docs: every script, program option, fuzz target, label, folder, step and dump field is documented")
    return 0


if __name__ == "__main__":
    sys.exit(main())
