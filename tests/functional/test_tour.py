#!/usr/bin/env python3
"""The demo tour that scripts/run-demo takes without a display: every step's screen comes up,
its events come, and a screenshot of it is left."""

import sys

sys.dont_write_bytecode = True

import unittest  # noqa: E402
from pathlib import Path  # noqa: E402

import nuvra_inspector  # noqa: E402
from nuvra_inspector import png_pixels, run  # noqa: E402

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "demo" / "tour"))
from run_tour import take_tour  # noqa: E402
from tour_steps import STEPS  # noqa: E402


class Tour(unittest.TestCase):

    def test_every_step_leaves_its_screenshot(self):
        shots = take_tour(nuvra_inspector.DEMO, nuvra_inspector.OUTPUT / "tour")
        self.assertEqual([path.name for path in shots],
                         [f"{n:02d}-{step['name']}.png" for n, step in enumerate(STEPS, 1)])
        for path in shots:
            width, height, _ = png_pixels(path)
            self.assertEqual((width, height), (390, 844), path)


if __name__ == "__main__":
    run()
