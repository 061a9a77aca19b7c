#include "platform/qt_video_player.h"

#include "platform/completion.h"

#include <QAudioOutput>
#include <QCoreApplication>
#include <QMediaMetaData>
#include <QMediaPlayer>
#include <QPointer>
#include <QTimer>
#include <QVideoFrame>
#include <QVideoSink>

namespace nuvra {

namespace {

// QMediaPlayer with one audio output; its frames go to an internal sink and from there to
// every sink a view added, so several views can show one player.
class QtVideoPlayer final : public VideoPlayer {
public:
    static constexpr std::chrono::milliseconds kTeardownDelay{1000};

    QtVideoPlayer(VideoSource source, VideoPlayerOptions options)
        : VideoPlayer(std::move(source), options) {
        m_player->setAudioOutput(m_audio);
        m_player->setVideoSink(m_frames);
        connect(m_frames, &QVideoSink::videoFrameChanged, this, &QtVideoPlayer::frame);
        connect(m_player, &QMediaPlayer::mediaStatusChanged, this, &QtVideoPlayer::status);
        connect(m_player, &QMediaPlayer::errorOccurred, this,
                [this](QMediaPlayer::Error, const QString &text) {
                    fail(text.isEmpty() ? QStringLiteral("the video cannot be played") : text);
                });
        connect(m_player, &QMediaPlayer::hasVideoChanged, this, &QtVideoPlayer::maybeReady);
        connect(m_player, &QMediaPlayer::metaDataChanged, this, &QtVideoPlayer::maybeReady);
        connect(m_player, &QMediaPlayer::durationChanged, this, [this](qint64 ms) {
            auto v = value();
            v.duration = Milliseconds(ms);
            setValue(v);
            maybeReady();
        });
        connect(m_player, &QMediaPlayer::positionChanged, this, [this](qint64 ms) {
            auto v = value();
            v.position = Milliseconds(ms);
            setValue(v);
        });
    }
    ~QtVideoPlayer() override {
        release();
        // Torn down while its pause is still under way, a network pipeline asks the server
        // again; it goes once paused, or with the application at the latest.
        if (!QCoreApplication::instance()) {
            delete m_player;
            return;
        }
        m_player->setParent(QCoreApplication::instance());
        QTimer::singleShot(kTeardownDelay, m_player, &QObject::deleteLater);
    }

    QCoro::Task<> initialize() override {
        if (!m_loading && !isReleased()) {
            m_loading = true;
            if (!playable(source()))
                fail(QStringLiteral("the video's address cannot be played"));
            else if (!m_localCopy.isEmpty())
                openLocalCopy();
            else if (!m_waitForCopy)
                open(source().url);
        }
        auto init = m_init;
        co_await init;
    }

    void setLooping(bool looping) override {
        if (isReleased())
            return;
        // With a local copy waiting, this pass is the last one over the network.
        const bool lastStreamedPass = !m_localCopy.isEmpty() && !m_onLocalCopy;
        m_player->setLoops(looping && !lastStreamedPass ? QMediaPlayer::Infinite
                                                        : QMediaPlayer::Once);
        auto v = value();
        v.isLooping = looping;
        setValue(v);
    }

    void setVolume(double volume) override {
        if (isReleased())
            return;
        volume = std::clamp(volume, 0.0, 1.0);
        m_audio->setVolume(float(volume));
        auto v = value();
        v.volume = volume;
        setValue(v);
    }

    void play() override {
        if (isReleased())
            return;
        if (value().isInitialized)
            m_player->play();
        auto v = value();
        v.isPlaying = true;
        setValue(v);
    }

    void pause() override {
        if (isReleased())
            return;
        if (value().isInitialized)
            m_player->pause();
        auto v = value();
        v.isPlaying = false;
        setValue(v);
    }

    void seekTo(Milliseconds position) override {
        if (isReleased())
            return;
        m_player->setPosition(position.count());
        auto v = value();
        v.position = position;
        setValue(v);
    }

    // A network stream loops by seeking back, and the stream then fetches the whole file again:
    // this pass ends the stream, and the loop goes on over the local copy.
    void continueFromFile(const QString &localPath) override {
        if (isReleased() || source().isFile() || localPath.isEmpty() || !m_localCopy.isEmpty())
            return;
        m_localCopy = localPath;
        if (!m_opened) {
            // Nothing streamed yet: the copy plays from the start (once loading was asked for).
            m_waitForCopy = false;
            if (m_loading)
                openLocalCopy();
            return;
        }
        if (value().isLooping)
            m_player->setLoops(QMediaPlayer::Once);
    }

    void waitForLocalCopy() override {
        if (!m_opened && !source().isFile() && m_localCopy.isEmpty())
            m_waitForCopy = true;
    }

    void streamNow() override {
        if (!m_waitForCopy || isReleased())
            return;
        m_waitForCopy = false;
        if (m_loading && !m_opened)
            open(source().url);
    }

