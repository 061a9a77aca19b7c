/*
 * Connects one video player with one video sink and forwards the player's state to QML. The sink
 * is registered with the player only while both are set, so each setter calls detach() with the
 * old pair, swaps its half, then calls attach().
 */
#include "video_player_surface.h"

#include "platform/video_player.h"

#include <QVideoSink>

namespace nuvra {

VideoPlayerSurface::VideoPlayerSurface(QObject *parent)
    : QObject(parent) {}

VideoPlayerSurface::~VideoPlayerSurface() {
    detach();
}

QObject *VideoPlayerSurface::player() const {
    return m_player.data();
}

// An object that is not a VideoPlayer counts as null and clears the player.
void VideoPlayerSurface::setPlayer(QObject *object) {
    auto *player = qobject_cast<VideoPlayer *>(object);
    if (player == m_player)
        return;
    // Must come before `m_player` changes, since detach() removes the sink from whichever player
    // is current.
    detach();
    if (m_player)
        m_player->disconnect(this);
    m_player = player;
    if (m_player) {
        connect(m_player, &VideoPlayer::changed, this, &VideoPlayerSurface::stateChanged);
        // By then only the QObject part is left: nothing of the player may be read any more.
        connect(m_player, &QObject::destroyed, this, [this] {
            m_player = nullptr;
            Q_EMIT playerChanged();
            Q_EMIT stateChanged();
        });
    }
    attach();
    Q_EMIT playerChanged();
    Q_EMIT stateChanged();
}

void VideoPlayerSurface::setVideoSink(QVideoSink *sink) {
    if (sink == m_sink)
        return;
    detach();
    m_sink = sink;
    attach();
    Q_EMIT videoSinkChanged();
}

void VideoPlayerSurface::detach() {
    if (m_player && m_sink)
        m_player->removeVideoSink(m_sink);
}

void VideoPlayerSurface::attach() {
    if (m_player && m_sink)
        m_player->addVideoSink(m_sink);
}

bool VideoPlayerSurface::initialized() const {
    return m_player && m_player->isInitialized();
}

bool VideoPlayerSurface::playing() const {
    return m_player && m_player->isPlaying();
}

// Without a player the ratio is 1.0, so a layout dividing by it never meets 0 for that reason.
double VideoPlayerSurface::aspectRatio() const {
    return m_player ? m_player->aspectRatio() : 1.0;
}

} // namespace nuvra
