#!/usr/bin/env python3
"""The docs check against small documents: what they name passes, each kind of entry added to the
code without its line is reported, and CLI11's help text gives the options and subcommands."""

import sys
import tempfile
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import check_docs  # noqa: E402

README = """# Game

## Layout

| folder | what it holds |
|---|---|
| `tools/` | `respack/` and `zombies/` |

### scripts

| command | what it does |
|---|---|
| `scripts/run [--build DIR] [ARGS]` | runs |
| `scripts/postgres run\\|start` | a cluster |

Test labels for `ctest -L`: `unit`,
`game`.

### zombies

| option | meaning |
|---|---|
| `--frames N`, `--seconds S` | stop |
| `build -j N` | threads |

### Fuzzing

| target | parser |
|---|---|
| `CsvFuzzer` | tables |
"""

AUTOMATION = """# Driving

## Steps

| step | what it does |
|---|---|
| `{"at": 3, "tap": [1, 2]}` | taps |
| `{"wait": 2}` | waits |

| field | meaning |
|---|---|
| `seed` | as --seed |

## The state dump

| field | meaning |
|---|---|
| `scene` | the scene |
| `battle` | `wheel` (`spins`), `zombies` (each `type`) |
"""

HELP = """zombies: the game.
Usage: zombies [OPTIONS] SUBCOMMAND

Options:
  -h,--help                   Print this help message and exit
  --version                   Display program version information and exit
  --frames N                  Stop after N frames
  -j,--jobs UINT              Worker threads
  --port INT:INT in [0 - 65535]=8460
                              TCP port

Subcommands:
  show                        Print the save file as JSON
  check                       Say whether it loads
"""


class CheckDocsTest(unittest.TestCase):
    def test_documented_entries_pass_and_each_undocumented_one_is_reported(self):
        wheel = {"scene": "main", "battle": {"wheel": {"spins": 0}, "zombies": [{"type": 3}], "12": 1}}
        cases = [
            # (what is checked, the check, the code's list as documented, the list with an entry
            # added, what the report of the added entry says)
            ("scripts", lambda n: check_docs.check_scripts(README, n), ["run", "postgres"],
             ["run", "postgres", "server-front"], ["scripts/server-front"]),
            ("script options", lambda o: check_docs.check_script_options(README, "run", o), [("--build",)],
             [("--build",), ("-p", "--port")], ["-p / --port"]),
            ("options", lambda o: check_docs.check_program(README, "zombies", o, []),
             [("--frames",), ("--seconds",), ("-j", "--jobs")], [("--frames",), ("--db",)], ["--db"]),
            ("commands", lambda c: check_docs.check_program(README, "zombies", [], c), ["build"],
             ["build", "show"], ["command show"]),
            ("fuzz targets", lambda t: check_docs.check_fuzz_targets(README, t), ["CsvFuzzer"],
             ["CsvFuzzer", "ScriptFuzzer"], ["ScriptFuzzer"]),
            ("labels", lambda l: check_docs.check_labels(README, l), ["unit", "game"], ["unit", "layering"],
             ["layering"]),
            ("layout", lambda f: check_docs.check_layout(README, "tools", f), ["respack", "zombies"],
             ["respack", "simulate"], ["simulate/"]),
            ("steps", lambda s: check_docs.check_steps(AUTOMATION, s, ["seed"]), ["tap", "wait"],
             ["tap", "minigame"], ['"minigame"']),
            ("start fields", lambda f: check_docs.check_steps(AUTOMATION, ["tap"], f), ["seed"],
             ["seed", "clock"], ['"clock"']),
            ("dump fields", lambda d: check_docs.check_dump_fields(AUTOMATION, {"d.json": d}), wheel,
             {**wheel, "hash": "ab"}, ["no row for `hash`"]),
            ("nested dump fields", lambda d: check_docs.check_dump_fields(AUTOMATION, {"d.json": d}), wheel,
             {"battle": {"scale": {"stake": 100}}}, ["`battle` does not name `scale`",
                                                     "`battle` does not name `stake`"]),
        ]
        for what, check, documented, grown, reported in cases:
            with self.subTest(what):
                self.assertEqual(check(documented), [])
                missing = check(grown)
                self.assertEqual(len(missing), len(reported), missing)
                for message, expected in zip(missing, reported):
                    self.assertIn(expected, message)

    def test_a_missing_program_section_is_reported(self):
        self.assertIn('no section "### savetool"', check_docs.check_program(README, "savetool", [], [])[0])

    def test_a_script_s_options_are_read_from_its_case_arms_tests_and_argparse_calls(self):
        with tempfile.TemporaryDirectory() as tmp:
            script = Path(tmp) / "tool"
            script.write_text(
                "#!/usr/bin/env bash\n"
                "#   --documented-only   a comment is no option\n"
                "case \"$1\" in\n"
                "    -t|--seconds) seconds=$2; shift 2 ;;\n"
                "    --ndk | --deps) dir=$2 ;;\n"
                "    -h | --help) usage ;;\n"
                "    --) shift; break ;;\n"
                "    -*) exit 2 ;;\n"
                "esac\n"
                '[[ "${1:-}" == "--check" ]] && check=1\n'
                'parser.add_argument("--kills", type=int)\n'
            )
            self.assertEqual(
                check_docs.script_options(script),
                [("-t", "--seconds"), ("--ndk",), ("--deps",), ("--check",), ("--kills",)],
            )

    def test_help_text_gives_options_with_their_spellings_and_subcommands(self):
        options, subcommands = check_docs.parse_help(HELP)
        self.assertEqual(options, [("--frames",), ("-j", "--jobs"), ("--port",)])
        self.assertEqual(subcommands, ["show", "check"])


if __name__ == "__main__":
    unittest.main()
