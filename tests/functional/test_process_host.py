#!/usr/bin/env python3
"""The module hosted by another process over JSON lines (nuvra-demo --stdio-channel), as a host
team's own process drives it: the hello line, the ways to end the module (a "close" call, the
end of its input, SIGTERM, a host that dies), and a host that stops reading for a while."""

import sys

sys.dont_write_bytecode = True

import json  # noqa: E402
import os  # noqa: E402
import signal  # noqa: E402
import subprocess  # noqa: E402
import threading  # noqa: E402
import time  # noqa: E402
import unittest  # noqa: E402

import nuvra_inspector as inspector  # noqa: E402
from nuvra_inspector import run  # noqa: E402

TIMEOUT_S = 30
# The burst's 2,000 new screens, under the sanitizers with their slow unwinder on a busy machine,
# took a little over 3 minutes.
BURST_TIMEOUT_S = 400 if "ASAN_OPTIONS" in os.environ else 180
COUNTERS = {"assessmentsStarted": 0, "assessmentsSubmitted": 0, "exercisesViewed": 0,
            "workoutsStarted": 0, "workoutsCompleted": 0}


class Host:
    """A host process's side: writes calls, reads lines on a thread of its own."""

    def __init__(self, *command_prefix):
        self.process = subprocess.Popen(
            [*command_prefix, str(inspector.DEMO), "--stdio-channel"], stdin=subprocess.PIPE,
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
            env={**os.environ, "QT_QPA_PLATFORM": "offscreen"})
        self.lines = []
        self._reading = threading.Event()
        self._reading.set()
        self._reader = threading.Thread(target=self._read, daemon=True)
        self._reader.start()

    def _read(self):
        buffer = b""
        while True:
            self._reading.wait()
            chunk = os.read(self.process.stdout.fileno(), 65536)
            if not chunk:
                return
            buffer += chunk
            *complete, buffer = buffer.split(b"\n")
            self.lines.extend(json.loads(line) for line in complete if line)

    def pause_reading(self):
        self._reading.clear()

    def resume_reading(self):
        self._reading.set()

    def send(self, message):
        self.process.stdin.write((json.dumps(message) + "\n").encode())
        self.process.stdin.flush()

    def wait_for(self, test, timeout=TIMEOUT_S):
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            for line in list(self.lines):
                if test(line):
                    return line
            time.sleep(0.02)
        raise AssertionError(f"no such line; seen {self.lines[-5:]}")

    def answer_receive_result(self):
        call = self.wait_for(lambda line: line.get("method") == "receiveResult")
        self.send({"id": call["id"], "result": None})
        return json.loads(call["arguments"])

    def ended(self, timeout=TIMEOUT_S):
        self.process.wait(timeout=timeout)
        self._reader.join(timeout=5)
        return self.process.returncode


class ProcessHost(unittest.TestCase):

    def setUp(self):
        self.host = Host()
        self.addCleanup(lambda: self.host.process.kill())
        hello = self.host.wait_for(lambda line: "event" in line)
        self.assertEqual(self.host.lines[0], hello)
        self.assertEqual(hello, {"event": "hello", "protocol": 1, "module": "0.1.0",
                                 "channel": "health.nuvra.test_nuvra_module/result"})
        self.host.send({"id": 1, "method": "getResult",
                        "arguments": json.dumps({"startingPage": "directory"})})
        self.assertEqual(self.host.wait_for(lambda line: line.get("id") == 1),
                         {"id": 1, "result": None})

    def assert_left_with_counters(self, answered=True):
        self.assertEqual(self.host.ended(), 0)
        methods = [line for line in self.host.lines if line.get("method") == "receiveResult"]
        self.assertEqual(len(methods), 1)
        self.assertEqual(json.loads(methods[0]["arguments"]), COUNTERS)
        # The close event is the last line, after the host's reply had its chance.
        self.assertEqual(self.host.lines[-1], {"event": "close"})

    def test_a_close_call_is_answered_then_the_module_leaves(self):
        self.host.send({"id": 2, "method": "close"})
        self.assertEqual(self.host.wait_for(lambda line: line.get("id") == 2),
                         {"id": 2, "result": None})
        self.assertEqual(self.host.answer_receive_result(), COUNTERS)
        self.assert_left_with_counters()

    def test_the_end_of_input_ends_the_module(self):
        self.host.process.stdin.close()
        self.assert_left_with_counters()

    def test_sigterm_ends_the_module_with_its_counters(self):
        self.host.process.send_signal(signal.SIGTERM)
        self.host.answer_receive_result()
        self.assert_left_with_counters()

    def test_a_host_that_stops_reading_and_bursts_is_served_afterwards(self):
        self.host.pause_reading()
        burst = "".join(json.dumps({"id": 100 + i, "method": "getResult", "arguments": json.dumps(
            {"startingPage": "directory" if i % 2 else "empty-keys"})}) + "\n" for i in range(2000))
        # A single-threaded host: writes the whole burst before it reads anything.
        self.host.process.stdin.write(burst.encode())
        self.host.process.stdin.flush()
        time.sleep(1)
        self.host.resume_reading()
        self.host.wait_for(lambda line: line.get("id") == 2099, timeout=BURST_TIMEOUT_S)
        self.assertEqual(sum(1 for line in self.host.lines if "result" in line), 2001)
        self.host.send({"id": 3, "method": "close"})
        self.host.answer_receive_result()
        self.assert_left_with_counters()


class DyingHost(unittest.TestCase):

    def test_a_host_that_dies_takes_the_module_with_it(self):
        # The host's process is a shell that keeps the module's input open in another process.
        shell = subprocess.Popen(
            ["sh", "-c", f'sleep 60 | "{inspector.DEMO}" --stdio-channel & echo $!; wait'],
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
            env={**os.environ, "QT_QPA_PLATFORM": "offscreen"})
        pid = int(shell.stdout.readline())
        time.sleep(1)
        shell.kill()
        shell.wait()
        end = time.monotonic() + 10
        while time.monotonic() < end and os.path.exists(f"/proc/{pid}"):
            with open(f"/proc/{pid}/stat") as stat:
                if stat.read().split(") ")[1].startswith("Z"):
                    break
            time.sleep(0.1)
        alive = os.path.exists(f"/proc/{pid}") and not open(
            f"/proc/{pid}/stat").read().split(") ")[1].startswith("Z")
        subprocess.run(["pkill", "-f", "sleep 60"], check=False)
        self.assertFalse(alive, "the module outlived its host")


if __name__ == "__main__":
    run()
