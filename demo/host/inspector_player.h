#pragma once

// The inspector's "player" command: the state of the exercise player on screen (a
// prescription's, the relief flow's or a workout session's).

#include "core/json_read.h"

class QQuickWindow;

namespace nuvra::demo {

// {"found": bool, and when found: "name", "phase" (preparing, running, paused, ended),
// "remainingSeconds", "countdown" (as shown), "playing", "showInstructions", "hasPrevious",
// "audioQueue" (["url:...", "asset:..."]), "audioIndex", "audioPlaying", "audioCurrent" (the
// item that plays, or null), "keepAwakeHeld", "videoInitialised", "videoFromFile"}.
Json playerState(QQuickWindow &window);

} // namespace nuvra::demo
