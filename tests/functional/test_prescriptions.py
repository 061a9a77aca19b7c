#!/usr/bin/env python3
"""Journeys through the prescriptions as a user makes them, in the real window against the demo
backend: the list, an exercise that plays out, the five-second preview and the next
prescription from its prefetched file, the last one's end, the previous button's double tap,
and the counters the host gets when the user leaves."""

import sys

sys.dont_write_bytecode = True

import json  # noqa: E402
import tempfile  # noqa: E402
import time  # noqa: E402
import unittest  # noqa: E402

from nuvra_inspector import Demo, run  # noqa: E402

FLAT = ["Cat-Cow Stretch", "Shoulder Reach", "Glute Bridge", "Hip Flexor Stretch", "Plank",
        "Child's Pose", "Cat-Cow Stretch"]  # the demo's list for a user without answers


def open_list(demo):
    backend = demo.ok("backend")
    demo.ok("getResult", payload={"apiKey": backend["apiKey"], "userId": "journey-user",
                                  "apiBaseUrl": backend["url"], "startingPage": "prescriptions"})
    demo.ok("waitFor", objectName="prescription-tile-0", timeoutMs=10000)


def wait_player(demo, name=None, phase="running", timeout=15.0):
    """The player on screen once it is in `phase` (and shows `name`)."""
    deadline = time.monotonic() + timeout
    state = None
    while time.monotonic() < deadline:
        state = demo.ok("player")
        if state["found"] and state["phase"] == phase and (name is None or state["name"] == name):
            return state
        time.sleep(0.1)
    raise AssertionError(f"no {phase} player {name or ''}: {state}")


def wait_routes(demo, routes, timeout=15.0):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if demo.routes() == routes:
            return
        time.sleep(0.05)
    raise AssertionError(f"routes {demo.routes()} never became {routes}")


