#!/usr/bin/env python3
"""Whole-process start-up and idle memory of the reader, side by side with an empty Qt window.

Start-up: the reader (quorvane) and bench_empty_window, an empty Qt Widgets window of the same size, run
alternately under one X server (a private Xvfb unless --display is given), each with a fresh home folder.
Both are started with QUORVANE_EXIT_AFTER_FIRST_FRAME, note their first frame the same way (the first
expose of the top-level window, once the paint it caused is out), print that moment on the monotonic clock
and close. Reported per program: the median time from just before the process is spawned to its first
frame, and to its exit; and the ratio of the reader to the empty window.

Memory: the proportional set size (PSS, from /proc/<pid>/smaps_rollup) of the empty window after 3 s
idle, of the reader on its splash screen and on the onboarding screen, and, given --home-build, on the
home screen with 100 live stories. For the last one the script serves the feed and its pictures itself
on 127.0.0.1, so --home-build must be a build of the reader made with that address:

    cmake --preset release -B build/release-local -DQUORVANE_API_BASE=http://127.0.0.1:8765
    cmake --build build/release-local --target quorvane app

Usage: bench/startup_bench.py [--build build/release] [--runs 21] [--memory-runs 3] [--home-build DIR]
Needs Python 3 and, without --display, Xvfb (Debian package xvfb).
"""

import argparse
import http.server
import json
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import threading
import time
from pathlib import Path

SPLASH_AT = 1.2     # seconds after the start: the splash is up (it lasts 1.7 s) and its picture is in
ONBOARDING_AT = 5.5  # the splash has gone and the onboarding screen has been idle for about 3 s
HOME_AT = 7.0       # the home screen has its live feed and the pictures on screen
EMPTY_IDLE = 3.0    # seconds of idle after the empty window's first frame
TIMEOUT = 60


def fresh_environment(home: Path, display: str, extra=None):
    env = {key: value for key, value in os.environ.items() if not key.startswith(("XDG_", "QT_"))}
    env.update({
        "HOME": str(home),
        "XDG_CONFIG_HOME": str(home / ".config"),
        "XDG_DATA_HOME": str(home / ".local/share"),
        "XDG_CACHE_HOME": str(home / ".cache"),
        "XDG_RUNTIME_DIR": str(home / "runtime"),
        "DISPLAY": display,
        "QT_QPA_PLATFORM": "xcb",
    })
    (home / "runtime").mkdir(mode=0o700)
    env.update(extra or {})
    return env


def start_xvfb():
    """A private X server; returns (process, display)."""
    if shutil.which("Xvfb") is None:
        sys.exit("Xvfb is missing: apt-get install xvfb, or pass --display")
    read_end, write_end = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1600x1000x24", "-nolisten", "tcp"],
        pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as pipe:
        number = pipe.readline().strip()
    if not number:
        server.kill()
        sys.exit("Xvfb did not start")
    return server, ":" + number


def time_one(program: Path, display: str, arguments=()):
    """(ms to the first frame, ms to the exit) of one run with a fresh home folder."""
    with tempfile.TemporaryDirectory(prefix="startup-bench-") as folder:
        env = fresh_environment(Path(folder), display, {"QUORVANE_EXIT_AFTER_FIRST_FRAME": "1"})
        started = time.monotonic_ns()
        run = subprocess.run([str(program), *arguments], env=env, stdout=subprocess.DEVNULL,
                             stderr=subprocess.PIPE, text=True, timeout=TIMEOUT)
        ended = time.monotonic_ns()
    if run.returncode != 0:
        sys.exit(f"{program} failed with {run.returncode}:\n{run.stderr}")
    frame = None
    for line in run.stderr.splitlines():
        if line.startswith("first frame: "):
            frame = int(line.split()[2])
    if frame is None:
        sys.exit(f"{program} reported no first frame:\n{run.stderr}")
    return (frame - started) / 1e6, (ended - started) / 1e6


