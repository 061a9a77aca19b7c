"""The demo tour: what `scripts/run-demo` shows on a machine without a display, one screenshot
per step. Each feature adds its steps to its own section below, in a few lines:

    step("assessment", "One assessment, answered by a slider",
         get_result(startingPage="assessment", assessmentId=1),
         wait(name="Submit"),
         tap(name="Submit"))

A step is a name (its screenshot is NN-<name>.png), a caption for the person reading the list,
and inspector commands (see README, "Inspector protocol") that bring the screen up. The
screenshot is taken after the last command. `events=[...]` lists the module's events the step
must produce ("receiveResult", "close"). `get_result` fills in the demo backend's URL and key.
"""

DASHBOARD = "movement-health-dashboard"


def step(name, caption, *commands, events=()):
    return {"name": name, "caption": caption, "commands": list(commands), "events": list(events)}


def get_result(**payload):
    return {"cmd": "getResult", "payload": payload, "withBackend": True}


def wait(**selector):
    return {"cmd": "waitFor", **selector}


def tap(**selector):
    return {"cmd": "tap", **selector}


def pause(ms):
    """Lets an animation end (a theme change takes 200 ms, a page transition 300 ms)."""
    return {"cmd": "pause", "ms": ms}


THEMED = {
    "hide_drop_shadow": True,
    "nuvra_navy": "#5A1E6E",
    "dashboard_light": "#E3F2FD",
    "dashboard_background": "#FFF8E1",
    "dashboard_items_background": "#FCE4EC",
    "dashboard_icons_color": "#E65100",
    "nuvra_grey": "#6D4C41",
}

STEPS = [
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
    step("assessments", "The assessments list by section, with its counter",
         get_result(startingPage="assessments"), wait(text="0/9 complete"), pause(300)),
    step("assessment", "One assessment: its question and its choices",
         tap(name="Toe Touch"), wait(text="QUESTION"), pause(400)),
    step("assessment-complete", "Confirmed: the completion dialog",
         tap(text="Mid-shin"), wait(text="Confirm"), tap(text="Confirm"),
         wait(route="assessment-complete", timeoutMs=8000), wait(text="Complete"), pause(400)),
    step("assessments-after", "Back on the list: the check mark and the counter risen",
         tap(text="See All Assessments"), wait(text="1/9 complete"), pause(400)),

    # ---- prescriptions ----
    step("prescriptions", "The prescriptions by body segment",
         get_result(startingPage="prescriptions"),
         wait(objectName="prescription-tile-0", timeoutMs=10000), pause(300)),
    step("prescription", "The timed player: count-down, looping video, controls",
         tap(objectName="prescription-tile-0"), wait(route="prescription"),
         wait(objectName="prescriptionContent"), pause(1500)),

    # ---- workouts ----
    step("session-builder", "The session builder: four questions, one open at a time",
         get_result(startingPage="session-builder"), wait(name="Time"), tap(name="Time"),
         pause(500), tap(name="10 min"), tap(name="Equipment"), pause(500),
         tap(name="Dumbbells"), tap(name="Body Area"), pause(500), tap(name="Upper Body"),
         tap(name="Focus"), pause(500), tap(name="Strength"), pause(300)),
    step("session-details", "\"BUILD SESSION\": the generated workout's details",
         tap(name="BUILD SESSION"), wait(route="buildr-session-overview", timeoutMs=8000),
         wait(objectName="workoutName"), pause(400)),
    step("session-phase", "\"Get Started\": the first phase counts down",
         tap(name="Get Started"), wait(text="STARTING IN"), pause(400)),
    step("session-exercise", "Coming up, then the exercise in the timed player",
         tap(name="Next"), wait(text="GET READY"), tap(name="Next"),
         wait(objectName="movesLabel"), pause(1500)),
    step("minis", "The ready-made sessions",
         get_result(startingPage="minis"), wait(objectName="sliverWorkouts", timeoutMs=8000),
         pause(400)),

    # ---- health score ----
    step("health-score", "The health score: the ring out of 100, three of seven body segments",
         get_result(startingPage=DASHBOARD), wait(name="nuvra Health Score"),
         tap(name="nuvra Health Score"), wait(text="SEE ALL"), pause(600)),
    step("health-score-all", "\"SEE ALL\": every flagged segment, the title gone, the gauge smaller",
         tap(text="SEE ALL"), wait(text="SEE LESS"), pause(600)),
    step("health-score-back", "\"SEE LESS\" shows three again; back leads to the dashboard",
         tap(text="SEE LESS"), wait(text="SEE ALL"), tap(name="Back"), wait(route=DASHBOARD),
         pause(300)),

    # ---- relief ----
    step("relief", "Start page \"relief\": the introduction to the flow",
         get_result(startingPage="relief", reliefId=1), wait(text="Get Started"), pause(800)),
    step("relief-info-page", "The flow's first page, chosen by the backend",
         tap(text="Get Started"), wait(name="Your lower back"), wait(text="Continue"),
         pause(800)),
    step("relief-assessment", "An assessment inside the flow; its answer goes to the flow",
         tap(text="Continue"), wait(name="How far can you reach toward your toes?"),
         tap(text="Toes or beyond"), wait(text="Confirm")),
    step("relief-prescription", "The exercise that the answer led to",
         tap(text="Confirm"), wait(text="Cat-Cow Stretch"), pause(500)),
    step("relief-thanks", "Its end (or next) goes on; the last page, then the thank-you page",
         tap(name="Next"), wait(name="Nicely done"), tap(text="Finish"),
         wait(text="Sounds Great"), pause(800)),
    step("relief-done", "\"Sounds Great\" ends the flow and leaves the module",
         tap(text="Sounds Great"), events=["receiveResult", "close"]),

    # ---- theme ----
    step("dashboard-themed", "The host's colours, without shadows",
         get_result(startingPage=DASHBOARD, theme={"colors": THEMED}),
         wait(name="Assessments"), pause(300)),

    # ---- leaving ----
    step("close", "Close: the usage counters go to the host and the module asks to close",
         tap(name="Close"), events=["receiveResult", "close"]),
]
