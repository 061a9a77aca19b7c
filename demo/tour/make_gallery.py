#!/usr/bin/env python3
"""Makes the tour's gallery: copies a tour's screenshots into docs/screenshots/tour/ (and those
of a small-phone tour into docs/screenshots/tour-small/) and writes docs/tour.md, one row per
step with its caption.

    demo/tour/make_gallery.py <folder of a tour> [<folder of a small-phone tour> WxH]
"""

import sys

sys.dont_write_bytecode = True

import shutil  # noqa: E402
from pathlib import Path  # noqa: E402

HERE = Path(__file__).resolve().parent
ROOT = HERE.parent.parent
sys.path.insert(0, str(HERE))

from tour_steps import PENDING_STEPS, STEPS  # noqa: E402

DOCS = ROOT / "docs"
COLUMNS = 4


def shot_name(number, step):
    return f"{number:02d}-{step['name']}.png"


def copy_shots(source, target):
    if target.exists():
        shutil.rmtree(target)
    target.mkdir(parents=True)
    for number, step in enumerate(STEPS, 1):
        path = Path(source) / shot_name(number, step)
        if path.exists():
            shutil.copy(path, target / path.name)


def table(folder, names):
    rows = []
    for start in range(0, len(names), COLUMNS):
        chunk = names[start:start + COLUMNS]
        rows.append("| " + " | ".join(f"{n}. {STEPS[n - 1]['caption']}" for n in chunk) + " |")
        if start == 0:
            rows.append("|" + "---|" * len(chunk))
        rows.append("| " + " | ".join(
            f"![{STEPS[n - 1]['name']}]({folder}/{shot_name(n, STEPS[n - 1])})"
            for n in chunk) + " |")
    return rows


def write_page(small=None):
    numbers = list(range(1, len(STEPS) + 1))
    lines = [
        "# The demo tour",
        "",
        "Every screen and state of the module, one step of `demo/tour/tour_steps.py` each, in",
        "the demo's 390×844 window. `scripts/run-demo` takes this tour on a machine without a",
        "display, `functional_tour` in the test suite; `demo/tour/make_gallery.py` made this page",
        "from a tour's screenshots. Loading views, error screens and the empty list come from the",
        "inspector's `backendFault` command, which makes the embedded backend stall or fail on a",
        "path for as long as the step needs.",
        "",
    ]
    lines += table("screenshots/tour", numbers)
    if small:
        size, chosen = small
        lines += [
            "",
            f"## A small phone ({size.replace('x', '×')})",
            "",
            "The same tour with `--size " + size + "`: a screen under 670 high is compact, so the",
            "assessment's gaps, the discrete slider's picture and paddings, the info sheet's video",
            "and the workout's video squares are smaller.",
            "",
        ]
        lines += table("screenshots/tour-small", chosen)
    if PENDING_STEPS:
        lines += ["", "## Not in the tour yet", ""]
        for fault, pending in PENDING_STEPS.items():
            names = ", ".join(f"\"{s['name']}\"" for s in pending["steps"])
            lines.append(f"- {names}: waits for a fix ({fault}).")
    (DOCS / "tour.md").write_text("\n".join(lines) + "\n")


# Steps whose small-phone screenshots the gallery shows: where the compact rules show.
SMALL_STEPS = ["assessment", "assessment-discrete-slider", "assessment-info-sheet",
               "assessment-multiple-choice", "session-coming-up", "session-exercise",
               "prescription", "relief-prescription"]


def main():
    if len(sys.argv) not in (2, 4):
        sys.exit(__doc__)
    copy_shots(sys.argv[1], DOCS / "screenshots" / "tour")
    small = None
    if len(sys.argv) == 4:
        wanted = {s["name"] for s in STEPS} & set(SMALL_STEPS)
        chosen = [n for n, s in enumerate(STEPS, 1) if s["name"] in wanted]
        target = DOCS / "screenshots" / "tour-small"
        if target.exists():
            shutil.rmtree(target)
        target.mkdir(parents=True)
        for n in chosen:
            shutil.copy(Path(sys.argv[2]) / shot_name(n, STEPS[n - 1]), target)
        small = (sys.argv[3], chosen)
    write_page(small)
    print(f"wrote {DOCS / 'tour.md'}")


if __name__ == "__main__":
    main()
