#pragma once

// Where every video player of the module comes from:
//
//   auto player = container.read(videoPlayersProvider)->create(VideoSource::file(info.localPath));
//
// A player made here keeps the file it plays from being evicted from the file cache while it
// lives (and drops it from the cache when it does not play), waits briefly for the cache's copy of
// a network video it is fetching and streams the video only when that takes longer, and only until
// the download is complete (it loops on the local copy from then on), and, unless its
// options allow background playback, pauses when the app is paused and plays again on resume if it
// was playing; one asked to play while the app is paused (created there, or started there) starts
// on resume. Players belong to their creator, who releases them.

#include "core/provider.h"
#include "platform/app_lifecycle.h"
#include "platform/file_cache.h"
#include "platform/video_player.h"

#include <QList>
#include <QObject>
#include <QPointer>

#include <memory>

namespace nuvra {

// Mix with other audio on, background playback off: every player of the module.
inline constexpr VideoPlayerOptions kVideoPlayerOptions{.mixWithOthers = true,
                                                        .allowBackgroundPlayback = false};

class VideoPlayers : public QObject {
    Q_OBJECT

public:
    // How long a first showing waits for the cache's copy of its video before it streams.
    static constexpr Milliseconds kLocalCopyWait{400};

    VideoPlayers(std::shared_ptr<VideoPlayerFactory> factory, std::shared_ptr<FileCache> cache,
                 std::shared_ptr<AppLifecycle> lifecycle, std::shared_ptr<Clock> clock = {});
    ~VideoPlayers() override;

    // An uninitialised player for `source`.
    std::shared_ptr<VideoPlayer> create(const VideoSource &source,
                                        const VideoPlayerOptions &options = kVideoPlayerOptions);
    // From the cached file when there is one, else from the network URL.
    std::shared_ptr<VideoPlayer> create(const QString &url,
                                        const std::optional<CachedFileInfo> &fileInfo,
                                        const VideoPlayerOptions &options = kVideoPlayerOptions);

    // The players alive and not released, oldest first.
    QList<VideoPlayer *> players() const;

private:
    QCoro::Task<> continueFromCache(std::shared_ptr<VideoPlayer> player, QString url);
    void pauseAll();
    // Pauses `player` when it plays while the app is in the background; it plays on return.
    void holdWhileInBackground(VideoPlayer *player);
    void resumeAll();

    std::shared_ptr<VideoPlayerFactory> m_factory;
    std::shared_ptr<FileCache> m_cache;
    std::shared_ptr<AppLifecycle> m_lifecycle;
    std::shared_ptr<Clock> m_clock;
    QList<QPointer<VideoPlayer>> m_players;
    QList<QPointer<VideoPlayer>> m_pausedByLifecycle;
};

extern const Provider<std::shared_ptr<VideoPlayers>> videoPlayersProvider;

} // namespace nuvra