class PrescriptionJourneys(unittest.TestCase):

    def demo(self, name):
        self._cache = tempfile.TemporaryDirectory()
        self.addCleanup(self._cache.cleanup)
        return Demo(name, extra_args=["--media-cache", self._cache.name])

    def test_exercise_ends_preview_counts_down_next_plays_from_its_file(self):
        with self.demo("prescriptions_next") as demo:
            open_list(demo)
            time.sleep(2.0)  # the pictures come through the file cache
            demo.screenshot("prescriptions")
            demo.ok("tap", objectName="prescription-tile-0")
            demo.ok("waitFor", route="prescription")
            state = wait_player(demo, FLAT[0])
            # The name first, then the form tips; the screen is kept awake only where the
            # desktop offers it (a session bus with a screensaver).
            self.assertEqual([item.rsplit("/", 1)[-1] for item in state["audioQueue"]],
                             ["cat-cow-name.mp3", "cat-cow-tips.mp3"])
            self.assertTrue(state["playing"])
            self.assertTrue(state["videoInitialised"])
            time.sleep(1.0)
            demo.screenshot("prescription")
            # Half-way and three seconds before the end, the timing sounds join the queue.
            state = wait_player(demo, FLAT[0])
            while state["remainingSeconds"] > 2:
                time.sleep(0.2)
                state = demo.ok("player")
            self.assertEqual(state["audioQueue"][-2:],
                             ["asset:assets/audio/audio-half-way.mp3",
                              "asset:assets/audio/audio-countdown.mp3"])

            demo.ok("waitFor", route="prescription-preview", timeoutMs=10000)
            opened = time.monotonic()
            demo.ok("waitFor", objectName="previewCountdown")
            self.assertTrue(demo.found(text="Shoulder Reach"))
            # It opens at 0:05 and drops to 0:04 at once (the C++ screen tests check the exact
            # instants); here it must take five real seconds to move on.
            self.assertTrue(any(demo.found(text=f"0:0{s}") for s in (5, 4, 3)))
            time.sleep(1.2)
            demo.screenshot("prescription-preview")
            wait_routes(demo, ["prescriptions", "prescription"])
            waited = time.monotonic() - opened
            self.assertGreater(waited, 4.0)
            self.assertLess(waited, 6.5)
            # The next video was fetched while the first one played: it starts from the file.
            state = wait_player(demo, FLAT[1])
            self.assertTrue(state["videoFromFile"], state)
            self.assertTrue(state["hasPrevious"])
            time.sleep(1.0)
            demo.screenshot("prescription-next")

    def test_last_prescription_offers_the_first(self):
        with self.demo("prescriptions_last") as demo:
            open_list(demo)
            last = len(FLAT) - 1
            demo.ok("tap", objectName=f"prescription-tile-{last}")
            wait_player(demo, FLAT[last])
            # Sent to the background, the audio stops and stays silent on return; the time runs
            # on.
            demo.ok("lifecycle", state="paused")
            state = demo.ok("player")
            self.assertFalse(state["audioPlaying"])
            self.assertEqual(state["phase"], "running")
            demo.ok("lifecycle", state="resumed")
            self.assertFalse(demo.ok("player")["audioPlaying"])
            demo.ok("waitFor", route="prescription-preview", timeoutMs=12000)
            demo.ok("waitFor", objectName="previewName")
            self.assertTrue(demo.found(text=FLAT[0]))
            demo.ok("tap", objectName="previewNext")
            wait_routes(demo, ["prescriptions", "prescription"])
            state = wait_player(demo, FLAT[0])
            self.assertFalse(state["hasPrevious"])

    def test_background_across_the_end_plays_nothing_until_the_return(self):
        with self.demo("prescriptions_background") as demo:
            open_list(demo)
            demo.ok("tap", objectName="prescription-tile-0")
            wait_player(demo, FLAT[0])
            demo.ok("lifecycle", state="paused")
            # Left in the background: the exercise ends, the preview counts down and the next
            # prescription opens and starts, all without a sound or a moving picture.
            wait_player(demo, FLAT[1], timeout=30.0)
            deadline = time.monotonic() + 10.0
            while not demo.ok("player")["audioQueue"] and time.monotonic() < deadline:
                time.sleep(0.1)
            time.sleep(1.0)
            players = demo.ok("media")["players"]
            self.assertTrue(players)
            self.assertNotIn("playing", [p["state"] for p in players], players)
            self.assertFalse(demo.ok("player")["audioPlaying"])
            # Back: the next prescription's video and spoken audio play.
            demo.ok("lifecycle", state="resumed")
            deadline = time.monotonic() + 10.0
            while time.monotonic() < deadline:
                if ("playing" in [p["state"] for p in demo.ok("media")["players"]] and
                        demo.ok("player")["audioPlaying"]):
                    break
                time.sleep(0.1)
            else:
                self.fail(demo.ok("media"))

    def test_double_tap_previous_then_leave_sends_the_counters(self):
        with self.demo("prescriptions_previous") as demo:
            open_list(demo)
            demo.ok("tap", objectName="prescription-tile-4")
            wait_player(demo, FLAT[4])
            # A single tap restarts the exercise; the double tap goes to the previous one.
            demo.ok("doubleTap", objectName="previousButton")
            state = wait_player(demo, FLAT[3])
            self.assertEqual(demo.routes(), ["prescriptions", "prescription"])
            self.assertTrue(state["hasPrevious"])
            demo.screenshot("prescription-previous")
            demo.ok("doubleTap", objectName="previousButton")
            # Glute Bridge has no video: its picture stands in the video's place, and after a
            # short wait it starts by itself, its name and tips queued.
            state = wait_player(demo, FLAT[2])
            self.assertTrue(demo.found(objectName="exercisePicture"))
            self.assertEqual(len(state["audioQueue"]), 2, state)
            self.assertTrue(state["audioPlaying"], state)
            demo.screenshot("prescription-without-video")

            demo.ok("tap", name="Back")
            wait_routes(demo, ["prescriptions"])
            demo.ok("tap", name="Back")
            result = json.loads(demo.event("receiveResult")["arguments"])
            self.assertEqual(result, {"assessmentsStarted": 0, "assessmentsSubmitted": 0,
                                      "exercisesViewed": 0, "workoutsStarted": 0,
                                      "workoutsCompleted": 0})
            demo.event("close")


if __name__ == "__main__":
    run()
