#!/usr/bin/env python3
"""Runs every program of the build the way a user mistypes it and checks the shared convention:
--version prints "PROGRAM VERSION", --help names the program, a usage error is one line
"PROGRAM: ..." on standard error with exit status 2, a runtime failure exit status 1, and no
carriage-return progress line when standard error is not a terminal."""

import argparse
import os
import subprocess
import sys
import tempfile
import unittest

PROGRAMS = ["zombies", "zombies-server", "simulate", "zombies-verify", "economy", "respack", "savetool",
            "engine-demo"]

BIN = ""
VERSION = ""


def run(program, *args, env=None):
    environment = dict(os.environ)
    environment.pop("ZOMBIES_RESOURCES", None)
    environment.update(env or {})
    return subprocess.run([os.path.join(BIN, program), *args], capture_output=True, text=True,
                          timeout=60, env=environment)


class Convention(unittest.TestCase):
    def test_version_and_help(self):
        for program in PROGRAMS:
            with self.subTest(program=program):
                version = run(program, "--version")
                self.assertEqual((version.returncode, version.stdout, version.stderr),
                                 (0, f"{program} {VERSION}\n", ""))
                shown = run(program, "--help")
                self.assertEqual(shown.returncode, 0, shown.stderr)
                self.assertIn(f"Usage: {program} ", shown.stdout)

    def assertUsageError(self, result, program, needle=""):
        lines = result.stderr.splitlines()
        self.assertEqual(result.returncode, 2, result.stderr)
        self.assertEqual(len(lines), 1, result.stderr)
        self.assertTrue(lines[0].startswith(f"{program}: "), lines[0])
        self.assertIn(needle, lines[0])
        self.assertEqual(result.stdout, "")

    def test_usage_errors_are_one_line_and_status_two(self):
        cases = [(program, ["--no-such-option"], "") for program in PROGRAMS] + [
            ("zombies", ["--log-level", "loud"], "--log-level"),
            ("zombies", ["--size", "0x0"], "--size"),
            ("zombies-server", ["--port", "99999"], "--port"),
            ("zombies-server", ["--content", "/no/such/folder"], "--content"),
            ("zombies-server", [], "--data"),
            ("simulate", ["--weapon", "foo"], "--weapon"),
            ("simulate", ["--mani", "0"], "--mani"),
            ("simulate", ["--bot", "sideways"], "--bot"),
            ("simulate", ["--resources", "/no/such/package"], "/no/such/package/XMLDocuments/"),
            ("zombies-verify", [], "record"),
            ("zombies-verify", ["/no/such/record.json"], "/no/such/record.json"),
            ("economy", ["--calibrate", "7"], "--calibrate"),
            ("economy", ["--assets", "/no/such/assets"], "--assets"),
            ("respack", ["build"], ""),
            ("savetool", ["--key", "", "check", "x"], "--key"),
            ("engine-demo", ["--size", "12"], "--size"),
        ]
        for program, args, needle in cases:
            with self.subTest(program=program, args=args):
                self.assertUsageError(run(program, *args), program, needle)

    def test_an_unwritable_data_folder_is_a_runtime_failure(self):
        with tempfile.TemporaryDirectory() as folder:
            blocker = os.path.join(folder, "file")
            open(blocker, "w").close()
            result = run("zombies", "--headless", "--frames", "1", "--offline", "--data-dir",
                         os.path.join(blocker, "data"))
            self.assertEqual(result.returncode, 1, result.stderr)
            self.assertIn("zombies: cannot write the data folder", result.stderr)

    def test_no_progress_line_off_a_terminal(self):
        result = run("simulate", "--shots", "20", "--runs", "1", "--jobs", "1")
        self.assertIn(result.returncode, (0, 1), result.stderr)
        self.assertNotIn("\r", result.stderr)
        self.assertIn("simulate: return ", result.stdout)


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--bin", required=True)
    parser.add_argument("--version", required=True)
    options, rest = parser.parse_known_args()
    BIN, VERSION = options.bin, options.version
    unittest.main(argv=[sys.argv[0], *rest])
