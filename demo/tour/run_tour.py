#!/usr/bin/env python3
"""Takes the demo tour (tour_steps.py) through nuvra-demo's inspector under xvfb-run and leaves
one screenshot per step in a folder.

    demo/tour/run_tour.py <path of nuvra-demo> <folder for the screenshots>
"""

import sys

sys.dont_write_bytecode = True

import shutil  # noqa: E402
import time  # noqa: E402
from pathlib import Path  # noqa: E402

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
sys.path.insert(0, str(HERE.parent.parent / "tests" / "functional"))

import nuvra_inspector  # noqa: E402
from nuvra_inspector import Demo, InspectorError  # noqa: E402
from tour_steps import STEPS  # noqa: E402


def run_command(demo, backend, command):
    command = dict(command)
    if command.get("cmd") == "pause":
        time.sleep(command["ms"] / 1000)
        return
    if command.pop("withBackend", False):
        command["payload"] = {"apiKey": backend["apiKey"], "userId": "demo-user",
                              "apiBaseUrl": backend["url"], **command["payload"]}
    cmd = command.pop("cmd")
    answer = demo.ok(cmd, **command)
    if cmd == "getResult" and answer.get("error"):
        raise InspectorError(f"the module refused getResult: {answer['error']}")


def take_tour(demo_path, folder, steps=STEPS):
    """Runs every step; gives the screenshots' paths. Raises InspectorError on a failed step."""
    folder = Path(folder)
    if folder.exists():
        shutil.rmtree(folder)
    nuvra_inspector.DEMO = Path(demo_path)
    nuvra_inspector.OUTPUT = folder
    shots = []
    with Demo("tour") as demo:
        backend = demo.ok("backend")
        for number, step in enumerate(steps, 1):
            try:
                for command in step["commands"]:
                    run_command(demo, backend, command)
                shots.append(demo.screenshot(f"{number:02d}-{step['name']}"))
                for kind in step["events"]:
                    demo.event(kind)
            except InspectorError as e:
                raise InspectorError(f"step {number} ({step['name']}): {e}") from None
            print(f"  {shots[-1].name}: {step['caption']}")
    return shots


def main():
    if len(sys.argv) != 3:
        sys.exit(f"usage: {sys.argv[0]} <path of nuvra-demo> <folder for the screenshots>")
    folder = Path(sys.argv[2]).resolve()
    print(f"Demo tour ({len(STEPS)} steps), screenshots in {folder}:")
    try:
        take_tour(sys.argv[1], folder)
    except InspectorError as e:
        sys.exit(f"the tour stopped: {e} (log: {folder / 'tour.log'})")
    print(f"Done. Look at the screenshots in {folder}")


if __name__ == "__main__":
    main()
