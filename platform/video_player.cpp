/*
 * Holds the state players share and signals its changes.
 */
#include "platform/video_player.h"

namespace nuvra {

VideoPlayer::VideoPlayer(VideoSource source, VideoPlayerOptions options, QObject *parent)
    : QObject(parent)
    , m_source(std::move(source))
    , m_options(options) {}

VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::setValue(const VideoPlayerValue &value) {
    if (value == m_value)
        return;
    // Stored before the signal, so a slot reading value() sees the new state.
    m_value = value;
    Q_EMIT changed();
}

void VideoPlayer::keepWhileAlive(std::shared_ptr<void> thing) {
    // Null holds nothing, so skipped.
    if (thing)
        m_kept.push_back(std::move(thing));
}

} // namespace nuvra
