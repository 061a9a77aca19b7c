#!/usr/bin/env python3
"""Takes the demo tour (tour_steps.py) through nuvra-demo's inspector under xvfb-run and leaves
one screenshot per step in a folder.

    demo/tour/run_tour.py [--size WxH] [--locale NAME] [--with-pending] <path of nuvra-demo> <folder>

--size opens the demo's window at that size (a small phone: 375x667); --locale shows the module's
texts in that language (en_XA: the pseudo-translation, for checking that no text clips);
--with-pending also takes the steps that a known fault keeps out of reach
(tour_steps.PENDING_STEPS).
"""

import sys

sys.dont_write_bytecode = True

import argparse  # noqa: E402
import shutil  # noqa: E402
import time  # noqa: E402
from pathlib import Path  # noqa: E402

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
sys.path.insert(0, str(HERE.parent.parent / "tests" / "functional"))

import nuvra_inspector  # noqa: E402
from nuvra_inspector import Demo, InspectorError  # noqa: E402
from tour_steps import STEPS, steps as tour_steps  # noqa: E402


def run_command(demo, backend, command):
    command = dict(command)
    if command.get("cmd") == "pause":
        time.sleep(command["ms"] / 1000)
        return
    if command.get("cmd") == "expect":
        inner = dict(command["command"])
        answer = demo.ok(inner.pop("cmd"), **inner)
        for key, value in command["fields"].items():
            if answer.get(key) != value:
                raise InspectorError(f"{command['command']['cmd']} answered {answer}, "
                                     f"expected {key}={value!r}")
        return
    if command.pop("withBackend", False):
        command["payload"] = {"apiKey": backend["apiKey"], "userId": "demo-user",
                              "apiBaseUrl": backend["url"], **command["payload"]}
    cmd = command.pop("cmd")
    answer = demo.ok(cmd, **command)
    if cmd == "getResult" and answer.get("error"):
        raise InspectorError(f"the module refused getResult: {answer['error']}")


def take_tour(demo_path, folder, steps=STEPS, size=None, locale=None):
    """Runs every step; gives the screenshots' paths. Raises InspectorError on a failed step.
    `size` ("375x667") opens the demo's window at that size; `locale` ("en_XA") chooses the
    language of the module's texts."""
    folder = Path(folder)
    if folder.exists():
        shutil.rmtree(folder)
    nuvra_inspector.DEMO = Path(demo_path)
    nuvra_inspector.OUTPUT = folder
    shots = []
    extra_args = (["--size", size] if size else []) + (["--locale", locale] if locale else [])
    with Demo("tour", extra_args=extra_args) as demo:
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
    parser = argparse.ArgumentParser(description="Takes the demo tour.")
    parser.add_argument("--size", help="window size, WIDTHxHEIGHT (default 390x844)")
    parser.add_argument("--locale", help="language of the module's texts (en_XA: pseudo)")
    parser.add_argument("--with-pending", action="store_true",
                        help="also the steps that a known fault keeps out of reach")
    parser.add_argument("demo", help="path of nuvra-demo")
    parser.add_argument("folder", help="folder for the screenshots")
    args = parser.parse_args()
    folder = Path(args.folder).resolve()
    chosen = tour_steps(with_pending=args.with_pending)
    print(f"Demo tour ({len(chosen)} steps), screenshots in {folder}:")
    started = time.monotonic()
    try:
        take_tour(args.demo, folder, chosen, size=args.size, locale=args.locale)
    except InspectorError as e:
        sys.exit(f"the tour stopped: {e} (log: {folder / 'tour.log'})")
    print(f"Done in {time.monotonic() - started:.0f} s. Look at the screenshots in {folder}")


if __name__ == "__main__":
    main()
