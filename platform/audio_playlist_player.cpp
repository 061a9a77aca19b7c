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
    connect(&m_impl->player, &QMediaPlayer::errorOccurred, this, [this] {
        if (m_playing)
            advance();
    });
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
    m_impl->player.stop();
    m_impl->player.setSource({});
    Q_EMIT changed();
}

void QtAudioPlaylistPlayer::play() {
    if (m_released || !m_installed || m_items.isEmpty())
        return;
    m_playing = true;
    if (m_impl->player.source().isEmpty() ||
        m_impl->player.mediaStatus() == QMediaPlayer::EndOfMedia) {
        if (m_impl->player.mediaStatus() == QMediaPlayer::EndOfMedia &&
            m_index + 1 < m_items.size())
            ++m_index;
        load(m_index);
    }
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
    m_index = index;
    load(index);
    if (m_playing)
        m_impl->player.play();
    Q_EMIT changed();
}

void QtAudioPlaylistPlayer::release() {
    if (m_released)
        return;
    m_released = true;
    m_playing = false;
    m_impl->player.stop();
    m_impl->player.setSource({});
    Q_EMIT changed();
}

void QtAudioPlaylistPlayer::load(int index) {
    m_impl->player.setSource(m_impl->urlOf(m_items[index]));
}

void QtAudioPlaylistPlayer::advance() {
    if (m_released || !m_playing)
        return;
    if (m_index + 1 >= m_items.size()) {
        // At the end of the queue: it waits there for a new item.
        m_playing = false;
        Q_EMIT changed();
        return;
    }
    ++m_index;
    load(m_index);
    m_impl->player.play();
    Q_EMIT changed();
}

} // namespace nuvra
