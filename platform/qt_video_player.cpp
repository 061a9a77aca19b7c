#include "platform/qt_video_player.h"

namespace nuvra {

std::unique_ptr<VideoPlayer> QtVideoPlayerFactory::create(const VideoSource &,
                                                          const VideoPlayerOptions &) {
    return nullptr;
}

} // namespace nuvra
