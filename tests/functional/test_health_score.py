#!/usr/bin/env python3
"""The health score as a user reaches it: from the dashboard's tile to the score and the flagged
body segments, the whole list and back to the preview, and back to the dashboard. The demo
backend rates seven body segments for a user who has answered nothing yet."""

import sys

sys.dont_write_bytecode = True

import time  # noqa: E402
import unittest  # noqa: E402

from nuvra_inspector import Demo, run  # noqa: E402

DASHBOARD = "movement-health-dashboard"
# The demo backend's segments in its order; the preview shows the first three.
ANIMATION_S = 0.8  # the gauge fills and resizes over 500 ms
SEGMENTS = ["Neck", "Shoulders", "Upper Back", "Lower Back", "Hips", "Knees", "Ankles"]


def payload(demo, **fields):
    backend = demo.ok("backend")
    return {"apiKey": backend["apiKey"], "userId": "demo-user", "apiBaseUrl": backend["url"],
            **fields}


class HealthScoreJourney(unittest.TestCase):

    def shown_segments(self, demo):
        return [label for label in SEGMENTS if demo.found(text=label)]

    def test_tile_see_all_see_less_and_back(self):
        with Demo("health_score") as demo:
            demo.ok("getResult", payload=payload(demo, startingPage=DASHBOARD))
            demo.ok("waitFor", name="nuvra Health Score")
            demo.ok("tap", name="nuvra Health Score")
            demo.ok("waitFor", route="health-score")
            self.assertEqual(demo.routes(), [DASHBOARD, "health-score"])

            demo.ok("waitFor", text="SEE ALL")
            self.assertTrue(demo.found(text="Health Score"))
            self.assertTrue(demo.found(text="60"))  # no answers yet: the segments' baselines
            self.assertTrue(demo.found(text="/100"))
            self.assertEqual(self.shown_segments(demo), SEGMENTS[:3])
            time.sleep(ANIMATION_S)
            full_gauge = demo.rect(objectName="gauge")
            demo.screenshot("health_score_preview")

            demo.ok("tap", text="SEE ALL")
            demo.ok("waitFor", text="SEE LESS")
            demo.ok("waitFor", text="Ankles")
            self.assertEqual(self.shown_segments(demo), SEGMENTS)
            self.assertFalse(demo.found(text="Health Score"))
            time.sleep(ANIMATION_S)
            self.assertLess(demo.rect(objectName="gauge")[2], full_gauge[2])
            demo.screenshot("health_score_all")

            demo.ok("tap", text="SEE LESS")
            demo.ok("waitFor", text="SEE ALL")
            demo.ok("waitFor", text="Health Score")
            self.assertEqual(self.shown_segments(demo), SEGMENTS[:3])
            self.assertEqual(demo.routes(), [DASHBOARD, "health-score"])

            demo.ok("tap", name="Back")
            demo.ok("waitFor", route=DASHBOARD)
            self.assertEqual(demo.routes(), [DASHBOARD])


if __name__ == "__main__":
    run()
