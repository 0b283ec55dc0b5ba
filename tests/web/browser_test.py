#!/usr/bin/python3
"""The browser build played in headless Chromium (WebGL2 on SwiftShader).

    tests/web/browser_test.py [--build build/web] [--keep DIR]

Serves build/web on localhost (scripts/web-serve), opens the page in a
Chromium of its own profile and, through the page's console and the DevTools
protocol, checks what a new player gets: the privacy notice shows and is
accepted, the home screen appears, the bot plays Mode 1 level 1 to its end,
a screenshot of the level is not one colour, and after a reload the progress
is still there, read back from the browser's storage. Then it prints the
download size, the time to the first frame and the frame times.

Exit status 0 when every check passed, 1 otherwise; the last line is
"web: N passed, M failed". The screenshot and the console go to --keep.
"""

import argparse
import os
import base64
import gzip
import json
import pathlib
import re
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time
import urllib.request

import websocket

ROOT = pathlib.Path(__file__).resolve().parent.parent.parent
# Wall-clock limits for a slow machine: the game runs on the browser's clock.
PLAY_TIMEOUT_S = 420
LOAD_TIMEOUT_S = 120


class Page:
    """One Chromium tab through the DevTools protocol, with its console kept."""

    def __init__(self, ws_url, console_file):
        self.ws = websocket.create_connection(ws_url, timeout=5)
        self.next_id = 0
        self.console = []
        self.console_file = open(console_file, "w", encoding="utf-8")  # as it comes
        for domain in ("Runtime", "Page"):
            self.call(domain + ".enable")
        # The page at 1280x720 CSS pixels, one device pixel each: the frame
        # figures are for that size.
        self.call("Emulation.setDeviceMetricsOverride", width=1280, height=720,
                  deviceScaleFactor=1, mobile=False)

    def _handle(self, message):
        line = None
        if message.get("method") == "Runtime.consoleAPICalled":
            args = message["params"]["args"]
            line = " ".join(str(a.get("value", a.get("description", ""))) for a in args)
        elif message.get("method") == "Runtime.exceptionThrown":
            details = message["params"]["exceptionDetails"]
            line = "page exception: " + details.get("exception", {}).get(
                "description", details.get("text", ""))
        if line is not None:
            self.console.append(line)
            self.console_file.write(line + "\n")
            self.console_file.flush()

    def call(self, method, **params):
        self.next_id += 1
        my_id = self.next_id
        self.ws.send(json.dumps({"id": my_id, "method": method, "params": params}))
        deadline = time.monotonic() + 60
        while time.monotonic() < deadline:
            try:
                message = json.loads(self.ws.recv())
            except websocket.WebSocketTimeoutException:
                continue
            if message.get("id") == my_id:
                if "error" in message:
                    raise RuntimeError(f"{method}: {message['error']}")
                return message.get("result", {})
            self._handle(message)
        raise TimeoutError(method)

    def pump(self, seconds):
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            self.ws.settimeout(max(0.05, end - time.monotonic()))
            try:
                self._handle(json.loads(self.ws.recv()))
            except websocket.WebSocketTimeoutException:
                pass
        self.ws.settimeout(5)

    def wait_for(self, pattern, start, timeout_s):
        """The index of the first console line from `start` on matching `pattern`."""
        regex = re.compile(pattern)
        end = time.monotonic() + timeout_s
        while True:
            for i in range(start, len(self.console)):
                if regex.search(self.console[i]):
                    return i
            if time.monotonic() > end:
                return None
            self.pump(0.25)

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", expression=expression, awaitPromise=True,
                           returnByValue=True)
        if "exceptionDetails" in result:
            raise RuntimeError(f"{expression}: {result['exceptionDetails']}")
        return result["result"].get("value")


def start_server(build):
    server = subprocess.Popen([sys.executable, str(ROOT / "scripts" / "web-serve"), "--port", "0",
                               "--dir", str(build)], stdout=subprocess.PIPE, text=True)
    line = server.stdout.readline()
    match = re.search(r"(http://localhost:\d+/busgame.html)", line)
    if not match:
        server.kill()
        raise RuntimeError(f"web-serve said: {line!r}")
    return server, match.group(1)


