#pragma once

// A module sound that a session screen plays once while it is shown (the welcome and the
// completion sounds).

#include "ui/module_scope.h"

#include <memory>

namespace nuvra {
class AudioPlaylistPlayer;
}

namespace nuvra::workout {

// Starts playing the asset once; every failure is swallowed, so the screen works silently.
// Nothing sounds while the app is in the background: the sound waits for the return.
std::unique_ptr<AudioPlaylistPlayer> startSound(ModuleScope &scope, const char *asset);
// Releases the player, if any, and drops it.
void releaseSound(std::unique_ptr<AudioPlaylistPlayer> &player);

} // namespace nuvra::workout
