#!/usr/bin/env python3
"""Journeys through the assessments as a user makes them against the demo backend: the list, a
one-sided and a two-sided assessment, a series with going back, the exit to the host, and an
assessment whose video plays in its info sheet."""

import sys

sys.dont_write_bytecode = True

import json  # noqa: E402
import time  # noqa: E402
import unittest  # noqa: E402

from nuvra_inspector import Demo, InspectorError, run  # noqa: E402


def payload(demo, **fields):
    """A "getResult" payload for the demo's own backend; each journey has a user of its own."""
    backend = demo.ok("backend")
    return {"apiKey": backend["apiKey"], "userId": f"walker-{demo.name}",
            "apiBaseUrl": backend["url"], **fields}


def counters(event):
    return dict(json.loads(event["arguments"]))


def wait_until(check, timeout=10.0):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        value = check()
        if value:
            return value
        time.sleep(0.1)
    raise InspectorError("condition not met in time")


class AssessmentJourneys(unittest.TestCase):

    def test_list_one_sided_assessment_and_back_to_the_list(self):
        with Demo("assessments_one_sided") as demo:
            demo.ok("getResult", payload=payload(demo, startingPage="assessments"))
            demo.ok("waitFor", route="assessments")
            demo.ok("waitFor", text="0/9 complete")
            self.assertFalse(demo.found(objectName="completedMark"))
            demo.screenshot("assessments_list")

            demo.ok("tap", name="Toe Touch")
            demo.ok("waitFor", route="assessment")
            demo.ok("waitFor", text="QUESTION")
            self.assertFalse(demo.found(text="Confirm"))  # no answer, no button
            demo.ok("tap", text="Mid-shin")  # opening a panel picks its choice
            demo.ok("waitFor", text="Confirm")
            demo.screenshot("assessment_dropdown")
            demo.ok("tap", text="Confirm")
            demo.ok("waitFor", route="assessment-complete", timeoutMs=8000)
            demo.ok("waitFor", text="Complete")
            self.assertTrue(demo.found(text="Question "))
            # Hip Hinge follows in the section, once the list has been fetched again.
            demo.ok("waitFor", text="Continue")
            time.sleep(0.4)
            demo.screenshot("assessment_complete")

            demo.ok("tap", text="See All Assessments")
            demo.ok("waitFor", route="assessments")
            demo.ok("waitFor", text="1/9 complete")
            self.assertTrue(demo.found(objectName="completedMark"))
            self.assertEqual(demo.routes(), ["assessments"])
            time.sleep(0.4)
            demo.screenshot("assessments_list_after")

            demo.ok("tap", name="Back")  # the first screen: leaves the module
            result = counters(demo.event("receiveResult"))
            self.assertEqual(result["assessmentsStarted"], 1)
            self.assertEqual(result["assessmentsSubmitted"], 1)
            demo.event("close")

    def test_two_sided_assessment_from_the_start_page_ends_with_all_done(self):
        with Demo("assessments_two_sided") as demo:
            demo.ok("getResult",
                    payload=payload(demo, startingPage="assessment", assessmentId=206))
            demo.ok("waitFor", route="assessment")
            demo.ok("waitFor", name="How far does your  Left Side knee pass your toes?")
            demo.ok("tap", name="Level with the toes")
            demo.ok("waitFor", text="Confirm Side")
            demo.screenshot("assessment_left_side")
            demo.ok("tap", text="Confirm Side")
            # A fresh input for the right side: nothing picked, no button.
            demo.ok("waitFor", name="How far does your  Right Side knee pass your toes?")
            self.assertFalse(demo.found(text="Confirm Values"))
            self.assertFalse(demo.found(text="Confirm Side"))
            demo.ok("tap", name="Past the toes")
            demo.ok("waitFor", text="Confirm Values")
            demo.screenshot("assessment_right_side")
            demo.ok("tap", text="Confirm Values")
            demo.ok("waitFor", route="assessment-complete", timeoutMs=8000)
            demo.ok("waitFor", text="All Done")
            self.assertFalse(demo.found(text="See All Assessments"))
            self.assertFalse(demo.found(text="Continue"))
            time.sleep(0.4)
            demo.screenshot("assessment_all_done")
            demo.ok("tap", text="All Done")
            result = counters(demo.event("receiveResult"))
            # Opened as the first screen: not counted as started.
            self.assertEqual(result["assessmentsStarted"], 0)
            self.assertEqual(result["assessmentsSubmitted"], 1)
            demo.event("close")

    def test_series_of_three_with_going_back(self):
        with Demo("assessments_series") as demo:
            demo.ok("getResult", payload=payload(demo, startingPage="assessments"))
            demo.ok("waitFor", name="Lower Body Mobility")
            demo.ok("tap", name="Lower Body Mobility")
            demo.ok("waitFor", route="assessment-series")
            demo.ok("waitFor", text="QUESTION 1/3")
            demo.ok("tap", name="Half squat")
            demo.ok("waitFor", text="Continue")
            demo.ok("tap", text="Continue")
            demo.ok("waitFor", text="QUESTION 2/3")
            self.assertFalse(demo.found(text="Continue"))
            demo.ok("tap", text="Steady")
            demo.ok("waitFor", text="Continue")
            time.sleep(0.5)  # the panel unfolds
            demo.screenshot("series_question_2")

            # Back: question 2's answer is dropped; question 1 keeps its own and its button.
            demo.ok("tap", name="Back")
            demo.ok("waitFor", text="QUESTION 1/3")
            demo.ok("waitFor", text="Continue")
            demo.ok("tap", text="Continue")
            demo.ok("waitFor", text="QUESTION 2/3")
            self.assertFalse(demo.found(text="Continue"))
            demo.ok("tap", text="Steady with support")
            demo.ok("tap", text="Continue")
            demo.ok("waitFor", text="QUESTION 3/3")
            demo.ok("tap", name="10 to 20")
            demo.ok("waitFor", text="Complete")
            demo.screenshot("series_question_3")
            demo.ok("tap", text="Complete")
            demo.ok("waitFor", route="assessment-series-complete", timeoutMs=8000)
            demo.ok("waitFor", text="LOWER BODY MOBILITY")
            time.sleep(0.4)
            demo.screenshot("series_complete")
            demo.ok("tap", text="See All Assessments")
            demo.ok("waitFor", route="assessments")
            demo.ok("waitFor", text="1/9 complete")
            self.assertTrue(demo.found(objectName="completedMark"))
            self.assertEqual(demo.routes(), ["assessments"])

            # The close button asks first; "Stay and Finish" keeps the series.
            demo.ok("tap", name="Shoulder Check")
            demo.ok("waitFor", text="QUESTION 1/2")
            demo.ok("tap", name="Close")
            demo.ok("waitFor", text="Leave without finishing?")
            time.sleep(0.5)  # the dialog fades in
            demo.screenshot("series_leave_dialog")
            demo.ok("tap", text="Stay and Finish")
            demo.ok("waitFor", route="assessment-series")
            time.sleep(0.5)  # the closed dialog fades out; its buttons are still drawn meanwhile
            demo.ok("tap", name="Close")
            demo.ok("waitFor", text="Leave Anyway")
            demo.ok("tap", text="Leave Anyway")
            demo.ok("waitFor", route="assessments")
            self.assertEqual(demo.routes(), ["assessments"])

            demo.ok("tap", name="Back")
            result = counters(demo.event("receiveResult"))
            self.assertEqual(result["assessmentsStarted"], 2)
            self.assertEqual(result["assessmentsSubmitted"], 1)
            demo.event("close")

    def test_info_sheet_opens_by_itself_and_its_video_plays(self):
        with Demo("assessments_video") as demo:
            demo.ok("getResult",
                    payload=payload(demo, startingPage="assessment", assessmentId=204))
            demo.ok("waitFor", route="assessment")
            demo.ok("waitFor", text="SINGLE-LEG BALANCE")
            # About half a second after the screen is drawn, without a tap.
            demo.ok("waitFor", route="assessment-info", timeoutMs=4000)
            demo.ok("waitFor", objectName="cues")

            def playing():
                players = demo.ok("media")["players"]
                return [p for p in players if p["state"] == "playing"]

            first = wait_until(lambda: [p for p in playing() if p["positionMs"] > 0], 20)
            time.sleep(1.0)
            later = {p["url"]: p["positionMs"] for p in playing()}
            self.assertTrue(any(later.get(p["url"], 0) != p["positionMs"] for p in first),
                            f"no video moved: {first} then {later}")
            demo.screenshot("assessment_info_sheet")

            demo.ok("tap", objectName="sheetDismiss")
            demo.ok("waitFor", route="assessment")
            demo.ok("waitFor", name="Info")
            time.sleep(0.6)  # the sheet fades out
            demo.screenshot("assessment_multiple_choice_video")
            demo.ok("tap", name="Info")  # and again by hand
            demo.ok("waitFor", route="assessment-info")

    def test_video_slider_shows_the_video(self):
        with Demo("assessments_video_slider") as demo:
            demo.ok("getResult",
                    payload=payload(demo, startingPage="assessment", assessmentId=203))
            demo.ok("waitFor", route="assessment-info", timeoutMs=4000)
            demo.ok("waitFor", objectName="sheetDismiss")
            demo.ok("tap", objectName="sheetDismiss")
            demo.ok("waitFor", objectName="videoSliderPicture", timeoutMs=15000)
            self.assertFalse(demo.found(text="Confirm"))  # the slider has not been moved
            players = demo.ok("media")["players"]
            # Shown at a position, never played.
            self.assertIn("paused", [p["state"] for p in players])
            time.sleep(0.6)
            demo.screenshot("assessment_video_slider")


if __name__ == "__main__":
    run()
