"""The demo tour: what `scripts/run-demo` shows on a machine without a display, one screenshot
per step, every screen and state of the module in turn. Each feature adds its steps to its own
section below, in a few lines:

    step("prescriptions-loading", "The prescriptions list while the backend is slow",
         stall("/api/v1/body_segments"), tap(name="Back"), wait(route="directory"), pause(600),
         tap(name="Prescriptions"), wait(objectName="prescriptionsLoadingList"), pause(300)),

A step is a name (its screenshot is NN-<name>.png), a caption for the person reading the list,
and inspector commands (see README, "Inspector protocol") that bring the screen up. The
screenshot is taken after the last command. `events=[...]` lists the module's events the step
must produce ("receiveResult", "close"). `get_result` fills in the demo backend's URL and key.

A screen that a known fault keeps out of reach has its steps written all the same, in
PENDING_STEPS, under the fault's name; `steps(with_pending=True)` runs them too. Move them into
STEPS once the fault is mended.
"""

DASHBOARD = "movement-health-dashboard"


def step(name, caption, *commands, events=()):
    return {"name": name, "caption": caption, "commands": list(commands), "events": list(events)}


def get_result(**payload):
    return {"cmd": "getResult", "payload": payload, "withBackend": True}


def restart(**payload):
    """A "getResult" that opens its start page afresh, even when the start page is the one on
    screen: keeping the start page keeps the screen, so the directory comes in between."""
    return [get_result(startingPage="directory"), wait(name="Prescriptions"),
            get_result(**payload)]


def wait(**selector):
    return {"cmd": "waitFor", **selector}


def tap(**selector):
    return {"cmd": "tap", **selector}


def drag(**selector):
    return {"cmd": "drag", **selector}


def pause(ms):
    """Lets an animation end (a theme change takes 200 ms, a page transition 300 ms)."""
    return {"cmd": "pause", "ms": ms}


def expect(cmd, **fields):
    """Runs an inspector command and checks fields of its answer, for example
    expect("player", found=True)."""
    return {"cmd": "expect", "command": {"cmd": cmd}, "fields": fields}


def stall(path, method="GET"):
    """The embedded backend holds every request under `path` unanswered, until clear_faults."""
    return {"cmd": "backendFault", "method": method, "path": path, "stall": True}


def fail(path, status=500, method="GET", body=None):
    """The embedded backend answers every request under `path` with `status` (and `body`)."""
    fault = {"cmd": "backendFault", "method": method, "path": path, "status": status}
    if body is not None:
        fault["body"] = body
    return fault


def clear_faults():
    """The backend behaves again; the requests it held are answered now."""
    return {"cmd": "backendFault", "clear": True}


def flatten(commands):
    out = []
    for command in commands:
        out.extend(flatten(command) if isinstance(command, list) else [command])
    return out


THEMED = {
    "hide_drop_shadow": True,
    "nuvra_navy": "#5A1E6E",
    "dashboard_light": "#E3F2FD",
    "dashboard_background": "#FFF8E1",
    "dashboard_items_background": "#FCE4EC",
    "dashboard_icons_color": "#E65100",
    "nuvra_grey": "#6D4C41",
}

CATEGORIES = [{"name": "Legs", "tags": ["legs"]}, {"name": "Swimming", "tags": ["swim"]}]

