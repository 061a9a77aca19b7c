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

    # ---- health score ----
    step("health-score", "The health score: the ring out of 100, three of seven body segments",
         get_result(startingPage=DASHBOARD), wait(name="nuvra Health Score"),
         tap(name="nuvra Health Score"), wait(text="SEE ALL"), pause(600)),
    step("health-score-all", "\"SEE ALL\": every flagged segment, the title gone, the gauge smaller",
         tap(text="SEE ALL"), wait(text="SEE LESS"), pause(600)),
    step("health-score-back", "\"SEE LESS\" shows three again; back leads to the dashboard",
         tap(text="SEE LESS"), wait(text="SEE ALL"), tap(name="Back"), wait(route=DASHBOARD),
         pause(300)),

    # ---- theme ----
    step("dashboard-themed", "The host's colours, without shadows",
         get_result(startingPage=DASHBOARD, theme={"colors": THEMED}),
         wait(name="Assessments"), pause(300)),

    # ---- leaving ----
    step("close", "Close: the usage counters go to the host and the module asks to close",
         tap(name="Close"), events=["receiveResult", "close"]),
]
