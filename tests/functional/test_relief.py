#!/usr/bin/env python3
"""Journeys through the relief flow as a user makes them, in the real window against the demo
backend: the introduction, an information page, a one-sided assessment answered low, a
two-sided one through both its sides, the prescription that the low answer leads to, the
closing information page, the thank-you page and "Sounds Great" or its close button; the
high branch's prescription left to run out; the leave dialogs on the way; and the counters the
host gets."""

import sys

sys.dont_write_bytecode = True

import json  # noqa: E402
import tempfile  # noqa: E402
import time  # noqa: E402
import unittest  # noqa: E402

from nuvra_inspector import Demo, InspectorError, run  # noqa: E402

ZEROS = {"assessmentsStarted": 0, "assessmentsSubmitted": 0, "exercisesViewed": 0,
         "workoutsStarted": 0, "workoutsCompleted": 0}


def payload(demo, user, **fields):
    backend = demo.ok("backend")
    return {"apiKey": backend["apiKey"], "userId": user, "apiBaseUrl": backend["url"],
            **fields}


def open_relief(demo, user):
    demo.ok("getResult", payload=payload(demo, user, startingPage="relief", reliefId=1))
    demo.ok("waitFor", route="relief")
    demo.ok("waitFor", text="Get Started")


def reopen_relief(demo, user):
    """The host opens another page, then the relief flow again."""
    demo.ok("getResult", payload=payload(demo, user, startingPage="directory"))
    demo.ok("waitFor", route="directory")
    open_relief(demo, user)
    demo.ok("tap", text="Get Started")


def wait_until(check, timeout=15.0):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        value = check()
        if value:
            return value
        time.sleep(0.1)
    raise InspectorError("condition not met in time")


def to_second_assessment(demo):
    """From the introduction to the two-sided assessment 202, with 201 answered low."""
    demo.ok("tap", text="Get Started")
    demo.ok("waitFor", name="Your lower back", timeoutMs=10000)
    demo.ok("tap", text="Continue")
    demo.ok("waitFor", name="How far can you reach toward your toes?", timeoutMs=10000)
    demo.ok("tap", text="Above the knees")
    demo.ok("tap", text="Confirm")
    demo.ok("waitFor", name="How does your  Left Side hip feel when you hinge forward?",
            timeoutMs=10000)


def drag_slider(demo, steps):
    """Drags the visible answer slider's handle `steps` values to the right, as a finger."""
    slider = demo.rect(name="Answer slider")
    handle = demo.rect(objectName="handle")
    # Five values over the handle's travel.
    step = (slider[2] - handle[2]) / 4
    demo.ok("drag", objectName="handle", dx=steps * step, dy=0)


