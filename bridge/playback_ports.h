#pragma once

// The platform ports behind exercise playback, besides the media ports (video, lifecycle).
// The embedding Module gets desktop ones by default; tests override them with fakes.

#include "core/provider.h"
#include "platform/audio_playlist_player.h"
#include "platform/audio_session.h"
#include "platform/keep_awake.h"

#include <functional>
#include <memory>

namespace nuvra {

// Each exercise player creates its own audio player and releases it when it goes. The player
// fetches network audio through the given file cache (the module's shared one).
using AudioPlayerFactory =
    std::function<std::unique_ptr<AudioPlaylistPlayer>(std::shared_ptr<FileCache>)>;
inline const auto audioPlayerFactoryProvider =
    Provider<AudioPlayerFactory>::keepAlive([](Ref &) -> AudioPlayerFactory {
        return [](std::shared_ptr<FileCache> cache) {
            return std::make_unique<QtAudioPlaylistPlayer>(std::move(cache));
        };
    });

inline const auto audioSessionProvider = Provider<std::shared_ptr<AudioSession>>::keepAlive(
    [](Ref &) -> std::shared_ptr<AudioSession> { return std::make_shared<DesktopAudioSession>(); });

inline const auto keepAwakeProvider = Provider<std::shared_ptr<KeepAwake>>::keepAlive(
    [](Ref &) -> std::shared_ptr<KeepAwake> { return std::make_shared<DesktopKeepAwake>(); });

} // namespace nuvra
