#!/usr/bin/env python3
"""A tap is never lost: a fresh module's dashboard Close, tapped at once, after a pause, or just
after the host changed the tiles, always leaves the module, even when the tap is the demo's last
command."""

import sys

sys.dont_write_bytecode = True

import time  # noqa: E402
import unittest  # noqa: E402
from concurrent.futures import ThreadPoolExecutor  # noqa: E402

from nuvra_inspector import Demo, InspectorError, run  # noqa: E402

DASHBOARD = "movement-health-dashboard"
RUNS_PER_CASE = 10
PARALLEL = 4


def close_once(name, before_tap):
    """One fresh demo: opens the dashboard, taps Close and ends its input at once. Gives the
    events that came, in order."""
    with Demo(name) as demo:
        demo.ok("getResult", payload={"apiKey": "k", "userId": "u",
                                      "apiBaseUrl": "http://127.0.0.1:9", "startingPage": DASHBOARD})
        demo.ok("waitFor", route=DASHBOARD, timeoutMs=8000)
        before_tap(demo)
        demo.ok("tap", name="Close")
    events = []
    while True:
        try:
            events.append(demo.event("receiveResult" if not events else "close", timeout=1)["event"])
        except InspectorError:
            return events


CASES = {
    "at_once": lambda demo: None,
    "after_a_pause": lambda demo: time.sleep(0.4),
    "after_new_tiles": lambda demo: demo.ok("getResult", payload={"dashboard_items": ["minis"]}),
}


class CloseTaps(unittest.TestCase):

    def test_every_close_tap_leaves_the_module(self):
        jobs = [(f"taps_{case}_{i}", case) for case in CASES for i in range(RUNS_PER_CASE)]
        with ThreadPoolExecutor(PARALLEL) as pool:
            results = list(pool.map(lambda job: (job, close_once(job[0], CASES[job[1]])), jobs))
        lost = [name for (name, _), events in results if events != ["receiveResult", "close"]]
        print(f"{len(jobs) - len(lost)}/{len(jobs)} Close taps acted on", file=sys.stderr)
        self.assertEqual(lost, [], "taps without receiveResult and close (see their logs)")


if __name__ == "__main__":
    run()
