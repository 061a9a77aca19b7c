#!/usr/bin/env python3
"""Journeys through the module's shell: a host that lets the backend configure the module, a
host that speaks again during a visit, and what the host gets back when the user leaves."""

import sys

sys.dont_write_bytecode = True

import json  # noqa: E402
import unittest  # noqa: E402

from nuvra_inspector import Demo, run  # noqa: E402

DASHBOARD = "movement-health-dashboard"
COUNTERS = ["assessmentsStarted", "assessmentsSubmitted", "exercisesViewed", "workoutsStarted",
            "workoutsCompleted"]
TILES = ["Assessments", "Prescriptions", "Session Builder", "Your Sessions", "nuvra Health Score"]


def credentials(demo):
    backend = demo.ok("backend")
    return {"apiKey": backend["apiKey"], "userId": "demo-user", "apiBaseUrl": backend["url"]}


def counters(event):
    pairs = json.loads(event["arguments"], object_pairs_hook=list)
    return [key for key, _ in pairs], [value for _, value in pairs]


class ShellJourneys(unittest.TestCase):

    def test_backend_configuration_opens_its_start_page(self):
        with Demo("shell_fetch_configuration") as demo:
            # No start page in the payload: the demo backend's configuration names the dashboard.
            answer = demo.ok("getResult",
                             payload={"fetchConfiguration": True, **credentials(demo)})
            self.assertNotIn("error", answer)
            demo.ok("waitFor", route=DASHBOARD)
            for name in TILES:
                demo.ok("waitFor", name=name)
            self.assertEqual(demo.routes(), [DASHBOARD])
            demo.screenshot("fetched_configuration_dashboard")

            demo.ok("tap", name="Close")
            keys, values = counters(demo.event("receiveResult"))
            self.assertEqual(keys, COUNTERS)
            self.assertEqual(values, [0] * 5)
            demo.event("close")

    def test_configuration_fetch_failures(self):
        with Demo("shell_fetch_failures") as demo:
            keys = credentials(demo)
            # Without the credentials to ask with, the host's call fails.
            for missing in ("apiKey", "apiBaseUrl"):
                with self.subTest(missing=missing):
                    payload = {"fetchConfiguration": True, **keys}
                    del payload[missing]
                    answer = demo.ok("getResult", payload=payload)
                    self.assertTrue(answer.get("error"), answer)
            # A backend that cannot be reached or refuses the key changes nothing, silently.
            for base_url, api_key in (("http://127.0.0.1:1", keys["apiKey"]),
                                      (keys["apiBaseUrl"], "not-the-key")):
                with self.subTest(base_url=base_url, api_key=api_key):
                    answer = demo.ok("getResult", payload={
                        "fetchConfiguration": True, "apiKey": api_key, "apiBaseUrl": base_url})
                    self.assertNotIn("error", answer)
                    self.assertEqual(demo.routes(), ["splash-page"])

    def test_second_get_result_starts_the_counters_again(self):
        with Demo("shell_second_get_result") as demo:
            demo.ok("getResult", payload={**credentials(demo), "startingPage": "assessments"})
            demo.ok("waitFor", name="Toe Touch")
            demo.ok("tap", name="Toe Touch")  # counted as started
            demo.ok("waitFor", route="assessment")

            # The host speaks again with another start page: a fresh navigation and a new visit.
            demo.ok("getResult", payload={**credentials(demo), "startingPage": DASHBOARD})
            demo.ok("waitFor", route=DASHBOARD)
            self.assertEqual(demo.routes(), [DASHBOARD])
            demo.ok("waitFor", name="Close")
            demo.ok("tap", name="Close")
            keys, values = counters(demo.event("receiveResult"))
            self.assertEqual(keys, COUNTERS)
            self.assertEqual(values, [0] * 5)
            demo.event("close")


if __name__ == "__main__":
    run()
