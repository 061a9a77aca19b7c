#include "platform/audio_playlist_player.h"

#include <QAudioOutput>
#include <QDir>
#include <QFile>
#include <QMediaPlayer>
#include <QPointer>
#include <QTemporaryDir>
#include <QUrl>

#include <map>

namespace nuvra {

QString AudioItem::toString() const {
    return (kind == Kind::Url ? QStringLiteral("url:") : QStringLiteral("asset:")) + source;
}

namespace {

bool isNetworkUrl(const QUrl &url) {
    return url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
}

} // namespace

struct QtAudioPlaylistPlayer::Impl {
    // Made on first use and again after a source failed; the output belongs to its player.
    QMediaPlayer *player = nullptr;
    QTemporaryDir assets;
    std::map<QString, QUrl> extracted;

    std::shared_ptr<FileCache> cache;
    // What the cache answered for a network URL of the queue.
    struct Fetch {
        enum class State { Downloading, Kept, Failed } state = State::Downloading;
        QUrl file;
        FileHold hold;
    };
    std::map<QString, Fetch> fetches;
    // The local path of the cached file the player has as its source, if any.
    QString cachedSource;

    enum class Source { Ready, Waiting, None };
    Source sourceOf(const AudioItem &item, QUrl &url) {
        if (item.kind == AudioItem::Kind::Url) {
            url = QUrl(item.source);
            if (!cache || !isNetworkUrl(url))
                return url.isValid() && !url.isEmpty() ? Source::Ready : Source::None;
            const auto found = fetches.find(item.source);
            if (found == fetches.end() || found->second.state == Fetch::State::Failed)
                return Source::None;
            if (found->second.state == Fetch::State::Downloading)
                return Source::Waiting;
            url = found->second.file;
            return Source::Ready;
        }
        url = assetUrl(item.source);
        return url.isEmpty() ? Source::None : Source::Ready;
    }

    QUrl assetUrl(const QString &path) {
        if (auto found = extracted.find(path); found != extracted.end())
            return found->second;
        QUrl url;
        // Only names under the module's own resources; a path with ".." never leaves them.
        const QString name = QDir::cleanPath(path);
        if (!name.startsWith(QLatin1String("..")) && assets.isValid()) {
            QFile source(QStringLiteral(":/") + name);
            const QString target = assets.filePath(QString(name).replace('/', '_'));
            if (source.exists() && (QFile::exists(target) || source.copy(target)))
                url = QUrl::fromLocalFile(target);
        }
        extracted.emplace(path, url);
        return url;
    }