    void release() override {
        if (isReleased())
            return;
        markReleased();
        m_player->disconnect(this);
        m_frames->disconnect(this);
        // Paused, not stopped and not emptied: both seek back to the start, and a network stream
        // would fetch again for nothing. The pipeline goes with the object.
        m_player->pause();
        m_sinks.clear();
        m_init.fail(std::make_exception_ptr(VideoPlayerError("the video player was released")));
        auto v = value();
        v.isPlaying = false;
        setValue(v);
    }

    void addVideoSink(QVideoSink *sink) override {
        if (!sink || m_sinks.contains(sink))
            return;
        m_sinks.append(sink);
        if (m_lastFrame.isValid())
            sink->setVideoFrame(m_lastFrame);
    }
    void removeVideoSink(QVideoSink *sink) override { m_sinks.removeAll(sink); }

private:
    // Addresses come from the backend: a local file, or http(s) with a host; no other scheme
    // reaches the media framework.
    static bool playable(const VideoSource &source) {
        if (source.isFile())
            return !source.localPath().isEmpty();
        const QString scheme = source.url.scheme().toLower();
        return source.url.isValid() && !source.url.host().isEmpty() &&
               (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
    }

    void open(const QUrl &url) {
        m_opened = true;
        m_player->setSource(url);
    }

    void openLocalCopy() {
        m_onLocalCopy = true;
        m_player->setLoops(value().isLooping ? QMediaPlayer::Infinite : QMediaPlayer::Once);
        open(QUrl::fromLocalFile(m_localCopy));
    }

    void status(QMediaPlayer::MediaStatus status) {
        auto v = value();
        v.isBuffering =
            status == QMediaPlayer::BufferingMedia || status == QMediaPlayer::StalledMedia;
        switch (status) {
        case QMediaPlayer::LoadedMedia:
        case QMediaPlayer::BufferedMedia:
            m_loaded = true;
            setValue(v);
            maybeReady();
            return;
        case QMediaPlayer::EndOfMedia:
            if (v.isLooping && !m_localCopy.isEmpty() && !m_onLocalCopy) {
                m_onLocalCopy = true;
                setValue(v);
                m_player->setSource(QUrl::fromLocalFile(m_localCopy));
                m_player->setLoops(QMediaPlayer::Infinite);
                if (value().isPlaying)
                    m_player->play();
                return;
            }
            // Only a player that does not loop gets here: it has stopped at the end.
            v.isPlaying = false;
            break;
        case QMediaPlayer::InvalidMedia:
            setValue(v);
            fail(QStringLiteral("the video cannot be played"));
            return;
        default:
            break;
        }
        setValue(v);
    }

    // Initialised once loaded with its duration and, for a video, its picture size known (the
    // media framework reports them in any order, and "buffered" may come before them).
    void maybeReady() {
        if (!m_loaded || value().isInitialized || isReleased() || m_init.isDone())
            return;
        const qint64 duration = m_player->duration();
        QSize size = m_player->metaData().value(QMediaMetaData::Resolution).toSize();
        if (!size.isValid() && m_lastFrame.isValid())
            size = m_lastFrame.size();
        if (duration <= 0 || (m_player->hasVideo() && !size.isValid()))
            return;
        auto v = value();
        v.isInitialized = true;
        v.duration = Milliseconds(duration);
        v.size = size;
        setValue(v);
        if (isReleased())
            return;
        // A play asked for before loading completed starts now.
        if (value().isPlaying)
            m_player->play();
        m_init.complete(Done{});
    }

    void fail(const QString &text) {
        auto v = value();
        if (v.errorDescription.isEmpty())
            v.errorDescription = text;
        setValue(v);
        m_init.fail(std::make_exception_ptr(VideoPlayerError(text.toStdString())));
    }

    void frame(const QVideoFrame &frame) {
        // The picture stays on the last frame while the source changes to the local copy.
        if (m_onLocalCopy && !frame.isValid())
            return;
        m_lastFrame = frame;
        maybeReady();
        if (frame.isValid() && value().size != frame.size()) {
            auto v = value();
            v.size = frame.size();
            setValue(v);
        }
        const auto sinks = m_sinks;
        for (const auto &sink : sinks)
            if (sink)
                sink->setVideoFrame(frame);
    }

    // Parented to the player, which outlives this object for a moment (see ~QtVideoPlayer).
    QMediaPlayer *m_player = new QMediaPlayer;
    QAudioOutput *m_audio = new QAudioOutput(m_player);
    QVideoSink *m_frames = new QVideoSink(m_player);
    QVideoFrame m_lastFrame;
    QList<QPointer<QVideoSink>> m_sinks;
    Completion<Done> m_init;
    bool m_loading = false;
    // A source was handed to the media framework.
    bool m_opened = false;
    // Loading waits for the local copy (or streamNow()).
    bool m_waitForCopy = false;
    bool m_loaded = false;
    QString m_localCopy;
    bool m_onLocalCopy = false;
};

} // namespace

std::unique_ptr<VideoPlayer> QtVideoPlayerFactory::create(const VideoSource &source,
                                                          const VideoPlayerOptions &options) {
    // On the desktop there is no audio session to mix into and no background to play in: the
    // options are kept on the player for the module's lifecycle handling.
    return std::make_unique<QtVideoPlayer>(source, options);
}

} // namespace nuvra
