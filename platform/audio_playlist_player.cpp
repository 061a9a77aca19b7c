#include "platform/audio_playlist_player.h"

#include <QAudioOutput>
#include <QDir>
#include <QFile>
#include <QMediaPlayer>
#include <QTemporaryDir>
#include <QUrl>

#include <map>

namespace nuvra {

QString AudioItem::toString() const {
    return (kind == Kind::Url ? QStringLiteral("url:") : QStringLiteral("asset:")) + source;
}

struct QtAudioPlaylistPlayer::Impl {
    QMediaPlayer player;
    QAudioOutput output;
    QTemporaryDir assets;
    std::map<QString, QUrl> extracted;

    QUrl urlOf(const AudioItem &item) {
        if (item.kind == AudioItem::Kind::Url)
            return QUrl(item.source);
        if (auto found = extracted.find(item.source); found != extracted.end())
            return found->second;
        QUrl url;
        // Only names under the module's own resources; a path with ".." never leaves them.
        const QString name = QDir::cleanPath(item.source);
        if (!name.startsWith(QLatin1String("..")) && assets.isValid()) {
            QFile source(QStringLiteral(":/") + name);
            const QString target = assets.filePath(QString(name).replace('/', '_'));
            if (source.exists() && (QFile::exists(target) || source.copy(target)))
                url = QUrl::fromLocalFile(target);
        }
        extracted.emplace(item.source, url);
        return url;
    }
};

QtAudioPlaylistPlayer::QtAudioPlaylistPlayer(QObject *parent)
    : AudioPlaylistPlayer(parent)
    , m_impl(std::make_unique<Impl>()) {
    m_impl->player.setAudioOutput(&m_impl->output);
    connect(&m_impl->player, &QMediaPlayer::mediaStatusChanged, this,
            [this](QMediaPlayer::MediaStatus status) {
                if (status == QMediaPlayer::EndOfMedia || status == QMediaPlayer::InvalidMedia)
                    advance();
            });
    connect(&m_impl->player, &QMediaPlayer::errorOccurred, this, [this] { advance(); });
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
    ++m_loads;
    m_impl->player.stop();
    m_impl->player.setSource({});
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
    if (m_impl->player.source().isEmpty()) {
        playFrom(m_index);
        return;
    }
    m_playing = true;
    m_impl->player.play();
    Q_EMIT changed();
}

void QtAudioPlaylistPlayer::stop() {
    if (m_released)
        return;
    m_playing = false;
    m_impl->player.pause();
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
    ++m_loads;
    m_impl->player.stop();
    m_impl->player.setSource({});
    Q_EMIT changed();
}

bool QtAudioPlaylistPlayer::load(int index) {
    m_atEnd = false;
    ++m_loads;
    const QUrl url = m_impl->urlOf(m_items[index]);
    m_failed = url.isEmpty() || !url.isValid();
    m_impl->player.setSource(m_failed ? QUrl() : url);
    return !m_failed;
}

void QtAudioPlaylistPlayer::playFrom(int index) {
    for (; index < m_items.size(); ++index) {
        m_index = index;
        if (load(index)) {
            m_playing = true;
            m_impl->player.play();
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

} // namespace nuvra
