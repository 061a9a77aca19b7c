#!/usr/bin/env python3
"""The demo in the pseudo locale (--locale en_XA), as a host in another language would open the
module: the module's own texts are translated, the backend's content is not, and what the host
receives is the same."""

import sys

sys.dont_write_bytecode = True

import importlib.machinery  # noqa: E402
import importlib.util  # noqa: E402
import json  # noqa: E402
import unittest  # noqa: E402
from pathlib import Path  # noqa: E402

from nuvra_inspector import Demo, run  # noqa: E402

# The generator of the pseudo-translation, to know what each text becomes.
_loader = importlib.machinery.SourceFileLoader(
    "pseudo_translate", str(Path(__file__).resolve().parents[2] / "scripts" / "pseudo-translate"))
_spec = importlib.util.spec_from_loader(_loader.name, _loader)
pseudo_translate = importlib.util.module_from_spec(_spec)
_loader.exec_module(pseudo_translate)
pseudo = pseudo_translate.pseudo

DASHBOARD = "movement-health-dashboard"


def payload(demo, **fields):
    backend = demo.ok("backend")
    return {"apiKey": backend["apiKey"], "userId": "demo-user", "apiBaseUrl": backend["url"],
            **fields}


class PseudoLocaleJourneys(unittest.TestCase):

    def test_module_texts_are_translated_and_backend_content_is_not(self):
        with Demo("translations_pseudo", extra_args=["--locale", "en_XA"]) as demo:
            demo.ok("getResult", payload=payload(demo, startingPage=DASHBOARD))
            demo.ok("waitFor", route=DASHBOARD)
            demo.ok("waitFor", name=pseudo("Assessments"))
            self.assertTrue(demo.found(text=pseudo("Movement\nHealth Dashboard")))
            self.assertFalse(demo.found(text="Movement\nHealth Dashboard"))
            self.assertTrue(demo.found(name=pseudo("Close")))
            demo.screenshot("dashboard")

            # The list's heading and counter are the module's; the section names and the
            # assessments' names are the backend's.
            demo.ok("tap", name=pseudo("Assessments"))
            demo.ok("waitFor", route="assessments")
            demo.ok("waitFor", name="Toe Touch")
            self.assertTrue(demo.found(text=pseudo("Assessments")))
            self.assertFalse(demo.found(text="Assessments"))
            demo.screenshot("assessments")

            # What the host receives is not translated.
            demo.ok("tap", name=pseudo("Back"))
            demo.ok("waitFor", route=DASHBOARD)
            demo.ok("tap", name=pseudo("Close"))
            counters = json.loads(demo.event("receiveResult")["arguments"])
            self.assertEqual(list(counters), ["assessmentsStarted", "assessmentsSubmitted",
                                              "exercisesViewed", "workoutsStarted",
                                              "workoutsCompleted"])
            demo.event("close")


if __name__ == "__main__":
    run()
