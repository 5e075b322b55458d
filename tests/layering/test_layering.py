#!/usr/bin/env python3
"""The layering check against a small tree with one fault of each kind (tests/layering/fixture)."""

import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
EXPECTED = [
    'Classes/data/WrongInclude.cpp:2: data may not include "net/ClientNet.h" of net',
    "Classes/app/UsesSdl.cpp:2: includes SDL.h",
    "engine/src/core/NamesTheGame.cpp:2: the engine names the game",
    "Classes/unlisted/: belongs to no module",
]
NOT_EXPECTED = ["AllowedInclude.cpp"]


def main():
    run = subprocess.run([sys.executable, os.path.join(HERE, "check_layering.py"), "--root",
                          os.path.join(HERE, "fixture")], capture_output=True, text=True)
    failures = []
    if run.returncode != 1:
        failures.append(f"exit status {run.returncode}, expected 1")
    for text in EXPECTED:
        if text not in run.stdout:
            failures.append(f"missing finding: {text}")
    for text in NOT_EXPECTED:
        if text in run.stdout:
            failures.append(f"an allowed include was reported: {text}")
    if len(run.stdout.splitlines()) != len(EXPECTED):
        failures.append(f"{len(run.stdout.splitlines())} findings, expected {len(EXPECTED)}")
    for failure in failures:
        print(failure)
    if failures:
        print("--- the check said:\n" + run.stdout + run.stderr)
        return 1
    print("the layering check reports every fault of the fixture and nothing else")
    return 0


if __name__ == "__main__":
    sys.exit(main())
