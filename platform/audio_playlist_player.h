#pragma once

// An audio player whose one source is a queue of items played one after the other. Items come
// from a URL (network or local file) or from a module asset ("assets/audio/...").

#include "platform/file_cache.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>

#include <memory>

namespace nuvra {

struct AudioItem {
    enum class Kind { Url, Asset };
    Kind kind = Kind::Url;
    QString source;

    static AudioItem url(QString url) { return {Kind::Url, std::move(url)}; }
    static AudioItem asset(QString path) { return {Kind::Asset, std::move(path)}; }
    bool operator==(const AudioItem &) const = default;
    // "url:<source>" or "asset:<source>"
    QString toString() const;
};

class AudioPlaylistPlayer : public QObject {
    Q_OBJECT

public:
    // Installs the queue as the player's source; with `preload` the first item starts loading.
    virtual QCoro::Task<> setSource(bool preload = true) = 0;
    virtual QCoro::Task<> add(AudioItem item) = 0;
    // Empties the queue and stops.
    virtual QCoro::Task<> clear() = 0;
    // Plays from the current position; at the end of an item the next one follows. Not awaited.
    virtual void play() = 0;
    // Stops, keeping the position: a later play continues there.
    virtual void stop() = 0;
    // Moves to the start of item `index`; playing goes on if it was playing.
    virtual QCoro::Task<> seekToItem(int index) = 0;
    // Frees the player; no call has an effect afterwards.
    virtual void release() = 0;

    virtual QList<AudioItem> items() const = 0;
    // The item at the position, -1 when the queue is empty.
    virtual int currentIndex() const = 0;
    virtual bool isPlaying() const = 0;

Q_SIGNALS:
    // Anything above changed.
    void changed();

protected:
    explicit AudioPlaylistPlayer(QObject *parent = nullptr)
        : QObject(parent) {}
};

// Qt Multimedia: one QMediaPlayer that walks the queue; module assets are copied once to a
// temporary file because the media backend cannot read Qt resources. Errors of an item (an
// unreachable URL, an empty one, a file that does not decode) skip to the next item.
//
// With a file cache, http(s) items are fetched through it and played from the kept file: the
// download starts when the item is appended, an item that comes due before its file is complete
// waits for it, and one whose download fails is passed over. So each file crosses the network
// once, and a failing network source never reaches the media backend.
class QtAudioPlaylistPlayer final : public AudioPlaylistPlayer {
    Q_OBJECT

public:
    explicit QtAudioPlaylistPlayer(std::shared_ptr<FileCache> cache = nullptr,
                                   QObject *parent = nullptr);
    ~QtAudioPlaylistPlayer() override;

    QCoro::Task<> setSource(bool preload = true) override;
    QCoro::Task<> add(AudioItem item) override;
    QCoro::Task<> clear() override;
    void play() override;
    void stop() override;
    QCoro::Task<> seekToItem(int index) override;
    void release() override;

    QList<AudioItem> items() const override { return m_items; }
    int currentIndex() const override { return m_items.isEmpty() ? -1 : m_index; }
    bool isPlaying() const override { return m_playing; }

private:
    // Sets the source to item `index`; false when it has nothing to play. An item whose file
    // is still downloading counts as playable: it starts once the file is there.
    bool load(int index);
    // Plays the first playable item from `index` on.
    void playFrom(int index);
    void advance();
    // The media player of a source that failed is dropped rather than stopped: a state change
    // of a failed pipeline blocks the caller for a second.
    void dropFailedPlayer();
    void fetch(const QString &url);
    void fetched(const QString &url);

    struct Impl;
    std::unique_ptr<Impl> m_impl;
    QList<AudioItem> m_items;
    int m_index = 0;
    bool m_installed = false;
    bool m_playing = false;
    bool m_released = false;
    // The last item has finished: play requests wait for a new item.
    bool m_atEnd = false;
    // The item at the position cannot play, or finished while stopped.
    bool m_failed = false;
    // The item at the position waits for its file.
    bool m_waiting = false;
    // Counts sources set, so that one item is advanced past only once.
    quint64 m_loads = 0;
    quint64 m_advancedLoad = 0;
};

} // namespace nuvra
