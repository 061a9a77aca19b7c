#!/usr/bin/env python3
"""Small phones: a screen under 670 logical pixels high is compact. In the demo's window one
pixel either side of that line (375x669 and 375x670), and on the smallest phone (320x568), the
assessment's gaps, the discrete slider's picture and paddings, the info sheet's video and cues
and the workout exercise's video square take their compact or their regular sizes, nothing of
them leaves the window's width, the completion dialogs' buttons stay clear of the picture, and
the ready-made sessions' grid keeps its two columns apart."""

import sys

sys.dont_write_bytecode = True

import time  # noqa: E402
import unittest  # noqa: E402
from pathlib import Path  # noqa: E402

from nuvra_inspector import Demo, run  # noqa: E402

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "demo" / "tour"))
from run_tour import run_command  # noqa: E402
from tour_steps import steps  # noqa: E402

SIZES = [  # window, compact
    ((375, 669), True),
    ((375, 670), False),
    ((320, 568), True),
]


def take_steps(demo, names):
    """Runs these steps of the demo tour: the real way to each screen."""
    backend = demo.ok("backend")
    by_name = {s["name"]: s for s in steps()}
    for name in names:
        for command in by_name[name]["commands"]:
            run_command(demo, backend, command)


def open_assessment(demo, assessment_id):
    backend = demo.ok("backend")
    for page in ("directory", "assessment"):  # the same start page would keep the screen
        demo.ok("getResult", payload={"apiKey": backend["apiKey"], "userId": "compact",
                                      "apiBaseUrl": backend["url"], "startingPage": page,
                                      "assessmentId": assessment_id})


class CompactScreens(unittest.TestCase):

    def test_each_rule_at_both_sides_of_the_line(self):
        # One demo per size; each rule on its own screen.
        for (width, height), compact in SIZES:
            self.window_height = height
            with Demo(f"compact_{width}x{height}",
                      extra_args=["--size", f"{width}x{height}"]) as demo:
                for rule in (self.assessment_gaps_and_discrete_slider,
                             self.info_sheet_video_and_cues, self.workout_video_square,
                             self.completion_dialogs_keep_their_way_on_clear,
                             self.ready_made_grid_side_by_side):
                    with self.subTest(size=f"{width}x{height}", rule=rule.__name__):
                        rule(demo, width, compact)

    def assessment_gaps_and_discrete_slider(self, demo, width, compact):
        open_assessment(demo, 202)
        demo.ok("waitFor", objectName="discreteSliderValues", timeoutMs=8000)
        time.sleep(0.5)  # entrances end
        content = demo.rect(objectName="assessmentInputContent")
        title = demo.rect(name="How does your  Left Side hip feel when you hinge forward?")
        instructions = demo.rect(objectName="instructions")
        picture = demo.rect(objectName="choicePicture")
        description = demo.rect(objectName="choiceDescription")
        # The gap above the header (the question), and the one before the answer input.
        self.assertEqual(title[1] - content[1], 8 if compact else 32)
        self.assertEqual(picture[1] - (instructions[1] + instructions[3]),
                         24 if compact else 36)
        self.assertEqual(picture[3], 235 if compact else 280)
        self.assertLessEqual(picture[0] + picture[2], width)
        # The description right below the picture, padded above and below its one line.
        self.assertEqual(description[1], picture[1] + picture[3])
        line = description[3] - 2 * (24 if compact else 60)
        self.assertTrue(12 <= line <= 30, description)

    def info_sheet_video_and_cues(self, demo, width, compact):
        open_assessment(demo, 204)
        demo.ok("waitFor", route="assessment-info", timeoutMs=5000)
        demo.ok("waitFor", objectName="cues")
        time.sleep(0.5)
        video = demo.rect(objectName="infoVideo")
        cues = demo.rect(objectName="cues")
        self.assertEqual(video[2:], [200, 200] if compact else [300, 300])
        self.assertEqual(cues[3], 200 if compact else 250)
        self.assertLessEqual(video[0] + video[2], width)

    def workout_video_square(self, demo, width, compact):
        take_steps(demo, ["session-builder-loading", "session-builder",
                          "session-generating", "session-details", "session-phase",
                          "session-coming-up", "session-exercise"])
        square = demo.rect(objectName="videoSquare")
        self.assertEqual(square[2:], [200, 200] if compact else [width, width])

    def completion_dialogs_keep_their_way_on_clear(self, demo, width, compact):
        def clear_of_the_picture(*labels):
            time.sleep(0.5)  # the dialog fades in
            card = demo.rect(objectName="pictureCard")
            title = demo.rect(objectName="completeTitleCard")
            self.assertGreaterEqual(title[0], 0)
            self.assertLessEqual(title[0] + title[2], width)
            for label in labels:
                button = demo.rect(text=label)
                self.assertGreaterEqual(button[1], card[1] + card[3], f"{label} over the picture")
                self.assertLessEqual(button[1] + button[3], self.window_height)

        take_steps(demo, ["assessments-error", "assessments-loading", "assessments",
                          "assessment", "assessment-dropdown", "assessment-complete"])
        clear_of_the_picture("Continue", "See All Assessments")
        take_steps(demo, ["assessments-after", "series-question-1", "series-question-2",
                          "series-question-3", "series-complete"])
        clear_of_the_picture("See All Assessments")

    def ready_made_grid_side_by_side(self, demo, width, compact):
        backend = demo.ok("backend")
        demo.ok("getResult", payload={"apiKey": backend["apiKey"], "userId": "compact",
                                      "apiBaseUrl": backend["url"], "startingPage": "minis"})
        demo.ok("waitFor", name="leg day express", timeoutMs=8000)
        time.sleep(0.5)
        first = demo.rect(name="morning mobility")
        second = demo.rect(name="leg day express")
        self.assertEqual(first[1], second[1])  # one row
        self.assertLessEqual(second[0] + second[2], width)
        room = width - 48  # the page's insets
        if room >= 2 * 160:
            self.assertEqual([first[2], second[0] - first[0]], [160, room - 160])
        else:
            self.assertEqual([first[2], second[0] - (first[0] + first[2])], [(room - 8) / 2, 8])


if __name__ == "__main__":
    run()