class ReliefJourneys(unittest.TestCase):

    def demo(self, name):
        self._cache = tempfile.TemporaryDirectory()
        self.addCleanup(self._cache.cleanup)
        return Demo(name, extra_args=["--media-cache", self._cache.name])

    def test_whole_flow_to_sounds_great(self):
        with self.demo("relief_flow") as demo:
            open_relief(demo, "relief-walker")
            time.sleep(0.8)  # the entrance
            demo.screenshot("relief_intro")
            demo.ok("tap", text="Get Started")
            self.assertEqual(demo.routes(), ["relief-flow"])
            demo.ok("waitFor", name="Your lower back", timeoutMs=10000)
            demo.ok("waitFor", text="Continue")
            time.sleep(0.8)
            demo.screenshot("relief_info_page")
            demo.ok("tap", text="Continue")

            demo.ok("waitFor", name="How far can you reach toward your toes?", timeoutMs=10000)
            self.assertFalse(demo.found(text="Confirm"))
            # Answered high: straight on to Cat-Cow (the low branch has a journey of its own).
            demo.ok("tap", text="Toes or beyond")
            demo.ok("waitFor", text="Confirm")
            demo.screenshot("relief_assessment")
            demo.ok("tap", text="Confirm")

            # No previous action, no preview at its end.
            demo.ok("waitFor", objectName="prescriptionContent", timeoutMs=10000)
            demo.ok("waitFor", text="Cat-Cow Stretch")
            time.sleep(0.5)
            demo.screenshot("relief_prescription")
            # The leave dialog: staying keeps the exercise.
            demo.ok("tap", name="Back")
            demo.ok("waitFor", text="Leave without finishing?")
            demo.ok("tap", text="Stay and Finish")
            demo.ok("waitFor", text="Cat-Cow Stretch")
            # Left to run out: its six seconds end it and the flow goes on by itself.
            demo.ok("waitFor", name="Nicely done", timeoutMs=20000)
            self.assertNotIn("prescription-preview", demo.routes())
            demo.ok("waitFor", text="Finish")
            demo.ok("tap", text="Finish")

            demo.ok("waitFor", name="Thanks for trying nuvra Relief.", timeoutMs=10000)
            demo.ok("waitFor", text="Sounds Great")
            time.sleep(0.8)
            demo.screenshot("relief_thanks")
            demo.ok("tap", text="Sounds Great")
            # The flow page was the first screen: the module closes; assessments answered inside
            # the flow are neither counted as started nor as submitted.
            self.assertEqual(json.loads(demo.event("receiveResult")["arguments"]), ZEROS)
            demo.event("close")

            # Back again: the flow starts over at its first page.
            reopen_relief(demo, "relief-walker")
            demo.ok("waitFor", name="Your lower back", timeoutMs=10000)

    def test_low_branch_through_both_sides(self):
        with self.demo("relief_low_branch") as demo:
            open_relief(demo, "relief-low")
            # Answered low: the two-sided assessment comes next.
            to_second_assessment(demo)
            self.assertFalse(demo.found(text="Confirm Side"))
            drag_slider(demo, 1)
            demo.ok("waitFor", text="Stiff")
            demo.ok("tap", text="Confirm Side")
            demo.ok("waitFor", name="How does your  Right Side hip feel when you hinge forward?")
            self.assertFalse(demo.found(text="Confirm Values"))  # a fresh input for this side
            drag_slider(demo, 3)
            demo.ok("waitFor", text="Comfortable")
            time.sleep(0.3)
            demo.screenshot("relief_assessment_two_sided")
            demo.ok("tap", text="Confirm Values")

            # Both sides answered: the prescription of the low branch. It has no video and
            # starts by itself after a short wait; its next button ends it.
            demo.ok("waitFor", objectName="prescriptionContent", timeoutMs=10000)
            demo.ok("waitFor", text="Child's Pose")
            wait_until(lambda: demo.ok("player")["phase"] == "running")
            demo.ok("tap", name="Next")
            demo.ok("waitFor", name="Nicely done", timeoutMs=10000)
            self.assertNotIn("prescription-preview", demo.routes())
            demo.ok("tap", text="Finish")

            # The thank-you page's close button ends the flow and leaves the module.
            demo.ok("waitFor", name="Thanks for trying nuvra Relief.", timeoutMs=10000)
            demo.ok("tap", name="Close")
            self.assertEqual(json.loads(demo.event("receiveResult")["arguments"]), ZEROS)
            demo.event("close")
            reopen_relief(demo, "relief-low")
            demo.ok("waitFor", name="Your lower back", timeoutMs=10000)

    def test_leaving_an_assessment_of_the_flow(self):
        with self.demo("relief_leave") as demo:
            open_relief(demo, "relief-leaver")
            to_second_assessment(demo)
            demo.ok("tap", name="Back")
            demo.ok("waitFor", text="If you leave now, this session won't be saved.")
            time.sleep(0.3)
            demo.screenshot("relief_leave_dialog")
            demo.ok("tap", text="Stay and Finish")
            demo.ok("waitFor", name="How does your  Left Side hip feel when you hinge forward?")
            demo.ok("tap", name="Back")
            demo.ok("tap", text="Leave Anyway")
            self.assertEqual(json.loads(demo.event("receiveResult")["arguments"]), ZEROS)
            demo.event("close")
            # Leave Anyway ended the flow: a new visit starts at its first page.
            reopen_relief(demo, "relief-leaver")
            demo.ok("waitFor", name="Your lower back", timeoutMs=10000)

    def test_closing_the_introduction_leaves_the_module(self):
        with self.demo("relief_intro_close") as demo:
            open_relief(demo, "relief-closer")
            demo.ok("tap", name="Close")
            self.assertEqual(json.loads(demo.event("receiveResult")["arguments"]), ZEROS)
            demo.event("close")


if __name__ == "__main__":
    run()
