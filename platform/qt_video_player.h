#pragma once

// The video player on Qt Multimedia (the GStreamer backend on the desktop).

#include "platform/video_player.h"

namespace nuvra {

class QtVideoPlayerFactory final : public VideoPlayerFactory {
public:
    std::unique_ptr<VideoPlayer> create(const VideoSource &source,
                                        const VideoPlayerOptions &options) override;
};

} // namespace nuvra