_STEPS = [
    # ---- hub screens ----
    step("splash", "Before the host has spoken: the splash page"),
    step("dashboard", "The movement health dashboard, every tile",
         get_result(startingPage=DASHBOARD), wait(name="Assessments")),
    step("dashboard-two-tiles", "The host chose two tiles",
         get_result(startingPage=DASHBOARD, dashboard_items=["minis", "assessments"]),
         wait(name="Your Sessions"), pause(300)),
    step("directory", "An unknown start page opens the directory",
         get_result(startingPage="directory"), wait(name="Prescriptions")),
    step("missing-keys", "Start page \"assessment\" without an id",
         get_result(startingPage="assessment"), wait(text="apiKey & userId params are required")),

    # ---- assessments ----
    step("assessments-error", "The list when the backend fails: the shared error screen",
         fail("/api/v1/assessments"), get_result(startingPage="assessments"),
         wait(text="Something went wrong."), pause(300)),
    step("assessments-loading", "The list while the backend is slow: its placeholders",
         stall("/api/v1/assessments"), get_result(startingPage="directory"),
         tap(name="Assessments"), wait(objectName="assessmentsLoadingList"), pause(300)),
    step("assessments", "The assessments list by section, with its counter",
         clear_faults(), wait(text="0/9 complete"), pause(300)),
    step("assessment", "One assessment: its question and its choices",
         tap(name="Toe Touch"), wait(text="QUESTION"), pause(400)),
    step("assessment-dropdown", "A drop-down answer picked; \"Confirm\" appears",
         tap(text="Mid-shin"), wait(text="Confirm"), pause(300)),
    step("assessment-complete", "Confirmed: the completion dialog",
         tap(text="Confirm"), wait(route="assessment-complete", timeoutMs=8000),
         wait(text="Complete"), pause(400)),
    step("assessments-after", "Back on the list: the check mark and the counter risen",
         tap(text="See All Assessments"), wait(text="1/9 complete"), pause(400)),
    step("series-question-1", "A series: its first question answered",
         tap(name="Lower Body Mobility"), wait(text="QUESTION 1/3"), tap(name="Half squat"),
         wait(text="Continue"), pause(300)),
    step("series-question-2", "\"Continue\": the series' second question",
         tap(text="Continue"), wait(text="QUESTION 2/3"), tap(text="Steady"),
         wait(text="Continue"), pause(300)),
    step("series-question-3", "The last question offers \"Complete\"",
         tap(text="Continue"), wait(text="QUESTION 3/3"), tap(name="10 to 20"),
         wait(text="Complete"), pause(300)),
    step("series-complete", "All three answers posted at once: the series' completion card",
         tap(text="Complete"), wait(route="assessment-series-complete", timeoutMs=8000),
         wait(text="LOWER BODY MOBILITY"), pause(400)),
    step("series-leave-dialog", "Closing a series half-way asks first",
         tap(text="See All Assessments"), wait(text="Shoulder Check"),
         tap(name="Shoulder Check"), wait(text="QUESTION 1/2"), tap(name="Close"),
         wait(text="Leave without finishing?"), pause(400)),
    step("assessment-loading", "An assessment while the backend is slow",
         tap(text="Leave Anyway"), wait(route="assessments"),
         # Away from the list first: an assessment the list on screen holds opens at once.
         get_result(startingPage=DASHBOARD), wait(route=DASHBOARD),
         stall("/api/v1/assessments/202"),
         get_result(startingPage="assessment", assessmentId=202),
         wait(objectName="assessmentLoading"), pause(300)),
    step("assessment-discrete-slider", "A discrete slider: the picture and words of the value",
         clear_faults(), wait(objectName="discreteSliderValues"),
         drag(objectName="handle", dx=150, dy=0), wait(text="Confirm Side"), pause(400)),
    step("assessment-info-sheet", "An assessment with a video opens its info sheet by itself",
         restart(startingPage="assessment", assessmentId=204),
         wait(route="assessment-info", timeoutMs=4000), wait(objectName="cues"), pause(1200)),
    step("assessment-multiple-choice", "Multiple choice under the assessment's video",
         tap(objectName="sheetDismiss"), wait(route="assessment"), wait(name="Info"),
         pause(800)),
    step("assessment-video-slider", "A video slider: the video's frame at the chosen second",
         restart(startingPage="assessment", assessmentId=203),
         wait(route="assessment-info", timeoutMs=4000), wait(objectName="sheetDismiss"),
         tap(objectName="sheetDismiss"), wait(objectName="videoSliderPicture", timeoutMs=15000),
         drag(objectName="handle", dx=120, dy=0), wait(text="Confirm"), pause(800)),
    step("assessment-left-side", "A two-sided question: the left side first",
         restart(startingPage="assessment", assessmentId=206),
         wait(name="How far does your  Left Side knee pass your toes?"),
         tap(name="Level with the toes"), wait(text="Confirm Side"), pause(300)),
    step("assessment-right-side", "\"Confirm Side\": a fresh input for the right side",
         tap(text="Confirm Side"), wait(name="How far does your  Right Side knee pass your toes?"),
         tap(name="Past the toes"), wait(text="Confirm Values"), pause(300)),
    step("assessment-all-done", "On the module's first screen the completion offers \"All Done\"",
         tap(text="Confirm Values"), wait(route="assessment-complete", timeoutMs=8000),
         wait(text="All Done"), pause(400)),
    step("assessment-left", "\"All Done\" leaves the module with the counters",
         tap(text="All Done"), events=["receiveResult", "close"]),

    # ---- prescriptions ----
    step("prescriptions-error", "The prescriptions when the backend fails",
         fail("/api/v1/body_segments"), get_result(startingPage="prescriptions"),
         wait(text="Something went wrong."), pause(300)),
    step("prescriptions-empty", "No prescriptions for this user",
         fail("/api/v1/body_segments", status=200, body={"success": True, "result": []}),
         get_result(startingPage="directory"), tap(name="Prescriptions"),
         wait(objectName="prescriptionsEmptyList"), pause(300)),
    step("prescriptions-loading", "The prescriptions list while the backend is slow",
         stall("/api/v1/body_segments"), tap(name="Back"), wait(route="directory"), pause(600),
         tap(name="Prescriptions"), wait(objectName="prescriptionsLoadingList"), pause(300)),
    step("prescriptions", "The prescriptions by body segment",
         clear_faults(), wait(objectName="prescription-tile-0", timeoutMs=10000), pause(1000)),
    step("prescription", "The timed player: count-down, looping video, controls",
         tap(objectName="prescription-tile-0"), wait(objectName="prescriptionContent"),
         expect("player", found=True), pause(1500)),
    step("prescription-instructions", "The exercise's instructions in place of the count-down",
         tap(name="Show instructions"), wait(objectName="instructionsList"), pause(700)),
    step("prescription-audio-settings", "The audio settings sheet",
         tap(name="Show timer"), tap(name="Audio settings"),
         wait(objectName="confirmAudioSettings"), pause(500)),
    step("prescription-preview", "\"Next\": the next prescription's preview counts five seconds",
         tap(objectName="confirmAudioSettings"), wait(route="prescription"),
         tap(objectName="nextButton"), wait(route="prescription-preview"),
         wait(objectName="previewCountdown"), pause(800)),
    step("prescription-next",
         "The next prescription in place of the finished one; this one has no video",
         tap(objectName="previewNext"), wait(route="prescription"),
         wait(objectName="prescriptionContent"),
         wait(text="No video found for this exercise", timeoutMs=8000), pause(800)),

    # ---- health score ----
    step("health-score-loading", "The health score while the backend is slow",
         stall("/api/v1/movement_health"), get_result(startingPage=DASHBOARD),
         # The last tile: on a small phone it is below the fold until the list scrolls.
         wait(objectName="header"), drag(objectName="header", dx=0, dy=-300),
         wait(name="nuvra Health Score"), tap(name="nuvra Health Score"),
         wait(objectName="healthScoreScreenLoading"), pause(300)),
    step("health-score", "The health score: the ring out of 100, three of seven body segments",
         clear_faults(), wait(text="SEE ALL"), pause(600)),
    step("health-score-all", "\"SEE ALL\": every flagged segment, the title gone, the gauge smaller",
         tap(text="SEE ALL"), wait(text="SEE LESS"), pause(600)),
    step("health-score-back", "\"SEE LESS\" shows three again; back leads to the dashboard",
         tap(text="SEE LESS"), wait(text="SEE ALL"), tap(name="Back"), wait(route=DASHBOARD),
         pause(300)),

    # ---- workouts ----
    step("session-builder-loading", "The session builder while the backend is slow",
         stall("/api/v1/workout_templates/attributes"), get_result(startingPage="session-builder"),
         wait(objectName="sessionBuilderLoading"), pause(300)),
    step("session-builder", "The session builder: four questions, one open at a time",
         clear_faults(), wait(name="Time"),
         # Each answered tile is closed again, so that the next one is in a small phone's view.
         [[tap(name=question), pause(500), tap(name=choice), tap(name=question), pause(400)]
          for question, choice in (("Time", "10 min"), ("Equipment", "Dumbbells"),
                                   ("Body Area", "Upper Body"), ("Focus", "Strength"))],
         pause(300)),
    step("session-generating", "\"BUILD SESSION\": the two seconds of tailoring",
         tap(name="BUILD SESSION"), wait(text="Tailoring to you..."), pause(400)),
    step("session-details", "The generated workout's details",
         wait(route="buildr-session-overview", timeoutMs=8000),
         wait(objectName="workoutName"), pause(600)),
    step("session-phase", "\"Get Started\": the first phase counts down",
         tap(name="Get Started"), wait(text="STARTING IN"), pause(400)),
    step("session-coming-up", "Coming up: the next exercise, its video in a square",
         tap(name="Next"), wait(text="GET READY"), pause(800)),
    step("session-exercise", "The exercise in the timed player",
         tap(name="Next"), wait(objectName="movesLabel"), expect("player", found=True),
         pause(1500)),
    step("session-leave-dialog", "Leaving a session half-way asks first",
         tap(objectName="leaveButton"), wait(text="Leave without finishing?"), pause(400)),
    step("session-rest", "\"Stay and Finish\"; the next exercise's pause: take a rest",
         tap(name="Stay and Finish"), wait(objectName="movesLabel"),
         tap(objectName="nextButton"), wait(text="STARTING IN", timeoutMs=8000),
         tap(name="Next"), wait(text="TAKE A REST"), pause(600)),
    step("session-complete", "The workout's summary",
         tap(name="Next"), wait(objectName="movesLabel"), tap(objectName="nextButton"),
         wait(text="TAKE A REST", timeoutMs=8000), tap(name="Next"),
         wait(objectName="movesLabel"), tap(objectName="nextButton"),
         wait(objectName="workoutSessionCompleteScreen", timeoutMs=8000), pause(800)),
    step("minis-loading", "The ready-made sessions while the backend is slow",
         tap(name="Close"), wait(route="session-builder"),
         stall("/api/v1/workout_templates/list"), get_result(startingPage="minis"),
         wait(objectName="workoutPregeneratedLoading"), pause(300)),
    step("minis", "The ready-made sessions in a grid",
         clear_faults(), wait(objectName="sliverWorkouts", timeoutMs=8000), pause(800)),
    step("minis-categories", "The host's categories: recommended sessions, then a row each",
         restart(startingPage="minis", workout_categories=CATEGORIES),
         wait(text="Recommended for you", timeoutMs=8000), pause(800)),
    step("workout-not-found", "Start page \"workout\" with an unknown workout",
         get_result(startingPage="workout", workoutId=999),
         wait(text="Workout not found with attributes selected", timeoutMs=8000), pause(800)),
    step("workout-start-page", "Start page \"workout\" with a ready-made one: its details",
         restart(startingPage="workout", workoutId=14),
         wait(route="buildr-session-overview", timeoutMs=8000), wait(text="Upper Body Builder"),
         pause(800)),

    # ---- relief ----
    step("relief", "Start page \"relief\": the introduction to the flow",
         get_result(startingPage="relief", reliefId=1), wait(text="Get Started"), pause(800)),
    step("relief-loading", "The flow's first page while the backend is slow",
         stall("/api/v1/info_pages"), tap(text="Get Started"), wait(route="relief-flow"),
         pause(600)),
    step("relief-info-page", "The flow's first page, chosen by the backend",
         clear_faults(), wait(name="Your lower back"), wait(text="Continue"), pause(800)),
    step("relief-assessment", "An assessment inside the flow; its answer goes to the flow",
         tap(text="Continue"), wait(name="How far can you reach toward your toes?"),
         tap(text="Toes or beyond"), wait(text="Confirm")),
    # A prescription opened from the list plays the list's record; the flow's is fetched.
    step("prescription-loading", "A prescription while the backend is slow",
         stall("/api/v1/partner_exercises"), tap(text="Confirm"),
         wait(objectName="prescriptionLoading"), pause(300)),
    step("relief-prescription", "The exercise that the answer led to",
         clear_faults(), wait(text="Cat-Cow Stretch"), expect("player", found=True),
         pause(500)),
    step("relief-leave-dialog", "Leaving the flow's exercise asks first",
         tap(name="Back"), wait(objectName="leaveExerciseDialog"), pause(400)),
    step("relief-thanks", "Its end (or next) goes on; the last page, then the thank-you page",
         tap(text="Stay and Finish"), wait(objectName="prescriptionContent"),
         tap(name="Next"), wait(name="Nicely done"), tap(text="Finish"),
         wait(text="Sounds Great"), pause(800)),
    step("relief-done", "\"Sounds Great\" ends the flow and leaves the module",
         tap(text="Sounds Great"), events=["receiveResult", "close"]),
    step("relief-error", "The flow when the backend fails: the shared error screen",
         restart(startingPage="relief", reliefId=1), wait(text="Get Started"),
         fail("/api/v1/relief", method="POST"), fail("/api/v1/info_pages"),
         tap(text="Get Started"), wait(text="Something went wrong."), clear_faults(),
         pause(300)),

    # ---- theme ----
    step("dashboard-themed", "The host's colours, without shadows",
         get_result(startingPage=DASHBOARD, theme={"colors": THEMED}),
         wait(name="Assessments"), pause(300)),

    # ---- leaving ----
    step("close", "Close: the usage counters go to the host and the module asks to close",
         tap(name="Close"), events=["receiveResult", "close"]),
]

# Screens that a known fault keeps out of reach today, by the fault; each list goes where its
# steps belong in the tour ("after": the name of the step before them).
PENDING_STEPS = {
    # A "getResult" for another workout while one's details are on screen shows the previous
    # workout again, never this.
    "a second getResult with start page workout and another id": {
        "after": "workout-start-page",
        "steps": [
            step("workout-another-not-found",
                 "The host asks for an unknown workout over a workout's details",
                 get_result(startingPage="workout", workoutId=999),
                 wait(text="Workout not found with attributes selected", timeoutMs=8000),
                 pause(800)),
        ],
    },
}


def _with_commands_flattened(steps):
    return [{**s, "commands": flatten(s["commands"])} for s in steps]


def steps(with_pending=False):
    """The tour's steps, with the pending ones in their places when asked."""
    out = []
    for s in _STEPS:
        out.append(s)
        if with_pending:
            for pending in PENDING_STEPS.values():
                if pending["after"] == s["name"]:
                    out.extend(pending["steps"])
    return _with_commands_flattened(out)


STEPS = steps()
