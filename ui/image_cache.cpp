/*
 * Fetches pictures by URL and reports the outcome through ready or failed. A request is answered
 * from m_known while the file still exists, joins a pending fetch, or starts a coroutine that ends
 * in finished, which updates both containers before signalling.
 */
#include "ui/image_cache.h"

#include <QFile>
#include <QImageReader>
#include <QPointer>

namespace nuvra {

namespace {

// Looks the picture up, downloading it when it is not kept, and checks that it decodes; gives
// the file's path or empty.
QCoro::Task<QString> fetch(std::shared_ptr<FileCache> files, QString url) {
    std::optional<CachedFileInfo> kept;
    try {
        kept = co_await files->getSingleFile(url);
    } catch (...) {
        co_return QString();
    }
    // canRead is a quick test of the format, not a full decode. A file that fails it gives the
    // same empty path as a failed download.
    if (!QImageReader(kept->localPath).canRead()) {
        files->discard(kept->localPath);
        co_return QString();
    }
    co_return kept->localPath;
}

} // namespace

ImageCache::ImageCache(FileCacheSource files, QObject *parent)
    : QObject(parent)
    , m_source(std::move(files)) {}

std::shared_ptr<FileCache> ImageCache::files() {
    if (!m_files && m_source)
        m_files = m_source();
    return m_files;
}

ImageCache::~ImageCache() = default;

bool ImageCache::isFetchable(const QUrl &url) {
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() &&
           (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

QString ImageCache::lookup(const QUrl &url) const {
    const QString path = m_known.value(url);
    return !path.isEmpty() && QFile::exists(path) ? path : QString();
}

ImageCache::Result ImageCache::request(const QUrl &url) {
    if (!isFetchable(url) || !files())
        return Result::Failed;
    if (!lookup(url).isEmpty())
        return Result::Cached;
    if (m_pending.contains(url))
        return Result::Loading;
    // Marked before the coroutine starts: it runs at once up to its first suspension, and a fetch
    // that never suspends would call finished first and leave the URL pending.
    m_pending.insert(url);
    // No captures, because the closure is gone when the coroutine resumes; the arguments are
    // copied into its frame. self turns null if the cache is destroyed meanwhile.
    [](QPointer<ImageCache> self, std::shared_ptr<FileCache> files, QUrl url) -> QCoro::Task<> {
        const QString path = co_await fetch(files, url.toString(QUrl::FullyEncoded));
        if (self)
            self->finished(url, path);
    }(this, m_files, url);
    return Result::Loading;
}

void ImageCache::finished(const QUrl &url, const QString &path) {
    // Cleared before the signals, so a handler may call request again at once.
    m_pending.remove(url);
    if (path.isEmpty()) {
        m_known.remove(url);
        Q_EMIT failed(url);
        return;
    }
    m_known.insert(url, path);
    Q_EMIT ready(url, path);
}

void ImageCache::evict(const QUrl &url) {
    const QString path = m_known.take(url);
    if (!path.isEmpty() && files())
        m_files->discard(path);
}

} // namespace nuvra
