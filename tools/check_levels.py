#!/usr/bin/env python3
"""Checks that every level generator still writes its committed level file byte for
byte: each tools/gen_*_levels.py runs with `--out` a fresh temporary folder, and
what it writes there is compared with content/levels/. A level file edited by
hand, or a generator changed without its file, fails here with the first line
that differs; the committed files are never written.

    python3 tools/check_levels.py
"""
import difflib
import glob
import os
import subprocess
import sys
import tempfile

TOOLS = os.path.dirname(os.path.abspath(__file__))
LEVELS = os.path.join(TOOLS, "..", "content", "levels")


def first_difference(committed, written):
    for line in difflib.unified_diff(committed.splitlines(), written.splitlines(),
                                     "committed", "generated", n=0, lineterm=""):
        if line.startswith(("-", "+")) and not line.startswith(("---", "+++")):
            return line
    return "the same lines, other bytes (line ends or the last newline)"


def check(generator, out):
    run = subprocess.run([sys.executable, generator, "--out", out], capture_output=True, text=True)
    name = os.path.basename(generator)
    if run.returncode != 0:
        return ["%s: failed (exit %d): %s" % (name, run.returncode, run.stderr.strip())]
    written = sorted(os.listdir(out))
    if not written:
        return ["%s: wrote no level file" % name]
    problems = []
    for file_name in written:
        committed_path = os.path.join(LEVELS, file_name)
        with open(os.path.join(out, file_name), "rb") as f:
            generated = f.read()
        if not os.path.exists(committed_path):
            problems.append("%s: wrote %s, which is not committed" % (name, file_name))
            continue
        with open(committed_path, "rb") as f:
            committed = f.read()
        if generated != committed:
            problems.append("%s: content/levels/%s differs: %s" % (
                name, file_name,
                first_difference(committed.decode(errors="replace"),
                                 generated.decode(errors="replace"))))
        else:
            print("%s: content/levels/%s is what it writes" % (name, file_name))
    return problems


def main():
    generators = sorted(glob.glob(os.path.join(TOOLS, "gen_*_levels.py")))
    if not generators:
        sys.exit("no tools/gen_*_levels.py")
    problems = []
    for generator in generators:
        with tempfile.TemporaryDirectory(prefix="busgame-levels-") as out:
            problems += check(generator, out)
    for p in problems:
        print(p, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
