#pragma once

// The service way to a video: a ready (uninitialised) player for a URL, from the cached file
// when there is one, else from the network while the cache fills in the background.

#include "core/provider.h"
#include "media/video_players.h"
#include "platform/file_cache.h"
#include "platform/video_player.h"

#include <QCoroTask>

#include <memory>
#include <stdexcept>

namespace nuvra {

// The one failure of getControllerForVideo; its message is "Failed to load video".
class VideoLoadError : public std::runtime_error {
public:
    VideoLoadError()
        : std::runtime_error("Failed to load video") {}
};

class VideoPlayerService {
public:
    virtual ~VideoPlayerService() = default;
    // Throws VideoLoadError.
    virtual QCoro::Task<std::shared_ptr<VideoPlayer>> getControllerForVideo(QString url) = 0;
};

class CachedVideoPlayerService final : public VideoPlayerService {
public:
    CachedVideoPlayerService(std::shared_ptr<FileCache> cache,
                             std::shared_ptr<VideoPlayers> players,
                             VideoPlayerOptions options = kVideoPlayerOptions);

    QCoro::Task<std::shared_ptr<VideoPlayer>> getControllerForVideo(QString url) override;

    const VideoPlayerOptions &options() const { return m_options; }

private:
    std::shared_ptr<FileCache> m_cache;
    std::shared_ptr<VideoPlayers> m_players;
    VideoPlayerOptions m_options;
};

// Kept alive: the CachedVideoPlayerService with the shared cache and the module's options.
extern const Provider<std::shared_ptr<VideoPlayerService>> videoPlayerRepositoryProvider;

} // namespace nuvra
