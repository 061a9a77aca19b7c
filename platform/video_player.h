#pragma once

// A video player for a network URL or a local file, and the factory that makes them.
//
//   auto player = factory.create(VideoSource::network(url), VideoPlayerOptions{});
//   co_await player->initialize();          // throws VideoPlayerError
//   player->setLooping(true);
//   player->play();
//
// Its value (initialised, playing, aspect ratio, position, ...) changes with `changed()`, the
// change listener. A QML VideoOutput shows its picture through addVideoSink (the UI kit's
// VideoPicture does this). `release()` (or destruction) stops it and frees the media.

#include "core/clock.h"

#include <QCoroTask>
#include <QObject>
#include <QSize>
#include <QString>
#include <QUrl>

#include <memory>
#include <stdexcept>
#include <vector>

class QVideoSink;

namespace nuvra {

// One set for every player of the module.
struct VideoPlayerOptions {
    // The video's sound plays alongside other audio (the spoken cues) instead of stopping it.
    bool mixWithOthers = true;
    // Off: the player pauses when the app goes to the background and resumes on return if it
    // was playing.
    bool allowBackgroundPlayback = false;
    bool operator==(const VideoPlayerOptions &) const = default;
};

struct VideoSource {
    enum class Kind { Network, File };
    Kind kind = Kind::Network;
    QUrl url; // the network URL, or the local file's URL

    static VideoSource network(const QUrl &url) { return {Kind::Network, url}; }
    static VideoSource file(const QString &localPath) {
        return {Kind::File, QUrl::fromLocalFile(localPath)};
    }
    bool isFile() const { return kind == Kind::File; }
    QString localPath() const { return isFile() ? url.toLocalFile() : QString(); }
    bool operator==(const VideoSource &) const = default;
};

struct VideoPlayerValue {
    bool isInitialized = false;
    // Playing, or asked to play and waiting for initialisation.
    bool isPlaying = false;
    bool isLooping = false;
    bool isBuffering = false;
    double volume = 1.0;
    QSize size; // of the picture, once initialised
    Milliseconds position{0};
    Milliseconds duration{0};
    QString errorDescription; // set when loading or playing failed

    // Width over height; 1.0 until the size is known.
    double aspectRatio() const {
        return size.isValid() && size.height() > 0 ? double(size.width()) / size.height() : 1.0;
    }
    bool hasError() const { return !errorDescription.isEmpty(); }
    bool operator==(const VideoPlayerValue &) const = default;
};

class VideoPlayerError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class VideoPlayer : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool initialized READ isInitialized NOTIFY changed)
    Q_PROPERTY(bool playing READ isPlaying NOTIFY changed)
    Q_PROPERTY(double aspectRatio READ aspectRatio NOTIFY changed)
    Q_PROPERTY(qint64 position READ positionMs NOTIFY changed)
    Q_PROPERTY(qint64 duration READ durationMs NOTIFY changed)
    Q_PROPERTY(bool fromFile READ isFromFile CONSTANT)

public:
    ~VideoPlayer() override;

    const VideoSource &source() const { return m_source; }
    const VideoPlayerOptions &options() const { return m_options; }
    const VideoPlayerValue &value() const { return m_value; }

    // Loads the media; completes once it can play (size and duration known). Throws
    // VideoPlayerError when it cannot be loaded. Calling it again awaits the same loading.
    virtual QCoro::Task<> initialize() = 0;
    virtual void setLooping(bool looping) = 0;
    // 0.0 (silent) to 1.0.
    virtual void setVolume(double volume) = 0;
    // Before initialisation completes: playback begins once it has.
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void seekTo(Milliseconds position) = 0;
    // The complete local copy of this player's network source: a looping player plays it from
    // its next loop on instead of streaming the video again. Nothing changes otherwise.
    //
    // A player told to wait for the local copy (before it loads) opens nothing until it gets it,
    // and then plays the copy from the start; streamNow() ends the wait and streams as before.
    // So a first showing whose download completes soon fetches the video's bytes once.
    virtual void continueFromFile(const QString &localPath) { Q_UNUSED(localPath); }
    virtual void waitForLocalCopy() {}
    virtual void streamNow() {}
    // Stops and frees the media; later calls do nothing. The destructor releases too.
    virtual void release() = 0;
    bool isReleased() const { return m_released; }

    // Frames go to every added sink (a QML VideoOutput's videoSink) until it is removed or
    // destroyed.
    virtual void addVideoSink(QVideoSink *sink) = 0;
    virtual void removeVideoSink(QVideoSink *sink) = 0;

    // Kept as long as the player lives (the file cache's hold on the file it plays).
    void keepWhileAlive(std::shared_ptr<void> thing);

    bool isInitialized() const { return m_value.isInitialized; }
    bool isPlaying() const { return m_value.isPlaying; }
    double aspectRatio() const { return m_value.aspectRatio(); }
    qint64 positionMs() const { return m_value.position.count(); }
    qint64 durationMs() const { return m_value.duration.count(); }
    bool isFromFile() const { return m_source.isFile(); }

Q_SIGNALS:
    // The change listener: any field of value() changed.
    void changed();

protected:
    VideoPlayer(VideoSource source, VideoPlayerOptions options, QObject *parent = nullptr);
    // Emits changed() when it differs.
    void setValue(const VideoPlayerValue &value);
    void markReleased() { m_released = true; }

private:
    VideoSource m_source;
    VideoPlayerOptions m_options;
    VideoPlayerValue m_value;
    bool m_released = false;
    std::vector<std::shared_ptr<void>> m_kept;
};

class VideoPlayerFactory {
public:
    virtual ~VideoPlayerFactory() = default;
    // An uninitialised player.
    virtual std::unique_ptr<VideoPlayer> create(const VideoSource &source,
                                                const VideoPlayerOptions &options) = 0;
};

} // namespace nuvra