def read_pss(pid: int):
    """PSS and its anonymous, file and shared-memory parts, in MiB."""
    values = {}
    with open(f"/proc/{pid}/smaps_rollup") as rollup:
        for line in rollup:
            fields = line.split()
            if fields[0] in ("Pss:", "Pss_Anon:", "Pss_File:", "Pss_Shmem:"):
                values[fields[0].rstrip(":")] = int(fields[1]) / 1024
    return values


def pss_at(program: Path, display: str, moments, arguments=()):
    """The PSS of one run at each moment (seconds after the start); the process is ended afterwards."""
    with tempfile.TemporaryDirectory(prefix="startup-bench-") as folder:
        env = fresh_environment(Path(folder), display)
        started = time.monotonic()
        process = subprocess.Popen([str(program), *arguments], env=env, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        samples = []
        try:
            for moment in moments:
                time.sleep(max(0.0, started + moment - time.monotonic()))
                if process.poll() is not None:
                    sys.exit(f"{program} ended early with {process.returncode}")
                samples.append(read_pss(process.pid))
        finally:
            process.send_signal(signal.SIGTERM)
            try:
                process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
    return samples


class FeedServer:
    """The back end of the home-screen measurement: a feed of 100 stories and their pictures."""

    def __init__(self, port: int, pictures):
        self.pictures = [path.read_bytes() for path in pictures]
        if not self.pictures:
            sys.exit("No pictures to serve: the build has no assets/images/*.jpg")
        self.requests = 0
        server = self

        class Handler(http.server.BaseHTTPRequestHandler):
            def log_message(self, *args):
                pass

            def do_GET(self):
                server.requests += 1
                path = self.path.split("?")[0]
                if path == "/api/v1/feed":
                    self.reply(200, "application/json", json.dumps(server.feed()).encode())
                elif path.startswith("/media/") and path.endswith(".jpg"):
                    number = int(path[len("/media/"):-len(".jpg")] or 0)
                    self.reply(200, "image/jpeg", server.pictures[number % len(server.pictures)])
                elif path.startswith("/api/"):
                    self.reply(200, "application/json", b'{"code":0,"data":[]}')
                else:
                    self.reply(404, "text/plain", b"not found")

            def do_POST(self):
                length = int(self.headers.get("Content-Length") or 0)
                self.rfile.read(length)
                self.reply(200, "application/json", b'{"code":0}')

            def reply(self, status, kind, body):
                self.send_response(status)
                self.send_header("Content-Type", kind)
                self.send_header("Content-Length", str(len(body)))
                self.end_headers()
                self.wfile.write(body)

        self.http = http.server.ThreadingHTTPServer(("127.0.0.1", port), Handler)
        self.thread = threading.Thread(target=self.http.serve_forever, daemon=True)
        self.thread.start()

    @staticmethod
    def feed():
        categories = ["world", "china", "business", "tech", "culture", "sports", "travel", "health"]
        items = []
        for number in range(100):
            items.append({
                "id": f"live-{number:03d}",
                "title": f"Live story {number}: a headline long enough to wrap onto a second line of a card",
                "summary": "A summary of the story in two sentences. It is there so that cards have text below their titles.",
                "body": [{"type": "paragraph", "text": "A paragraph of the story. " * 12} for _ in range(6)],
                "tags": ["live", categories[number % len(categories)]],
                "image": f"/media/{number}.jpg",
                "publishedAt": f"2026-01-{1 + number % 28:02d}T{number % 24:02d}:00:00Z",
                "views": 1000 + 37 * number,
                "category": categories[number % len(categories)],
                "featured": number < 5,
                "breaking": number < 2,
                "source": "Local back end",
            })
        return {"code": 0, "data": {"items": items}}

    def close(self):
        self.http.shutdown()
        self.http.server_close()


def median(values):
    return statistics.median(values) if values else float("nan")


def describe(values):
    return f"{median(values):7.1f} ms  (min {min(values):.1f}, max {max(values):.1f})"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--build", default="build/release", help="the release build of the reader and bench_empty_window")
    parser.add_argument("--runs", type=int, default=21, help="start-up runs of each program")
    parser.add_argument("--memory-runs", type=int, default=3, help="memory runs of each program (0: none)")
    parser.add_argument("--home-build", help="a build whose back end is http://127.0.0.1:PORT (see above)")
    parser.add_argument("--port", type=int, default=8765, help="the local back end's port for --home-build")
    parser.add_argument("--display", help="an X display to use instead of a private Xvfb")
    options = parser.parse_args()

    build = Path(options.build)
    reader = build / "quorvane"
    empty = build / "bench" / "bench_empty_window"
    for program in (reader, empty):
        if not os.access(program, os.X_OK):
            sys.exit(f"{program} is missing: build the release preset first")

    server, display = (None, options.display) if options.display else start_xvfb()
    try:
        # One warm-up run each, so that neither pays for a cold disk cache.
        time_one(reader, display)
        time_one(empty, display)
        frames = {"reader": [], "empty": []}
        exits = {"reader": [], "empty": []}
        for run in range(options.runs):
            order = [("reader", reader), ("empty", empty)]
            if run % 2:
                order.reverse()
            for name, program in order:
                frame, ended = time_one(program, display)
                frames[name].append(frame)
                exits[name].append(ended)

        print(f"Start-up, {options.runs} runs each, alternating ({reader} and {empty}):")
        print(f"  first frame   reader {describe(frames['reader'])}")
        print(f"                empty  {describe(frames['empty'])}")
        print(f"                ratio  {median(frames['reader']) / median(frames['empty']):.2f}x")
        print(f"  process exit  reader {describe(exits['reader'])}")
        print(f"                empty  {describe(exits['empty'])}")
        print(f"                ratio  {median(exits['reader']) / median(exits['empty']):.2f}x")

        if options.memory_runs > 0:
            empty_pss, splash_pss, onboarding_pss, home_pss = [], [], [], []
            empty_moment = median(frames["empty"]) / 1000 + EMPTY_IDLE
            for _ in range(options.memory_runs):
                empty_pss += pss_at(empty, display, [empty_moment])
                splash, onboarding = pss_at(reader, display, [SPLASH_AT, ONBOARDING_AT])
                splash_pss.append(splash)
                onboarding_pss.append(onboarding)
            if options.home_build:
                home_reader = Path(options.home_build) / "quorvane"
                pictures = sorted((build / "assets" / "images").glob("*.jpg"))
                feed = FeedServer(options.port, pictures)
                try:
                    for _ in range(options.memory_runs):
                        home_pss += pss_at(home_reader, display, [HOME_AT], ["--shot=home"])
                finally:
                    feed.close()
                if feed.requests == 0:
                    sys.exit(f"{home_reader} never asked the local back end: was it built with "
                             f"QUORVANE_API_BASE=http://127.0.0.1:{options.port}?")

            base = median([s["Pss"] for s in empty_pss])

            def line(label, samples):
                parts = {key: median([s[key] for s in samples]) for key in ("Pss", "Pss_Anon", "Pss_File", "Pss_Shmem")}
                print(f"  {label:34s} {parts['Pss']:6.1f} MiB  {parts['Pss'] / base:5.2f}x   "
                      f"(anonymous {parts['Pss_Anon']:.1f}, file {parts['Pss_File']:.1f}, shared {parts['Pss_Shmem']:.1f})")

            print(f"PSS, median of {options.memory_runs} runs (ratio to the empty window):")
            line(f"empty window, {EMPTY_IDLE:.0f} s idle", empty_pss)
            line(f"reader, splash at {SPLASH_AT} s", splash_pss)
            line(f"reader, onboarding at {ONBOARDING_AT} s", onboarding_pss)
            if home_pss:
                line(f"reader, home, 100 live stories, {HOME_AT} s", home_pss)
    finally:
        if server is not None:
            server.terminate()
            server.wait()


if __name__ == "__main__":
    main()
