#!/usr/bin/env python3
"""The README's examples work: the tour steps it quotes are the tour's own (which
functional_tour runs), and each of its shell examples that uses the demo or the demo backend
runs to its end, every inspector answer "ok" and everything it looked for found (the tour's
own commands are functional_tour's)."""

import sys

sys.dont_write_bytecode = True

import json  # noqa: E402
import os  # noqa: E402
import re  # noqa: E402
import socket  # noqa: E402
import subprocess  # noqa: E402
import unittest  # noqa: E402
from pathlib import Path  # noqa: E402

import nuvra_inspector  # noqa: E402
from nuvra_inspector import run  # noqa: E402

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "demo" / "tour"))
from tour_steps import STEPS  # noqa: E402

TIMEOUT_S = 120


def blocks(language):
    text = (ROOT / "README.md").read_text()
    return [m.group(1) for m in re.finditer(r"```" + language + r"\n(.*?)```", text, re.S)]


def squeeze(text):
    return re.sub(r"\s+", "", text)


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class ReadmeExamples(unittest.TestCase):

    def test_quoted_tour_steps_are_the_tours_own(self):
        source = squeeze((ROOT / "demo" / "tour" / "tour_steps.py").read_text())
        names = {step["name"] for step in STEPS}
        quoted = [b for b in blocks("python") if "step(" in b]
        self.assertTrue(quoted)
        for block in quoted:
            for call in re.split(r"\n(?=\s*step\()", block.strip()):
                with self.subTest(step=call.split(",")[0]):
                    self.assertIn(squeeze(call), source)
                    self.assertIn(re.search(r'step\("([^"]+)"', call).group(1), names)

    def test_gallery_shows_every_step(self):
        gallery = (ROOT / "docs" / "tour.md").read_text()
        for number, step in enumerate(STEPS, 1):
            shot = f"screenshots/tour/{number:02d}-{step['name']}.png"
            with self.subTest(step=step["name"]):
                self.assertIn(shot, gallery)
                self.assertTrue((ROOT / "docs" / shot).exists())

    def test_shell_examples_run(self):
        if os.environ.get("NUVRA_DEMO_PRELOAD") or os.environ.get("LSAN_OPTIONS"):
            self.skipTest("the README's commands start the demo as written, without the set-up "
                          "a sanitizer build's demo needs")
        build = Path(nuvra_inspector.DEMO).resolve().parents[2]
        # The tour's own commands are functional_tour's (the same take_tour), and
        # make_gallery.py rewrites docs/: neither runs here.
        examples = [b for b in blocks("sh") if "build/default/demo/" in b
                    and "run_tour.py" not in b]
        self.assertGreaterEqual(len(examples), 4)
        for example in examples:
            with self.subTest(example=example.splitlines()[0]):
                # Each example's own ports, free ones here; this build's programs.
                script = example.replace("build/default/", f"{build}/")
                for port in sorted(set(re.findall(r"\b(8\d{3})\b", script))):
                    script = re.sub(rf"\b{port}\b", str(free_port()), script)
                done = subprocess.run(["bash", "-e", "-o", "pipefail", "-c", script],
                                      cwd=ROOT, capture_output=True, timeout=TIMEOUT_S)
                out = done.stdout.decode()
                self.assertEqual(done.returncode, 0, out + done.stderr.decode())
                answers = [json.loads(line) for line in out.splitlines()
                           if line.startswith("{") and '"ok"' in line]
                if "--inspector" in example:
                    self.assertTrue(answers, out)
                for answer in answers:
                    self.assertTrue(answer["ok"], answer)
                    self.assertTrue(answer.get("found", True), answer)


if __name__ == "__main__":
    run()
