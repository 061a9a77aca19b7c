#!/usr/bin/env python3
"""The inspector's media commands on the demo: what the players and the file cache hold, and the
app sent to the background and back through the lifecycle port."""

import sys

sys.dont_write_bytecode = True

import tempfile  # noqa: E402
import unittest  # noqa: E402
from pathlib import Path  # noqa: E402

from nuvra_inspector import Demo, InspectorError, run  # noqa: E402


class MediaCommands(unittest.TestCase):

    def test_media_and_lifecycle(self):
        with tempfile.TemporaryDirectory() as cache, \
                Demo("media_commands", extra_args=["--media-cache", cache]) as demo:
            media = demo.ok("media")
            self.assertEqual(media["players"], [])
            self.assertEqual(Path(media["cache"]["directory"]), Path(cache).resolve())
            self.assertEqual(media["cache"]["maxBytes"], 512 * 1024 * 1024)
            self.assertEqual(media["cache"]["bytesDownloaded"], 0)

            self.assertEqual(demo.ok("lifecycle", state="paused")["paused"], True)
            self.assertEqual(demo.ok("lifecycle", state="paused")["paused"], True)
            self.assertEqual(demo.ok("lifecycle", state="resumed")["paused"], False)
            with self.assertRaises(InspectorError):
                demo.ok("lifecycle", state="asleep")
            with self.assertRaises(InspectorError):
                demo.ok("lifecycle")
            self.assertEqual(demo.routes(), ["splash-page"])


if __name__ == "__main__":
    run()
