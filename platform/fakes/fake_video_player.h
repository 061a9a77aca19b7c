#pragma once

// A video player that plays nothing: it records what it is asked, and a test decides when (and
// whether) it finishes initialising. With a clock given to the factory, every player finishes
// initialising that long after initialize() was called, and its position moves with the clock
// while it plays.

#include "core/clock.h"
#include "platform/completion.h"
#include "platform/video_player.h"

#include <QList>
#include <QPointer>
#include <QSet>
#include <QStringList>

#include <memory>

namespace nuvra {

class FakeVideoPlayer final : public VideoPlayer {
    Q_OBJECT

public:
    FakeVideoPlayer(VideoSource source, VideoPlayerOptions options)
        : VideoPlayer(std::move(source), std::move(options)) {}
    ~FakeVideoPlayer() override { release(); }

    // What the player was asked, in order: "initialize", "setLooping(true)", "setVolume(0)",
    // "play", "pause", "seekTo(1500)", "release".
    QStringList calls;
    QList<QVideoSink *> sinks;
    // The local copies it was told to continue from (continueFromFile), in order.
    QStringList continuedFrom;
    // Told to wait for the local copy (waitForLocalCopy) and not yet given it nor told to
    // stream.
    bool waitingForLocalCopy = false;
    // Told to stop waiting and stream (streamNow) while it waited.
    bool streamedNow = false;

    bool initializeStarted() const { return calls.contains(QStringLiteral("initialize")); }

    // initialize() completes: the player can play.
    void finishInitialize(QSize size = {320, 240}, Milliseconds duration = Milliseconds(3000)) {
        if (m_init.isDone() || isReleased())
            return;
        auto v = value();
        v.isInitialized = true;
        v.size = size;
        v.duration = duration;
        setValue(v);
        m_init.complete(Done{});
        startTicking();
    }
    void failInitialize(const QString &error = QStringLiteral("cannot load the video")) {
        if (m_init.isDone())
            return;
        auto v = value();
        v.errorDescription = error;
        setValue(v);
        m_init.fail(std::make_exception_ptr(VideoPlayerError(error.toStdString())));
    }
    void setPosition(Milliseconds position) {
        auto v = value();
        v.position = position;
        setValue(v);
    }

    QCoro::Task<> initialize() override {
        if (!initializeStarted()) {
            calls << QStringLiteral("initialize");
            if (m_clock)
                m_initTimer = m_clock->singleShot(m_initDelay, [this] {
                    if (m_failing)
                        failInitialize();
                    else
                        finishInitialize();
                });
        }
        auto init = m_init;
        co_await init;
    }
    void setLooping(bool looping) override {
        if (isReleased())
            return;
        calls << QStringLiteral("setLooping(%1)").arg(looping ? "true" : "false");
        auto v = value();
        v.isLooping = looping;
        setValue(v);
    }
    void setVolume(double volume) override {
        if (isReleased())
            return;
        calls << QStringLiteral("setVolume(%1)").arg(volume);
        auto v = value();
        v.volume = volume;
        setValue(v);
    }
    void play() override {
        if (isReleased())
            return;
        calls << QStringLiteral("play");
        auto v = value();
        v.isPlaying = true;
        setValue(v);
        startTicking();
    }
    void pause() override {
        if (isReleased())
            return;
        calls << QStringLiteral("pause");
        auto v = value();
        v.isPlaying = false;
        setValue(v);
        m_tick.cancel();
    }
    void seekTo(Milliseconds position) override {
        if (isReleased())
            return;
        calls << QStringLiteral("seekTo(%1)").arg(position.count());
        setPosition(position);
    }
    void release() override {
        if (isReleased())
            return;
        calls << QStringLiteral("release");
        markReleased();
        waitingForLocalCopy = false;
        m_tick.cancel();
        m_initTimer.cancel();
        m_init.fail(std::make_exception_ptr(VideoPlayerError("the video player was released")));
        auto v = value();
        v.isPlaying = false;
        setValue(v);
    }
    void continueFromFile(const QString &localPath) override {
        if (!isReleased() && !source().isFile()) {
            continuedFrom << localPath;
            waitingForLocalCopy = false;
        }
    }
    void waitForLocalCopy() override {
        if (!isReleased() && !source().isFile() && continuedFrom.isEmpty())
            waitingForLocalCopy = true;
    }
    void streamNow() override {
        if (waitingForLocalCopy && !isReleased())
            streamedNow = true;
        waitingForLocalCopy = false;
    }
    void addVideoSink(QVideoSink *sink) override {
        if (!sinks.contains(sink))
            sinks << sink;
    }
    void removeVideoSink(QVideoSink *sink) override { sinks.removeAll(sink); }

private:
    friend class FakeVideoPlayerFactory;

    // Position moves in steps of 100 ms while playing, wrapping when looping.
    void startTicking() {
        if (!m_clock || !value().isInitialized || !value().isPlaying || m_tick.active())
            return;
        m_tick = m_clock->periodic(Milliseconds(100), [this] {
            auto v = value();
            v.position += Milliseconds(100);
            if (v.duration.count() > 0 && v.position >= v.duration) {
                if (v.isLooping) {
                    v.position -= v.duration;
                } else {
                    v.position = v.duration;
                    v.isPlaying = false;
                    m_tick.cancel();
                }
            }
            setValue(v);
        });
    }

    Completion<Done> m_init;
    Clock *m_clock = nullptr;
    Milliseconds m_initDelay{0};
    bool m_failing = false;
    TimerHandle m_initTimer;
    TimerHandle m_tick;
};

class FakeVideoPlayerFactory final : public VideoPlayerFactory {
public:
    // Every player made, in order; a released or destroyed one stays in the list (as null once
    // destroyed).
    QList<QPointer<FakeVideoPlayer>> players;
    QList<VideoSource> sources;
    // Players of these URLs fail to initialise (with a clock) .
    QSet<QUrl> failing;

    FakeVideoPlayer *last() const { return players.isEmpty() ? nullptr : players.last().data(); }

    // From now on, players finish (or fail) initialising `delay` after initialize().
    void initializeAfter(Clock *clock, Milliseconds delay) {
        m_clock = clock;
        m_delay = delay;
    }

    std::unique_ptr<VideoPlayer> create(const VideoSource &source,
                                        const VideoPlayerOptions &options) override {
        auto player = std::make_unique<FakeVideoPlayer>(source, options);
        player->m_clock = m_clock;
        player->m_initDelay = m_delay;
        player->m_failing = failing.contains(source.url);
        players << player.get();
        sources << source;
        return player;
    }

private:
    Clock *m_clock = nullptr;
    Milliseconds m_delay{0};
};

} // namespace nuvra
