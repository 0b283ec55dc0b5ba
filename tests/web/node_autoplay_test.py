#!/usr/bin/python3
"""The browser build's game plays the same story as the desktop's.

    tests/web/node_autoplay_test.py [--desktop build/debug/app/busgame] [--web build/web]

Runs the headless autoplay of both builds, the web one under node, over the
same scenes, each from a new save, and compares what the bot reports: the
levels it completed, in order, the summary (balances, progress keys), and the
save each leaves, which must be the same text to the byte: the web's float
printing and reading (engine/std_compat.h) against the desktop's library.
The story's game times may differ by a little where the two math libraries
round differently; the largest difference is printed. Last line:
"web-node: N passed, M failed".
"""

import argparse
import pathlib
import re
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parent.parent.parent
SCENES = ["GamePlayBus", "GamePlayBusMode2", "MOde3"]
# Exact on both, whatever the rounding: what was completed and what it earned.
STORY_LINE = re.compile(r"^(level complete: .*|  levels completed: .*|  balances: .*|"
                        r"  Mode \d progress: .*|  School bus levels completed.*)$")
PROGRESS_TIME = re.compile(r"^progress: (\d+)/\d+ levels \((.*)\), (\d+) s of game time")


def run(command, save_dir):
    prefs = pathlib.Path(save_dir) / "prefs.json"
    result = subprocess.run(command + ["--prefs", str(prefs)], capture_output=True, text=True,
                            timeout=600, cwd=ROOT)
    saved = prefs.read_text() if prefs.exists() else None
    return result.returncode, result.stdout.splitlines(), saved


def story(lines):
    return [line for line in lines if STORY_LINE.match(line)]


def times(lines):
    return {m.group(2): int(m.group(3)) for m in map(PROGRESS_TIME.match, lines) if m}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--desktop", default=str(ROOT / "build" / "debug" / "app" / "busgame"))
    parser.add_argument("--web", default=str(ROOT / "build" / "web"))
    args = parser.parse_args()
    node = ["node", "--no-experimental-fetch", str(pathlib.Path(args.web) / "busgame-node.js")]
    passed = failed = 0
    for scene in SCENES:
        common = ["--headless", "--autoplay", "--scene", scene,
                  "--content", str(ROOT / "content")]
        with tempfile.TemporaryDirectory() as a, tempfile.TemporaryDirectory() as b:
            desktop_rc, desktop, desktop_save = run([args.desktop] + common, a)
            web_rc, web, web_save = run(node + common, b)
        same = desktop_rc == web_rc == 0 and story(desktop) == story(web) and story(desktop)
        same_save = desktop_save is not None and desktop_save == web_save
        apart = [abs(t - times(web).get(level, t)) for level, t in times(desktop).items()]
        print(f"  {'ok  ' if same else 'FAIL'}  {scene}: {len(story(web))} story lines, exit "
              f"{desktop_rc} / {web_rc}, game times apart by at most {max(apart or [0])} s")
        if not same:
            for line in sorted(set(story(desktop)) ^ set(story(web))):
                print(f"        differs: {line}")
        print(f"  {'ok  ' if same_save else 'FAIL'}  {scene}: the saves are the same text")
        if not same_save:
            for line in sorted(set((desktop_save or "").splitlines()) ^
                               set((web_save or "").splitlines())):
                print(f"        differs: {line}")
        passed += bool(same) + same_save
        failed += (not same) + (not same_save)
    print(f"web-node: {passed} passed, {failed} failed")
    return 0 if failed == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
