#!/usr/bin/env python3
"""Journeys through the workouts as a user makes them: building a session from the four
questions, ready-made sessions with and without the host's categories, the host's own workout at
start, a whole session from its first phase to its completion, and leaving one half-way."""

import sys

sys.dont_write_bytecode = True

import json  # noqa: E402
import time  # noqa: E402
import unittest  # noqa: E402

from nuvra_inspector import Demo, run  # noqa: E402


def payload(demo, **fields):
    """A "getResult" payload for the demo's own backend."""
    backend = demo.ok("backend")
    return {"apiKey": backend["apiKey"], "userId": "demo-user", "apiBaseUrl": backend["url"],
            **fields}


def tap(demo, **selector):
    demo.ok("waitFor", **selector)
    demo.ok("tap", **selector)


def counters(demo):
    """Leaves the module from its first screen and gives the counters sent to the host."""
    while len(demo.routes()) > 1:
        tap(demo, name="Back")
        time.sleep(0.4)
    tap(demo, name="Back")
    return json.loads(demo.event("receiveResult")["arguments"])


def build_a_session(demo):
    """Answers the four questions and presses BUILD SESSION; ends on the details page."""
    demo.ok("getResult", payload=payload(demo, startingPage="session-builder"))
    demo.ok("waitFor", objectName="sessionBuilderInput", timeoutMs=8000)
    for tile, answer in (("Time", "10 min"), ("Equipment", "Dumbbells"),
                         ("Body Area", "Upper Body"), ("Focus", "Strength")):
        tap(demo, name=tile)
        time.sleep(0.5)  # the tile opens, and the one before it closes, over 200 ms
        tap(demo, name=answer)
    time.sleep(0.8)  # slides, fades and pictures settle
    demo.screenshot("workouts_builder")
    tap(demo, name="BUILD SESSION")
    demo.ok("waitFor", text="Tailoring to you...")
    time.sleep(0.8)  # slides, fades and pictures settle
    demo.screenshot("workouts_loading")
    demo.ok("waitFor", route="buildr-session-overview", timeoutMs=8000)
    demo.ok("waitFor", objectName="workoutName")


def generation_requests(demo):
    """The workout generations the demo backend received so far, in order."""
    return [line for line in demo.ok("requests")["requests"]
            if line.startswith("GET /api/v1/workout_templates/") and "generate_workout" in line]


def generate(workout_id):
    return f"GET /api/v1/workout_templates/{workout_id}/generate_workout?user_id=demo-user"


