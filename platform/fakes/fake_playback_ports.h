/*
 * Test doubles with no sound device or screen behind them. The playlist logs each request before
 * it looks at its own state, so a request that has no effect is still logged. Its coroutines
 * finish without waiting for the event loop, and state is updated before the changed signal goes
 * out, so listeners read the new values.
 */
#pragma once

// Fakes of the playback ports: they record what they are asked and change state at once.

#include "platform/audio_playlist_player.h"
#include "platform/audio_session.h"
#include "platform/keep_awake.h"

#include <QStringList>

namespace nuvra {

class FakeAudioPlaylistPlayer final : public AudioPlaylistPlayer {
    Q_OBJECT

public:
    explicit FakeAudioPlaylistPlayer(QObject *parent = nullptr)
        : AudioPlaylistPlayer(parent) {}

    // A failed attempt still shows in the log, but installed keeps its value and changed is not
    // emitted.
    QCoro::Task<> setSource(bool preload = true) override {
        log << (preload ? QStringLiteral("setSource") : QStringLiteral("setSource(no preload)"));
        if (failSetSource)
            throw std::runtime_error("no audio device");
        installed = true;
        Q_EMIT changed();
        co_return;
    }
    QCoro::Task<> add(AudioItem item) override {
        // The text is taken before the item is moved into the queue.
        log << "add " + item.toString();
        m_items.append(std::move(item));
        Q_EMIT changed();
        co_return;
    }
    QCoro::Task<> clear() override {
        log << QStringLiteral("clear");
        m_items.clear();
        m_index = 0;
        m_playing = false;
        Q_EMIT changed();
        co_return;
    }
    void play() override {
        log << QStringLiteral("play");
        // Needs a source and at least one item first; after release() it stays silent for good.
        if (released || !installed || m_items.isEmpty())
            return;
        m_playing = true;
        Q_EMIT changed();
    }
    void stop() override {
        log << QStringLiteral("stop");
        m_playing = false;
        Q_EMIT changed();
    }
    QCoro::Task<> seekToItem(int index) override {
        log << QStringLiteral("seek %1").arg(index);
        // An index outside the queue leaves the current item alone: with 3 items, seek 3 is logged
        // and changes nothing.
        if (index >= 0 && index < m_items.size())
            m_index = index;
        Q_EMIT changed();
        co_return;
    }
    void release() override {
        log << QStringLiteral("release");
        released = true;
        m_playing = false;
    }

    QList<AudioItem> items() const override { return m_items; }
    // The stored index is 0 for an empty queue too, so emptiness is reported as -1 here.
    int currentIndex() const override { return m_items.isEmpty() ? -1 : m_index; }
    bool isPlaying() const override { return m_playing; }

    // The queue as texts, "url:..." or "asset:...".
    QStringList queue() const {
        QStringList texts;
        for (const auto &item : m_items)
            texts << item.toString();
        return texts;
    }
    // What would be heard now: the current item while playing, else nothing.
    QString playingItem() const {
        return m_playing && m_index < m_items.size() ? m_items[m_index].toString() : QString();
    }

    QStringList log;
    bool installed = false;
    bool released = false;
    bool failSetSource = false;

private:
    QList<AudioItem> m_items;
    int m_index = 0;
    bool m_playing = false;
};

class FakeAudioSession final : public AudioSession {
public:
    QCoro::Task<> configureForSpeech() override {
        ++configured;
        co_return;
    }
    int configured = 0;
};

class FakeKeepAwake final : public KeepAwake {
public:
    void acquire(const QString &) override {
        // Counts only changes from free to held: acquire, acquire, release, acquire gives 2.
        if (!m_held)
            ++acquisitions;
        m_held = true;
    }
    void release() override { m_held = false; }
    bool held() const override { return m_held; }
    int acquisitions = 0;

private:
    bool m_held = false;
};

} // namespace nuvra
