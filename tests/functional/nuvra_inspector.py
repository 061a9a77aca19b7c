"""Drives nuvra-demo through its inspector (JSON lines on stdin/stdout) under xvfb-run.

    with Demo("hub_dashboard") as demo:
        demo.ok("getResult", payload={...})
        demo.ok("waitFor", route="movement-health-dashboard")
        demo.ok("tap", name="Assessments")
        event = demo.event("receiveResult")

Test scripts call run(), which takes the demo's path and the output folder from the command line
(as CTest passes them) and runs their unittest cases. Standard library only.
"""

import itertools
import json
import os
import queue
import random
import signal
import subprocess
import sys
import struct
import threading
import time
import unittest
import zlib
from pathlib import Path

DEMO = None  # path of nuvra-demo, set by run()
OUTPUT = None  # folder for screenshots and logs, set by run()

START_TIMEOUT_S = 60.0  # xvfb-run, Xvfb and the module's first frame
COMMAND_TIMEOUT_S = 20.0


class InspectorError(AssertionError):
    """An answer with "ok": false, a missing answer, or a demo that went away."""


class Demo:
    """One nuvra-demo --inspector process under xvfb-run, stopped on exit of the with block."""

    def __init__(self, name, extra_args=(), display=True):
        self.name = name
        OUTPUT.mkdir(parents=True, exist_ok=True)
        self.log_path = OUTPUT / f"{name}.log"
        self._log = open(self.log_path, "w")
        command = [str(DEMO), "--inspector", *extra_args]
        # Sanitizer builds name libraries for the demo alone to load first (tests/functional/
        # CMakeLists.txt says why); xvfb-run and Xvfb must not get them.
        preload = os.environ.get("NUVRA_DEMO_PRELOAD")
        if preload:
            command = ["env", f"LD_PRELOAD={preload}", *command]
        env = dict(os.environ)
        if display:
            # A random first display number: parallel tests rarely race for the same one, and
            # xvfb-run -a moves on when it is taken.
            command = ["xvfb-run", "-n", str(random.randint(100, 30000)), "-a", *command]
        else:
            env["QT_QPA_PLATFORM"] = "offscreen"
        self._proc = subprocess.Popen(
            command, stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=self._log, env=env,
            start_new_session=True)
        self._answers = queue.Queue()
        self._events = queue.Queue()
        self._ids = itertools.count(1)
        self._reader = threading.Thread(target=self._read, daemon=True)
        self._reader.start()
        # The first answer comes once the event loop runs.
        self.command("routes", timeout=START_TIMEOUT_S)

    def __enter__(self):
        return self

    def __exit__(self, exc_type, exc, tb):
        status = self.stop()
        if exc_type is None and status != 0:
            raise InspectorError(f"the demo exited with status {status}; see {self.log_path}")
        return False

    def _read(self):
        for raw in self._proc.stdout:
            try:
                message = json.loads(raw)
            except ValueError:
                message = {"ok": False, "error": f"not a JSON line: {raw!r}"}
            (self._events if "event" in message else self._answers).put(message)
        self._answers.put(None)
        self._events.put(None)

    def command(self, cmd, timeout=COMMAND_TIMEOUT_S, **fields):
        """Sends one command and gives its answer (whatever "ok" says)."""
        request_id = next(self._ids)
        line = json.dumps({"cmd": cmd, "id": request_id, **fields}) + "\n"
        try:
            self._proc.stdin.write(line.encode())
            self._proc.stdin.flush()
        except (BrokenPipeError, ValueError):
            raise InspectorError(f"the demo is gone; see {self.log_path}") from None
        deadline = time.monotonic() + timeout
        while True:
            try:
                answer = self._answers.get(timeout=max(0.0, deadline - time.monotonic()))
            except queue.Empty:
                raise InspectorError(f"no answer to {cmd} within {timeout} s") from None
            if answer is None:
                self._answers.put(None)
                raise InspectorError(f"the demo ended before answering {cmd}; "
                                     f"see {self.log_path}")
            if answer.get("id") == request_id:
                return answer
            if "id" not in answer:  # an answer to a line the inspector could not read
                raise InspectorError(f"unexpected answer {answer}")

    def ok(self, cmd, timeout=COMMAND_TIMEOUT_S, **fields):
        """Sends one command that must succeed; gives its answer."""
        if cmd == "waitFor":
            timeout = max(timeout, fields.get("timeoutMs", 5000) / 1000 + 10)
        answer = self.command(cmd, timeout=timeout, **fields)
        if not answer.get("ok"):
            raise InspectorError(f"{cmd} {fields}: {answer.get('error')}")
        return answer

    def routes(self):
        return self.ok("routes")["routes"]

    def found(self, **selector):
        return self.ok("find", **selector)["found"]

    def rect(self, **selector):
        answer = self.ok("find", **selector)
        if not answer["found"]:
            raise InspectorError(f"nothing visible with {selector}")
        return answer["rect"]

    def screenshot(self, name):
        path = OUTPUT / f"{name}.png"
        self.ok("screenshot", path=str(path))
        return path

    def event(self, kind, timeout=COMMAND_TIMEOUT_S):
        """The next event; it must be of this kind."""
        try:
            event = self._events.get(timeout=timeout)
        except queue.Empty:
            raise InspectorError(f"no {kind} event within {timeout} s") from None
        if event is None:
            self._events.put(None)
            raise InspectorError(f"the demo ended before a {kind} event")
        if event.get("event") != kind:
            raise InspectorError(f"expected a {kind} event, got {event}")
        return event

    def stop(self):
        """Ends the demo by closing its input (it quits after the last answer)."""
        if self._proc.poll() is None:
            try:
                self._proc.stdin.close()
            except BrokenPipeError:
                pass
            try:
                self._proc.wait(timeout=15)
            except subprocess.TimeoutExpired:
                os.killpg(self._proc.pid, signal.SIGKILL)
                self._proc.wait()
        self._reader.join(timeout=5)
        self._proc.stdout.close()
        self._log.close()
        return self._proc.returncode


def png_pixels(path):
    """(width, height, rows of (r, g, b) tuples) of an 8-bit RGB or RGBA PNG, as the demo saves
    its screenshots."""
    data = Path(path).read_bytes()
    pos, idat = 8, b""
    while pos < len(data):
        (length,) = struct.unpack(">I", data[pos:pos + 4])
        kind, body = data[pos + 4:pos + 8], data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            if depth != 8 or colour not in (2, 6):
                raise ValueError(f"{path}: not an 8-bit RGB(A) PNG")
        elif kind == b"IDAT":
            idat += body
    bpp = 3 if colour == 2 else 4
    raw, stride = zlib.decompress(idat), width * bpp
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            left = line[x - bpp] if x >= bpp else 0
            up, corner = previous[x], previous[x - bpp] if x >= bpp else 0
            if kind == 1:
                line[x] = (line[x] + left) & 255
            elif kind == 2:
                line[x] = (line[x] + up) & 255
            elif kind == 3:
                line[x] = (line[x] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[x] = (line[x] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append([tuple(line[x * bpp:x * bpp + 3]) for x in range(width)])
        previous = line
    return width, height, rows


def run():
    """Runs the calling script's tests: argv is <nuvra-demo> <output folder> [unittest args]."""
    global DEMO, OUTPUT
    if len(sys.argv) < 3:
        sys.exit(f"usage: {sys.argv[0]} <path of nuvra-demo> <output folder> [unittest args]")
    DEMO = Path(sys.argv[1])
    OUTPUT = Path(sys.argv[2])
    unittest.main(argv=[sys.argv[0], *sys.argv[3:]], verbosity=2)
