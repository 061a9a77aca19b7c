#!/usr/bin/env python3
"""The demo host's own command line: what it sends by default, --get-result, --stdio-channel,
running without a display, and that the API key never shows in its output."""

import sys

sys.dont_write_bytecode = True

import json  # noqa: E402
import os  # noqa: E402
import subprocess  # noqa: E402
import tempfile  # noqa: E402
import unittest  # noqa: E402

import nuvra_inspector as inspector  # noqa: E402
from nuvra_inspector import run  # noqa: E402

TIMEOUT_S = 60


def demo(*args, env=None, stdin=None, offscreen=True):
    """Runs nuvra-demo to its end; gives (status, stdout, stderr)."""
    environment = dict(os.environ if env is None else env)
    if offscreen:
        environment["QT_QPA_PLATFORM"] = "offscreen"
    done = subprocess.run([str(inspector.DEMO), *args], input=stdin, capture_output=True,
                          env=environment, timeout=TIMEOUT_S)
    return done.returncode, done.stdout.decode(), done.stderr.decode()


class DemoHost(unittest.TestCase):

    def test_default_get_result_opens_the_dashboard(self):
        status, out, err = demo("--measure-startup")
        self.assertEqual(status, 0, err)
        figures = json.loads(out)
        self.assertEqual(figures["topRoute"], "movement-health-dashboard")
        self.assertGreater(figures["firstFrameMs"], 0)
        self.assertGreater(figures["getResultToFrameMs"], 0)
        self.assertGreater(figures["peakRssKb"], 0)

    def test_no_runtime_folder_complaint_without_a_login_session(self):
        environment = {k: v for k, v in os.environ.items() if k != "XDG_RUNTIME_DIR"}
        status, _, err = demo("--measure-startup", env=environment)
        self.assertEqual(status, 0, err)
        self.assertNotIn("XDG_RUNTIME_DIR", err)

    def test_get_result_file_is_sent_as_it_stands(self):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "payload.json")
            with open(path, "w") as f:
                f.write('{"startingPage": "minis"}\n')
            status, out, err = demo("--measure-startup", "--get-result", path)
            self.assertEqual(status, 0, err)
            self.assertEqual(json.loads(out)["topRoute"], "minis")

            # A malformed text goes too: the module refuses it and nothing changes.
            with open(path, "w") as f:
                f.write('{"startingPage": ')
            status, out, err = demo("--measure-startup", "--get-result", path)
            self.assertEqual(status, 1)
            self.assertEqual(out, "")
            self.assertIn('the module refused "getResult"', err)

    def test_api_key_is_never_printed(self):
        key = "secret-key-4711"
        status, out, err = demo("--measure-startup", "--api-key", key)
        self.assertEqual(status, 0, err)
        self.assertNotIn(key, out + err)
        status, out, err = demo("--measure-startup", "--backend", "http://127.0.0.1:9",
                                "--api-key", key)
        self.assertEqual(status, 0, err)
        self.assertNotIn(key, out + err)

    def test_stdio_channel_speaks_json_lines_only(self):
        calls = [
            {"id": 1, "method": "getResult", "arguments": '{"startingPage": "minis"}'},
            {"id": 2, "method": "getResult", "arguments": "{not json"},
        ]
        text = "".join(json.dumps(call) + "\n" for call in calls)
        process = subprocess.Popen(
            [str(inspector.DEMO), "--stdio-channel"], stdin=subprocess.PIPE,
            stdout=subprocess.PIPE, stderr=subprocess.PIPE,
            env={**os.environ, "QT_QPA_PLATFORM": "offscreen"})
        try:
            process.stdin.write(text.encode())
            process.stdin.flush()
            hello = json.loads(process.stdout.readline())
            replies = [json.loads(process.stdout.readline()) for _ in calls]
        finally:
            process.kill()
            process.communicate(timeout=TIMEOUT_S)
        self.assertEqual(hello["event"], "hello")
        self.assertEqual(replies[0], {"id": 1, "result": None})
        self.assertEqual(replies[1]["id"], 2)
        self.assertIn("error", replies[1])

    def test_a_reader_that_goes_away_does_not_kill_the_demo(self):
        process = subprocess.Popen(
            [str(inspector.DEMO), "--inspector"], stdin=subprocess.PIPE,
            stdout=subprocess.PIPE, stderr=subprocess.PIPE,
            env={**os.environ, "QT_QPA_PLATFORM": "offscreen"})
        process.stdin.write(b'{"cmd":"routes"}\n')
        process.stdin.flush()
        self.assertTrue(json.loads(process.stdout.readline())["ok"])
        process.stdout.close()  # nobody reads the answers any more
        _, err = process.communicate(b'{"cmd":"routes"}\n{"cmd":"backend"}\n', timeout=TIMEOUT_S)
        self.assertEqual(process.returncode, 0, err.decode())

    def test_window_size_and_backend_faults(self):
        with inspector.Demo("demo_host_small", extra_args=["--size", "375x667"],
                            display=False) as small:
            path = small.screenshot("demo_host_small")
            self.assertEqual(inspector.png_pixels(path)[:2], (375, 667))
            # The embedded backend fails or stalls on a path when asked, and recovers.
            backend = small.ok("backend")
            for bad in ({"path": "api"}, {"path": "/api", "status": 42},
                        {"path": "/api", "stall": True, "status": 500}, {"path": "/api"}):
                self.assertFalse(small.command("backendFault", **bad)["ok"], bad)
            small.ok("backendFault", path="/api/v1/assessments", stall=True)
            small.ok("getResult", payload={"apiKey": backend["apiKey"], "userId": "u",
                                           "apiBaseUrl": backend["url"],
                                           "startingPage": "assessments"})
            small.ok("waitFor", objectName="assessmentsLoadingList")
            self.assertEqual(small.ok("backendFault", clear=True)["held"], 1)
            small.ok("waitFor", text="0/9 complete")

    def test_usage_errors_and_no_display(self):
        for args in (["--stdio-channel", "--inspector"], ["--backend", "ftp://x"],
                     ["--inspector", "--get-result", "x.json"], ["--get-result", "/no/such"],
                     ["stray"], ["--size", "375"], ["--size", "375x"], ["--size", "0x667"],
                     ["--size", "375x66700"], ["--size", "-375x667"],
                     ["--backend-port", "0"], ["--backend-port", "70000"],
                     ["--backend-port", "8080", "--backend", "http://127.0.0.1:8080"]):
            with self.subTest(args=args):
                status, out, err = demo(*args)
                self.assertEqual(status, 2, err)
                self.assertEqual(out, "")
                self.assertIn("nuvra-demo:", err)

        bare = {k: v for k, v in os.environ.items()
                if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
        status, out, err = demo(env=bare, offscreen=False)
        self.assertEqual(status, 1)
        self.assertIn("xvfb-run -a nuvra-demo", err)


if __name__ == "__main__":
    run()
