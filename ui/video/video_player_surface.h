#pragma once

// Connects a C++ video player to a QML VideoOutput's sink, and tells QML what it needs to lay
// the picture out. Used by VideoPicture.

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <QVideoSink>

namespace nuvra {

class VideoPlayer;

class VideoPlayerSurface : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // A nuvra::VideoPlayer (owned by C++), or null.
    Q_PROPERTY(QObject *player READ player WRITE setPlayer NOTIFY playerChanged)
    Q_PROPERTY(QVideoSink *videoSink READ videoSink WRITE setVideoSink NOTIFY videoSinkChanged)
    Q_PROPERTY(bool initialized READ initialized NOTIFY stateChanged)
    Q_PROPERTY(bool playing READ playing NOTIFY stateChanged)
    Q_PROPERTY(double aspectRatio READ aspectRatio NOTIFY stateChanged)

public:
    explicit VideoPlayerSurface(QObject *parent = nullptr);
    ~VideoPlayerSurface() override;

    QObject *player() const;
    void setPlayer(QObject *player);
    QVideoSink *videoSink() const { return m_sink; }
    void setVideoSink(QVideoSink *sink);

    bool initialized() const;
    bool playing() const;
    double aspectRatio() const;

Q_SIGNALS:
    void playerChanged();
    void videoSinkChanged();
    void stateChanged();

private:
    void detach();
    void attach();

    QPointer<VideoPlayer> m_player;
    QPointer<QVideoSink> m_sink;
};

} // namespace nuvra
