#include "platform/qt_video_player.h"

#include "platform/completion.h"

#include <QAudioOutput>
#include <QMediaMetaData>
#include <QMediaPlayer>
#include <QPointer>
#include <QVideoFrame>
#include <QVideoSink>

namespace nuvra {

namespace {

// QMediaPlayer with one audio output; its frames go to an internal sink and from there to
// every sink a view added, so several views can show one player.
class QtVideoPlayer final : public VideoPlayer {
public:
    QtVideoPlayer(VideoSource source, VideoPlayerOptions options)
        : VideoPlayer(std::move(source), options) {
        m_player.setAudioOutput(&m_audio);
        m_player.setVideoSink(&m_frames);
        connect(&m_frames, &QVideoSink::videoFrameChanged, this, &QtVideoPlayer::frame);
        connect(&m_player, &QMediaPlayer::mediaStatusChanged, this, &QtVideoPlayer::status);
        connect(&m_player, &QMediaPlayer::errorOccurred, this,
                [this](QMediaPlayer::Error, const QString &text) {
                    fail(text.isEmpty() ? QStringLiteral("the video cannot be played") : text);
                });
        connect(&m_player, &QMediaPlayer::durationChanged, this, [this](qint64 ms) {
            auto v = value();
            v.duration = Milliseconds(ms);
            setValue(v);
        });
        connect(&m_player, &QMediaPlayer::positionChanged, this, [this](qint64 ms) {
            auto v = value();
            v.position = Milliseconds(ms);
            setValue(v);
        });
    }
    ~QtVideoPlayer() override { release(); }

    QCoro::Task<> initialize() override {
        if (!m_loading && !isReleased()) {
            m_loading = true;
            m_player.setSource(source().url);
        }
        auto init = m_init;
        co_await init;
    }

    void setLooping(bool looping) override {
        if (isReleased())
            return;
        m_player.setLoops(looping ? QMediaPlayer::Infinite : QMediaPlayer::Once);
        auto v = value();
        v.isLooping = looping;
        setValue(v);
    }

    void setVolume(double volume) override {
        if (isReleased())
            return;
        volume = std::clamp(volume, 0.0, 1.0);
        m_audio.setVolume(float(volume));
        auto v = value();
        v.volume = volume;
        setValue(v);
    }

    void play() override {
        if (isReleased())
            return;
        if (value().isInitialized)
            m_player.play();
        auto v = value();
        v.isPlaying = true;
        setValue(v);
    }

    void pause() override {
        if (isReleased())
            return;
        if (value().isInitialized)
            m_player.pause();
        auto v = value();
        v.isPlaying = false;
        setValue(v);
    }

    void seekTo(Milliseconds position) override {
        if (isReleased())
            return;
        m_player.setPosition(position.count());
        auto v = value();
        v.position = position;
        setValue(v);
    }

    void release() override {
        if (isReleased())
            return;
        markReleased();
        m_player.disconnect(this);
        m_frames.disconnect(this);
        m_player.stop();
        m_player.setSource(QUrl());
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
    void status(QMediaPlayer::MediaStatus status) {
        auto v = value();
        v.isBuffering =
            status == QMediaPlayer::BufferingMedia || status == QMediaPlayer::StalledMedia;
        switch (status) {
        case QMediaPlayer::LoadedMedia:
        case QMediaPlayer::BufferingMedia:
        case QMediaPlayer::BufferedMedia:
            if (!v.isInitialized) {
                v.isInitialized = true;
                const QSize size = m_player.metaData().value(QMediaMetaData::Resolution).toSize();
                if (size.isValid())
                    v.size = size;
                v.duration = Milliseconds(m_player.duration());
                setValue(v);
                if (isReleased())
                    return;
                // A play asked for before loading completed starts now.
                if (value().isPlaying)
                    m_player.play();
                m_init.complete(Done{});
                return;
            }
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

    void fail(const QString &text) {
        auto v = value();
        if (v.errorDescription.isEmpty())
            v.errorDescription = text;
        setValue(v);
        m_init.fail(std::make_exception_ptr(VideoPlayerError(text.toStdString())));
    }

    void frame(const QVideoFrame &frame) {
        m_lastFrame = frame;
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

    QMediaPlayer m_player;
    QAudioOutput m_audio;
    QVideoSink m_frames;
    QVideoFrame m_lastFrame;
    QList<QPointer<QVideoSink>> m_sinks;
    Completion<Done> m_init;
    bool m_loading = false;
};

} // namespace

std::unique_ptr<VideoPlayer> QtVideoPlayerFactory::create(const VideoSource &source,
                                                          const VideoPlayerOptions &options) {
    // On the desktop there is no audio session to mix into and no background to play in: the
    // options are kept on the player for the module's lifecycle handling.
    return std::make_unique<QtVideoPlayer>(source, options);
}

} // namespace nuvra
