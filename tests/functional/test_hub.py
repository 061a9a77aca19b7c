#!/usr/bin/env python3
"""Journeys through the hub screens (splash, dashboard, directory, missing keys) as a user makes
them: the host's "getResult", taps, and what comes back to the host when the user leaves."""

import sys

sys.dont_write_bytecode = True

import json  # noqa: E402
import time  # noqa: E402
import unittest  # noqa: E402

from nuvra_inspector import Demo, png_pixels, run  # noqa: E402

DASHBOARD = "movement-health-dashboard"
COUNTERS = ["assessmentsStarted", "assessmentsSubmitted", "exercisesViewed", "workoutsStarted",
            "workoutsCompleted"]
TILES = {  # dashboard item -> the tile's accessible name
    "assessments": "Assessments",
    "prescriptions": "Prescriptions",
    "session-builder": "Session Builder",
    "minis": "Your Sessions",
    "health-score": "nuvra Health Score",
}


def payload(demo, **fields):
    """A "getResult" payload for the demo's own backend."""
    backend = demo.ok("backend")
    return {"apiKey": backend["apiKey"], "userId": "demo-user", "apiBaseUrl": backend["url"],
            **fields}


def position(rect):
    """Reading order of a tile: row first, then column."""
    x, y, _, _ = rect
    return (round(y), round(x))


class HubJourneys(unittest.TestCase):

    def test_without_get_result_the_splash_page_stays(self):
        with Demo("hub_splash") as demo:
            time.sleep(1.5)  # a module that moved on by itself would have done so by now
            self.assertEqual(demo.routes(), ["splash-page"])
            demo.screenshot("splash")

    def test_dashboard_tile_back_and_close(self):
        with Demo("hub_dashboard") as demo:
            answer = demo.ok("getResult", payload=payload(demo, startingPage=DASHBOARD))
            self.assertNotIn("error", answer)
            demo.ok("waitFor", route=DASHBOARD)
            demo.ok("waitFor", name="Assessments")
            self.assertTrue(demo.found(text="Movement\nHealth Dashboard"))
            for name in TILES.values():
                self.assertTrue(demo.found(name=name), name)
            demo.screenshot("dashboard")

            demo.ok("tap", name="Assessments")
            demo.ok("waitFor", route="assessments")
            self.assertEqual(demo.routes(), [DASHBOARD, "assessments"])
            demo.ok("waitFor", name="Back")
            demo.ok("tap", name="Back")
            demo.ok("waitFor", route=DASHBOARD)
            self.assertEqual(demo.routes(), [DASHBOARD])

            demo.ok("waitFor", name="Close")
            demo.ok("tap", name="Close")
            result = demo.event("receiveResult")
            counters = json.loads(result["arguments"], object_pairs_hook=list)
            self.assertEqual([key for key, _ in counters], COUNTERS)
            self.assertEqual([value for _, value in counters], [0] * 5)
            demo.event("close")

    def test_unknown_start_page_opens_the_directory(self):
        with Demo("hub_directory") as demo:
            demo.ok("getResult", payload=payload(demo, startingPage="no-such-page"))
            demo.ok("waitFor", route="directory")
            demo.ok("waitFor", name="Prescriptions")
            self.assertTrue(demo.found(name="Assessments"))
            demo.screenshot("directory")

            demo.ok("tap", name="Prescriptions")
            demo.ok("waitFor", route="prescriptions")
            self.assertEqual(demo.routes(), ["directory", "prescriptions"])
            demo.ok("waitFor", name="Back")
            demo.ok("tap", name="Back")
            demo.ok("waitFor", route="directory")
            self.assertEqual(demo.routes(), ["directory"])

    def test_assessment_without_id_shows_the_missing_keys_page(self):
        with Demo("hub_empty_keys") as demo:
            demo.ok("getResult", payload=payload(demo, startingPage="assessment"))
            demo.ok("waitFor", route="empty-keys")
            demo.ok("waitFor", text="apiKey & userId params are required")
            self.assertEqual(demo.routes(), ["empty-keys"])
            shot = demo.screenshot("empty_keys")
            # Dark text on white, drawn in grey levels as on a phone: no coloured edges.
            x, y, w, h = (round(v) for v in demo.rect(text="apiKey & userId params are required"))
            _, _, rows = png_pixels(shot)
            spreads = [max(px) - min(px) for row in rows[y:y + h] for px in row[x:x + w]]
            self.assertLess(max(spreads), 12, "coloured text edges")
            self.assertLess(min(min(px) for row in rows[y:y + h] for px in row[x:x + w]), 100)

    def test_malformed_get_result_is_an_error_and_changes_nothing(self):
        malformed = [
            '{"startingPage": "minis"',  # cut short
            "",
            "not json",
            '["startingPage", "minis"]',
            '{"startingPage": 5}',
            '{"startingPage": "assessment", "assessmentId": 3.0}',  # an id must be an integer
            '{"startingPage": "minis", "dashboard_items": "minis"}',
        ]
        with Demo("hub_malformed") as demo:
            for expected in (["splash-page"], [DASHBOARD]):
                if expected == [DASHBOARD]:
                    demo.ok("getResult", payload=payload(demo, startingPage=DASHBOARD))
                    demo.ok("waitFor", route=DASHBOARD)
                for text in malformed:
                    with self.subTest(text=text, before=expected[0]):
                        answer = demo.ok("getResult", text=text)
                        self.assertTrue(answer.get("error"), answer)
                        self.assertEqual(demo.routes(), expected)

    def test_dashboard_items_choose_and_order_the_tiles(self):
        with Demo("hub_dashboard_items") as demo:
            demo.ok("getResult", payload=payload(demo, startingPage=DASHBOARD,
                                                 dashboard_items=["minis", "assessments"]))
            demo.ok("waitFor", route=DASHBOARD)
            demo.ok("waitFor", objectName="dashboard-tile-assessments")
            shown = {item for item in TILES if demo.found(objectName=f"dashboard-tile-{item}")}
            self.assertEqual(shown, {"minis", "assessments"})
            self.assertLess(position(demo.rect(objectName="dashboard-tile-assessments")),
                            position(demo.rect(objectName="dashboard-tile-minis")))
            demo.screenshot("dashboard_two_tiles")


if __name__ == "__main__":
    run()