    ~Impl() { delete player; }
};

QtAudioPlaylistPlayer::QtAudioPlaylistPlayer(std::shared_ptr<FileCache> cache, QObject *parent)
    : AudioPlaylistPlayer(parent)
    , m_impl(std::make_unique<Impl>()) {
    m_impl->cache = std::move(cache);
}

QtAudioPlaylistPlayer::~QtAudioPlaylistPlayer() = default;

QCoro::Task<> QtAudioPlaylistPlayer::setSource(bool preload) {
    if (m_released)
        co_return;
    m_installed = true;
    if (preload && !m_items.isEmpty())
        load(m_index);
    Q_EMIT changed();
}

QCoro::Task<> QtAudioPlaylistPlayer::add(AudioItem item) {
    if (m_released)
        co_return;
    if (item.kind == AudioItem::Kind::Url && m_impl->cache && isNetworkUrl(QUrl(item.source)))
        fetch(item.source);
    m_items.append(std::move(item));
    // A queue that had run to its end waits on its last item: the new one follows.
    Q_EMIT changed();
}

QCoro::Task<> QtAudioPlaylistPlayer::clear() {
    if (m_released)
        co_return;
    m_items.clear();
    m_index = 0;
    m_playing = false;
    m_atEnd = false;
    m_failed = false;
    m_waiting = false;
    ++m_loads;
    if (m_impl->player) {
        m_impl->player->stop();
        m_impl->player->setSource({});
    }
    Q_EMIT changed();
}

void QtAudioPlaylistPlayer::play() {
    if (m_released || !m_installed || m_items.isEmpty())
        return;
    if (m_atEnd) {
        // Run out: only an item appended since then is left to play.
        if (m_index + 1 < m_items.size())
            playFrom(m_index + 1);
        return;
    }
    if (m_failed) {
        playFrom(m_index + 1);
        return;
    }
    if (m_waiting) {
        // Starts once the file is there.
        m_playing = true;
        Q_EMIT changed();
        return;
    }
    if (!m_impl->player || m_impl->player->source().isEmpty()) {
        playFrom(m_index);
        return;
    }
    m_playing = true;
    m_impl->player->play();
    Q_EMIT changed();
}

void QtAudioPlaylistPlayer::stop() {
    if (m_released)
        return;
    m_playing = false;
    if (m_impl->player)
        m_impl->player->pause();
    Q_EMIT changed();
}

QCoro::Task<> QtAudioPlaylistPlayer::seekToItem(int index) {
    if (m_released || index < 0 || index >= m_items.size())
        co_return;
    if (m_playing) {
        playFrom(index);
        co_return;
    }
    m_index = index;
    load(index);
    Q_EMIT changed();
}

void QtAudioPlaylistPlayer::release() {
    if (m_released)
        return;
    m_released = true;
    m_playing = false;
    m_waiting = false;
    ++m_loads;
    if (m_impl->player) {
        m_impl->player->stop();
        m_impl->player->setSource({});
    }
    m_impl->fetches.clear();
    Q_EMIT changed();
}

bool QtAudioPlaylistPlayer::load(int index) {
    m_atEnd = false;
    m_waiting = false;
    ++m_loads;
    QUrl url;
    const Impl::Source source = m_impl->sourceOf(m_items[index], url);
    m_failed = source == Impl::Source::None;
    if (source != Impl::Source::Ready) {
        // Whatever played before stops here; the item's file may still come.
        m_waiting = source == Impl::Source::Waiting;
        if (m_impl->player)
            m_impl->player->stop();
        return m_waiting;
    }
    if (!m_impl->player) {
        auto *player = new QMediaPlayer;
        player->setAudioOutput(new QAudioOutput(player));
        connect(player, &QMediaPlayer::mediaStatusChanged, this,
                [this](QMediaPlayer::MediaStatus status) {
                    if (status == QMediaPlayer::EndOfMedia)
                        advance();
                    else if (status == QMediaPlayer::InvalidMedia)
                        dropFailedPlayer();
                });
        connect(player, &QMediaPlayer::errorOccurred, this, [this] { dropFailedPlayer(); });
        m_impl->player = player;
    }
    m_impl->cachedSource = url.isLocalFile() && m_items[index].kind == AudioItem::Kind::Url &&
                                   !QUrl(m_items[index].source).isLocalFile()
                               ? url.toLocalFile()
                               : QString();
    m_impl->player->setSource(url);
    return true;
}

void QtAudioPlaylistPlayer::playFrom(int index) {
    for (; index < m_items.size(); ++index) {
        m_index = index;
        if (load(index)) {
            m_playing = true;
            if (!m_waiting)
                m_impl->player->play();
            Q_EMIT changed();
            return;
        }
    }
    // Nothing playable is left: the queue waits on its last item for a new one.
    m_index = int(m_items.size()) - 1;
    m_playing = false;
    m_atEnd = true;
    Q_EMIT changed();
}

void QtAudioPlaylistPlayer::dropFailedPlayer() {
    if (QMediaPlayer *failed = std::exchange(m_impl->player, nullptr)) {
        disconnect(failed, nullptr, this, nullptr);
        // Not from inside its own signal; deleting a failed player does not wait. Parented, so
        // that it goes with this player at the latest.
        failed->setParent(this);
        failed->deleteLater();
        // A kept file that does not decode is fetched again next time.
        if (!m_impl->cachedSource.isEmpty() && m_impl->cache)
            m_impl->cache->discard(std::exchange(m_impl->cachedSource, QString()));
    }
    advance();
}

void QtAudioPlaylistPlayer::advance() {
    // The end of an item and its failure may both be reported, and a failure twice over.
    if (m_released || m_advancedLoad == m_loads)
        return;
    m_advancedLoad = m_loads;
    if (!m_playing) {
        // The next play request passes over it.
        m_failed = true;
        return;
    }
    if (m_index + 1 >= m_items.size()) {
        m_playing = false;
        m_atEnd = true;
        Q_EMIT changed();
        return;
    }
    playFrom(m_index + 1);
}

void QtAudioPlaylistPlayer::fetch(const QString &url) {
    auto &fetches = m_impl->fetches;
    if (auto found = fetches.find(url);
        found != fetches.end() && found->second.state != Impl::Fetch::State::Failed)
        return;
    fetches[url] = {};
    [](QPointer<QtAudioPlaylistPlayer> self, std::shared_ptr<FileCache> cache,
       QString url) -> QCoro::Task<> {
        Impl::Fetch result{.state = Impl::Fetch::State::Failed, .file = {}, .hold = {}};
        try {
            const CachedFileInfo info = co_await cache->getSingleFile(url);
            result = {.state = Impl::Fetch::State::Kept,
                      .file = info.fileUrl(),
                      .hold = cache->hold(info.localPath)};
        } catch (...) {
            // Passed over: the item is silent.
        }
        if (!self || self->m_released)
            co_return;
        auto found = self->m_impl->fetches.find(url);
        if (found == self->m_impl->fetches.end())
            co_return;
        found->second = std::move(result);
        self->fetched(url);
    }(QPointer(this), m_impl->cache, url);
}

void QtAudioPlaylistPlayer::fetched(const QString &url) {
    if (!m_waiting || m_index >= m_items.size() || m_items[m_index].source != url)
        return;
    if (m_playing)
        playFrom(m_index);
    else
        load(m_index);
    Q_EMIT changed();
}

} // namespace nuvra