def start_chromium(profile):
    browser = subprocess.Popen(
        ["chromium", "--headless", "--no-sandbox", "--enable-unsafe-swiftshader",
         "--use-angle=swiftshader", "--ignore-gpu-blocklist", "--window-size=1280,720",
         "--no-first-run",
         "--remote-debugging-port=0", f"--user-data-dir={profile}", "about:blank"],
        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
    port_file = pathlib.Path(profile) / "DevToolsActivePort"
    for _ in range(200):
        if port_file.exists() and port_file.read_text().strip():
            port = port_file.read_text().split()[0]
            targets = json.load(urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list"))
            pages = [t for t in targets if t["type"] == "page"]
            if pages:
                return browser, pages[0]["webSocketDebuggerUrl"]
        time.sleep(0.1)
    browser.kill()
    raise RuntimeError("chromium did not start its DevTools")


# The canvas's colours, counted in the page from a screenshot of it.
COUNT_COLOURS = """
new Promise(done => {
  const img = new Image();
  img.onload = () => {
    const c = document.createElement('canvas');
    c.width = img.width; c.height = img.height;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const px = g.getImageData(0, 0, c.width, c.height).data;
    const seen = new Set();
    for (let i = 0; i < px.length; i += 4 * 97) seen.add((px[i] << 16) | (px[i + 1] << 8) | px[i + 2]);
    done(seen.size);
  };
  img.src = 'data:image/png;base64,%s';
})
"""


class Checks:
    def __init__(self):
        self.passed = 0
        self.failed = 0

    def check(self, ok, what, detail=""):
        if ok:
            self.passed += 1
            print(f"  ok    {what}")
        else:
            self.failed += 1
            print(f"  FAIL  {what}{': ' + detail if detail else ''}")
        return ok


def download_sizes(build):
    sizes = {}
    for name in ("busgame.wasm", "busgame.data", "busgame.js", "busgame.html"):
        data = (build / name).read_bytes()
        sizes[name] = (len(data), len(gzip.compress(data, 9)))
    return sizes


def play_first_level(page, url, checks, keep):
    """The new player's story up to Mode 1 level 1 and its save; the frame figures."""
    page.call("Page.navigate", url=url + "?arg=--autoplay")
    at = page.wait_for(r"^scene: PrivacyPolicy", 0, LOAD_TIMEOUT_S)
    if not checks.check(at is not None, "the privacy notice shows"):
        return None
    at = page.wait_for(r"^press: Privacy Accept", at, 60)
    checks.check(at is not None, "the privacy notice is accepted")
    at = page.wait_for(r"^scene: Main", at or 0, 120)
    checks.check(at is not None, "the home screen appears")
    start = page.wait_for(r"^level: Mode 1 level 1 starts", at or 0, PLAY_TIMEOUT_S)
    checks.check(start is not None, "Mode 1 level 1 starts")
    if start is None:
        return None
    page.pump(8)  # the bus on the road, the camera behind it
    shot = page.call("Page.captureScreenshot", format="png")["data"]
    (keep / "web-level.png").write_bytes(base64.b64decode(shot))
    colours = page.evaluate(COUNT_COLOURS % shot)
    checks.check(colours > 8, "a screenshot of the level is not one colour",
                 f"{colours} colours")
    done = page.wait_for(r"^level complete: Mode 1 level 1$", start, PLAY_TIMEOUT_S)
    checks.check(done is not None, "the bot plays Mode 1 level 1 to its end")
    saved = page.wait_for(r"^busgame-web: save kept in the browser storage", done or start, 60)
    checks.check(saved is not None, "the progress is synced to the browser storage")
    return page.evaluate("({first: busgameFrames.first, work: busgameFrames.work})")


def reload_and_read_progress(page, url, checks):
    mark = len(page.console)
    page.call("Page.navigate", url=url)
    read = page.wait_for(r"^busgame-web: save read from the browser storage", mark, LOAD_TIMEOUT_S)
    checks.check(read is not None, "after a reload the save is read from the browser storage")
    page.wait_for(r"^busgame-web: first frame", mark, LOAD_TIMEOUT_S)
    text = page.evaluate("FS.readFile(ENV.XDG_DATA_HOME + '/busgame/prefs.json', "
                         "{encoding: 'utf8'})")
    ints = json.loads(text).get("ints", {}) if text else {}
    checks.check(ints.get("UnlockLevel0") == 1, "after a reload Mode 1 level 1 is still complete",
                 f"ints {ints}")
    # The notice's scene opens and, the notice accepted, moves on by itself.
    home = page.wait_for(r"^scene: Main", mark, LOAD_TIMEOUT_S)
    lines = page.console[mark:home + 1 if home is not None else len(page.console)]
    checks.check(home is not None and not any(line.startswith("press: ") for line in lines),
                 "after a reload the home screen comes without the privacy notice",
                 str([line for line in lines if line.startswith(("scene: ", "press: "))]))
    # The canvas fills the page, and follows it when the page changes size.
    sizes = []
    for width, height in ((1280, 720), (960, 540)):
        page.call("Emulation.setDeviceMetricsOverride", width=width, height=height,
                  deviceScaleFactor=1, mobile=False)
        page.pump(1.5)
        sizes.append(page.evaluate("[Module.canvas.width, Module.canvas.height]"))
    checks.check(sizes == [[1280, 720], [960, 540]], "the canvas fills the page and follows its size",
                 str(sizes))
    # The browser holds the sound until the player's first input on the page.
    mark = len(page.console)
    for kind in ("keyDown", "keyUp"):
        page.call("Input.dispatchKeyEvent", type=kind, key="a", code="KeyA", text="a",
                  windowsVirtualKeyCode=65)
    started = page.wait_for(r"^busgame-web: sound started", mark, 20)
    states = page.evaluate("Object.values(AL.contexts).map(c => c.audioCtx.state)")
    checks.check(started is not None and states == ["running"],
                 "the first key starts the game's sound", f"audio contexts {states}")


def desktop_frames(desktop):
    """The desktop window's frame line for Mode 1 level 1 at 1280x720 on software GL."""
    if not desktop or shutil.which("xvfb-run") is None:
        return None
    with tempfile.TemporaryDirectory() as save:
        result = subprocess.run(
            ["xvfb-run", "-a", "-s", "-screen 0 1280x720x24", desktop, "--autoplay", "--scene",
             "GamePlayBus", "--max-time", "30", "--frame-stats", "--screensize", "1280x720",
             "--prefs", str(pathlib.Path(save) / "prefs.json")],
            capture_output=True, text=True, timeout=300)
    lines = [line for line in result.stdout.splitlines() if line.startswith("frames ")]
    return lines[-1] if lines else None


def print_figures(build, frames, desktop_line):
    print("figures:")
    total = 0
    for name, (raw, packed) in download_sizes(build).items():
        total += packed
        print(f"  {name:14s} {raw / 1e6:7.2f} MB, {packed / 1e6:6.2f} MB gzip")
    print(f"  download       {total / 1e6:7.2f} MB gzip in all")
    if frames and frames.get("first") is not None:
        print(f"  first frame    {frames['first'] / 1000:7.2f} s after the page opened")
    work = (frames or {}).get("work") or []
    if len(work) > 120:
        steady = sorted(work[60:])
        print(f"  frame work     median {statistics.median(steady):.1f} ms, p90 "
              f"{steady[int(len(steady) * 0.9)]:.1f} ms over {len(steady)} frames at 1280x720 "
              "(SwiftShader)")
    if desktop_line:
        print(f"  desktop        {desktop_line} (Mode 1 level 1, 1280x720, Mesa's software GL)")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default=str(ROOT / "build" / "web"))
    parser.add_argument("--keep", default=None, help="folder for the screenshot and the console")
    parser.add_argument("--desktop", default=None,
                        help="the desktop's busgame, whose frame times to print beside the page's")
    args = parser.parse_args()
    build = pathlib.Path(args.build)
    if shutil.which("chromium") is None:
        print("web: no chromium (scripts/web-build installs it)")
        return 1
    keep = pathlib.Path(args.keep or tempfile.mkdtemp(prefix="busgame-web-test-"))
    keep.mkdir(parents=True, exist_ok=True)
    profile = tempfile.mkdtemp(prefix="busgame-web-profile-")
    checks = Checks()
    began = time.monotonic()
    server, url = start_server(build)
    browser = None
    page = None
    frames = None
    try:
        browser, ws_url = start_chromium(profile)
        page = Page(ws_url, keep / "web-console.txt")
        print(f"web: {url} in headless chromium")
        frames = play_first_level(page, url, checks, keep)
        if frames is not None:
            reload_and_read_progress(page, url, checks)
    finally:
        if browser is not None:
            os.killpg(browser.pid, signal.SIGTERM)
            browser.wait(10)
        server.terminate()
        server.wait(10)
        shutil.rmtree(profile, ignore_errors=True)
    print_figures(build, frames, desktop_frames(args.desktop))
    print(f"web: console and screenshot in {keep}; {time.monotonic() - began:.0f} s")
    print(f"web: {checks.passed} passed, {checks.failed} failed")
    return 0 if checks.failed == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