class WorkoutJourneys(unittest.TestCase):

    def test_built_session_played_to_its_end(self):
        with Demo("workouts_session") as demo:
            build_a_session(demo)
            # The loading page gave way to the details: back skips it.
            self.assertEqual(demo.routes(), ["session-builder", "buildr-session-overview"])
            demo.ok("waitFor", text="Strength Upper Body Session")
            time.sleep(0.8)  # slides, fades and pictures settle
            demo.screenshot("workouts_details")

            tap(demo, name="Get Started")
            demo.ok("waitFor", objectName="workoutSessionShowPhaseScreen")
            demo.ok("waitFor", text="STARTING IN")
            time.sleep(0.8)  # slides, fades and pictures settle
            demo.screenshot("workouts_phase")
            moves = 0
            while True:
                time.sleep(0.3)
                if demo.found(objectName="workoutSessionCompleteScreen"):
                    break
                if demo.found(objectName="workoutSessionShowPhaseScreen"):
                    tap(demo, name="Next")
                elif demo.found(objectName="workoutSessionComingUpScreen"):
                    if moves == 0:
                        self.assertTrue(demo.found(text="GET READY"))
                        time.sleep(0.8)  # slides, fades and pictures settle
                        demo.screenshot("workouts_coming_up")
                    else:
                        self.assertTrue(demo.found(text="TAKE A REST"))
                    tap(demo, name="Next")
                elif demo.found(objectName="workoutSessionShowExerciseScreenContent"):
                    demo.ok("waitFor", objectName="movesLabel")
                    if moves == 0:
                        time.sleep(1.2)
                        time.sleep(0.8)  # slides, fades and pictures settle
                        demo.screenshot("workouts_exercise")
                    moves += 1
                    tap(demo, objectName="nextButton")
                    time.sleep(0.4)
                self.assertLess(moves, 20)
            self.assertEqual(moves, 3)  # a warm-up, then the main set twice
            demo.ok("waitFor", text="Complete")
            time.sleep(0.8)  # slides, fades and pictures settle
            demo.screenshot("workouts_complete")

            tap(demo, name="Close")
            demo.ok("waitFor", route="session-builder")
            self.assertEqual(demo.routes(), ["session-builder"])
            result = counters(demo)
            self.assertEqual(result["workoutsStarted"], 1)
            self.assertEqual(result["workoutsCompleted"], 1)

    def test_leaving_a_session_half_way(self):
        with Demo("workouts_leave") as demo:
            build_a_session(demo)
            tap(demo, name="Get Started")
            tap(demo, name="Next")  # phase
            tap(demo, name="Next")  # coming up
            demo.ok("waitFor", objectName="workoutSessionShowExerciseScreenContent")
            tap(demo, objectName="leaveButton")
            demo.ok("waitFor", text="Leave without finishing?")
            time.sleep(0.8)  # slides, fades and pictures settle
            demo.screenshot("workouts_leave_dialog")
            tap(demo, name="Stay and Finish")
            time.sleep(0.5)  # the dialog fades out
            self.assertFalse(demo.found(text="Leave without finishing?"))
            tap(demo, objectName="leaveButton")
            tap(demo, name="Leave Anyway")
            demo.ok("waitFor", route="buildr-session-overview")
            result = counters(demo)
            self.assertEqual(result["workoutsStarted"], 1)
            self.assertEqual(result["workoutsCompleted"], 0)

    def test_ready_made_sessions_in_a_grid(self):
        with Demo("workouts_minis_grid") as demo:
            demo.ok("getResult", payload=payload(demo, startingPage="minis"))
            demo.ok("waitFor", objectName="sliverWorkouts", timeoutMs=8000)
            self.assertFalse(demo.found(text="Recommended for you"))
            self.assertTrue(demo.found(name="cardio burst"))
            time.sleep(0.8)  # slides, fades and pictures settle
            demo.screenshot("workouts_minis_grid")
            tap(demo, name="leg day express")
            demo.ok("waitFor", route="buildr-session-overview", timeoutMs=8000)
            demo.ok("waitFor", text="Leg Day Express")

    def test_ready_made_sessions_by_the_hosts_categories(self):
        categories = [{"name": "Legs", "tags": ["legs"]}, {"name": "Swimming", "tags": ["swim"]}]
        with Demo("workouts_minis_categories") as demo:
            demo.ok("getResult", payload=payload(demo, startingPage="minis",
                                                 workout_categories=categories))
            demo.ok("waitFor", text="Recommended for you", timeoutMs=8000)
            self.assertTrue(demo.found(objectName="category-Legs"))
            self.assertFalse(demo.found(objectName="category-Swimming"))  # matches nothing
            time.sleep(0.8)  # slides, fades and pictures settle
            demo.screenshot("workouts_minis_categories")

    def test_the_hosts_workout_at_start(self):
        with Demo("workouts_start_page") as demo:
            demo.ok("getResult", payload=payload(demo, startingPage="workout", workoutId=14))
            demo.ok("waitFor", text="Tailoring to you...")
            demo.ok("waitFor", route="buildr-session-overview", timeoutMs=8000)
            demo.ok("waitFor", text="Upper Body Builder")
            self.assertEqual(demo.routes(), ["buildr-session-overview"])

    def test_a_second_get_result_names_another_workout(self):
        """With a workout's details on screen (opened by the host, or picked among the ready-made
        sessions) the host starts on another workout: the loading page waits for that one, the
        workout before never shows again, and "Get Started" plays the new one; an unknown id says
        so. Each start asks the backend for the named workout only."""
        cases = [
            # first getResult, what is tapped to reach the details, second workout id, it shows
            ({"startingPage": "workout", "workoutId": 14}, None, 13, "Leg Day Express"),
            ({"startingPage": "minis"}, "leg day express", 14, "Upper Body Builder"),
            ({"startingPage": "workout", "workoutId": 14}, None, 999, None),
        ]
        for first, tapped, second, shows in cases:
            with self.subTest(first=first, second=second), \
                    Demo("workouts_second_get_result") as demo:
                demo.ok("getResult", payload=payload(demo, **first))
                if tapped:
                    demo.ok("waitFor", name=tapped, timeoutMs=8000)
                    tap(demo, name=tapped)
                demo.ok("waitFor", route="buildr-session-overview", timeoutMs=8000)
                before = "Upper Body Builder" if first.get("workoutId") == 14 else "Leg Day Express"
                demo.ok("waitFor", text=before)
                before_requests = generation_requests(demo)
                self.assertEqual(before_requests,
                                 [generate(first.get("workoutId", 13))])

                demo.ok("getResult", payload=payload(demo, startingPage="workout",
                                                     workoutId=second))
                demo.ok("waitFor", text="Tailoring to you...")
                self.assertEqual(demo.routes(), ["buildr-session-loading"])
                self.assertFalse(demo.found(text=before))
                if shows is None:
                    demo.ok("waitFor", text="Workout not found with attributes selected",
                            timeoutMs=8000)
                    self.assertFalse(demo.found(text=before))
                    self.assertEqual(demo.routes(), ["buildr-session-loading"])
                else:
                    demo.ok("waitFor", text=shows, timeoutMs=8000)
                    self.assertEqual(demo.routes(), ["buildr-session-overview"])
                    self.assertFalse(demo.found(text=before))
                    tap(demo, name="Get Started")
                    demo.ok("waitFor", objectName="workoutSessionShowPhaseScreen")
                    first_block = {"Leg Day Express": "Warm Up",
                                   "Upper Body Builder": "Activation"}[shows]
                    demo.ok("waitFor", text=first_block)
                self.assertEqual(generation_requests(demo)[len(before_requests):],
                                 [generate(second)])

    def test_unknown_workout_says_so_and_goes_back(self):
        with Demo("workouts_not_found") as demo:
            demo.ok("getResult", payload=payload(demo, startingPage="workout", workoutId=999))
            demo.ok("waitFor", text="Workout not found with attributes selected", timeoutMs=8000)
            time.sleep(0.8)  # slides, fades and pictures settle
            demo.screenshot("workouts_not_found")
            tap(demo, name="GO BACK")  # the module's first page: the module is left
            json.loads(demo.event("receiveResult")["arguments"])


if __name__ == "__main__":
    run()
