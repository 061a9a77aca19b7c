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
import re  # noqa: E402
import shutil  # noqa: E402
import time  # noqa: E402
from pathlib import Path  # noqa: E402

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
sys.path.insert(0, str(HERE.parent.parent / "tests" / "functional"))

import nuvra_inspector  # noqa: E402
from nuvra_inspector import Demo, InspectorError  # noqa: E402
from tour_steps import STEPS, steps as tour_steps  # noqa: E402


# With --locale en_XA: the module's own texts (translations/nuvra_en.ts) as the pseudo locale
# shows them; the steps name them in English.
PSEUDO_TEXTS = {}


def load_pseudo_texts():
    import importlib.machinery
    import importlib.util
    import xml.etree.ElementTree as ET
    root = HERE.parent.parent
    loader = importlib.machinery.SourceFileLoader("pseudo_translate",
                                                  str(root / "scripts" / "pseudo-translate"))
    spec = importlib.util.spec_from_loader(loader.name, loader)
    module = importlib.util.module_from_spec(spec)
    loader.exec_module(module)
    for source in ET.parse(root / "translations" / "nuvra_en.ts").getroot().iter("source"):
        if source.text:
            PSEUDO_TEXTS[source.text] = module.pseudo(source.text)


PLACEHOLDER = re.compile(r"%\d|%n")


def translated(text):
    """`text` as the pseudo locale shows it when it is one of the module's texts, with the
    values of its placeholders ("0/9 complete" from "%1/%2 complete"); else `text`."""
    if text in PSEUDO_TEXTS:
        return PSEUDO_TEXTS[text]
    upper = text.isupper()  # a text the screen shows in capitals
    for source, target in PSEUDO_TEXTS.items():
        if upper and source.upper() == text:
            return target.upper()
        names = PLACEHOLDER.findall(source)
        if not names:
            continue
        pattern = "".join(re.escape(part) + ("(.+?)" if i < len(names) else "")
                          for i, part in enumerate(PLACEHOLDER.split(source)))
        match = re.fullmatch(pattern, text, re.S | (re.I if upper else 0))
        if match:
            values = dict(zip(names, match.groups()))
            result = PLACEHOLDER.sub(lambda m: values[m.group()], target)
            return result.upper() if upper else result
    # A backend's text with the side put in by the module: " Left" and " Side" are the module's.
    for side in ("Left", "Right"):
        fragment = f" {side} Side"
        if fragment in text and side in PSEUDO_TEXTS:
            return text.replace(fragment, f" {PSEUDO_TEXTS[side]}{PSEUDO_TEXTS[' Side']}")
    return text


def shown(command):
    """The command with the module's texts in its selector as the chosen locale shows them."""
    for key in ("name", "text"):
        if key in command and PSEUDO_TEXTS:
            command[key] = translated(command[key])
    if isinstance(command.get("command"), dict):
        command["command"] = shown(dict(command["command"]))
    return command


def run_command(demo, backend, command):
    translated_command = shown(dict(command))
    if translated_command != command:
        try:
            return run_in_locale(demo, backend, translated_command)
        except InspectorError:
            pass  # the backend's text that happens to be one of the module's ("Continue")
    return run_in_locale(demo, backend, dict(command))


def run_in_locale(demo, backend, command):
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
    PSEUDO_TEXTS.clear()
    if locale == "en_XA":
        load_pseudo_texts()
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
