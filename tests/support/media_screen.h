#pragma once

// A module screen over the demo backend for the screens that play exercises: the media and
// playback ports are fakes (file cache, video players, audio, keep-awake, app lifecycle) and
// the module's time runs on a manual clock.

#include "bridge/playback_ports.h"
#include "demo/backend/demo_backend.h"
#include "media/media_ports.h"
#include "module_harness.h"
#include "platform/fakes/fake_app_lifecycle.h"
#include "platform/fakes/fake_file_cache.h"
#include "platform/fakes/fake_playback_ports.h"
#include "platform/fakes/fake_video_player.h"

#include <QPointer>

namespace nuvra::testing {

struct MediaScreen : ModuleScreen {
    std::shared_ptr<ManualClock> clock;
    demo::DemoBackend backend;
    std::shared_ptr<FakeFileCache> cache = std::make_shared<FakeFileCache>();
    std::shared_ptr<FakeVideoPlayerFactory> videos = std::make_shared<FakeVideoPlayerFactory>();
    std::shared_ptr<FakeKeepAwake> keepAwake = std::make_shared<FakeKeepAwake>();
    std::shared_ptr<FakeAppLifecycle> lifecycle = std::make_shared<FakeAppLifecycle>();
    // Every audio queue the module made, in order.
    QList<QPointer<FakeAudioPlaylistPlayer>> audios;

    explicit MediaScreen(std::shared_ptr<ManualClock> c = std::make_shared<ManualClock>())
        : ModuleScreen(c)
        , clock(c) {
        Container &container = module.container();
        container.overrideWithValue(fileCacheProvider, std::shared_ptr<FileCache>(cache));
        container.overrideWithValue(videoPlayerFactoryProvider,
                                    std::shared_ptr<VideoPlayerFactory>(videos));
        container.overrideWithValue(keepAwakeProvider, std::shared_ptr<KeepAwake>(keepAwake));
        container.overrideWithValue(appLifecycleProvider, std::shared_ptr<AppLifecycle>(lifecycle));
        container.overrideWithValue(
            audioSessionProvider,
            std::shared_ptr<AudioSession>(std::make_shared<FakeAudioSession>()));
        container.overrideWithValue(
            audioPlayerFactoryProvider, AudioPlayerFactory([this](std::shared_ptr<FileCache>) {
                auto audio = std::make_unique<FakeAudioPlaylistPlayer>();
                audios << audio.get();
                return std::unique_ptr<AudioPlaylistPlayer>(std::move(audio));
            }));
        backend.listen();
    }
    // What sounds or moves now: every video player and audio queue of the module that plays.
    QStringList playing() const {
        QStringList found;
        for (const auto &video : videos->players)
            if (video && !video->isReleased() && video->isPlaying())
                found << "video " + video->source().url.toString();
        for (const auto &audio : audios)
            if (audio && !audio->released && audio->isPlaying())
                found << "audio " + audio->playingItem();
        return found;
    }
    // Coroutines waiting on held downloads own the cache through their frames.
    ~MediaScreen() {
        cache->failPendingDownloads();
        finishPostedWork();
    }
};

} // namespace nuvra::testing
