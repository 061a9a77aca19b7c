/*
 * Turns a URL string into a status and a source that a view can bind to. load() asks the cache for
 * the file and setStatus() publishes the outcome; a file that isn't there yet arrives later
 * through the cache's ready or failed signal, matched against m_requested. m_source holds the
 * plain file, and source() derives the rounded drawing's URL from it on each read, so shape
 * changes have to announce sourceChanged too.
 */
#include "ui/cached_image_source.h"

#include "ui/image_cache.h"
#include "ui/rounded_image_provider.h"
#include "ui/ui_kit.h"

namespace nuvra {

CachedImageSource::CachedImageSource(QObject *parent)
    : QObject(parent) {}

void CachedImageSource::setUrl(const QString &url) {
    if (url == m_url)
        return;
    m_url = url;
    Q_EMIT urlChanged();
    // Until completion the URL is just stored, since the cache may not be set yet and load() would
    // then report Error.
    if (m_complete)
        load();
}

QUrl CachedImageSource::source() const {
    if (m_source.isEmpty() || !rounded())
        return m_source;
    if (m_boxSize.width() <= 0 || m_boxSize.height() <= 0)
        return {}; // drawn once laid out
    return RoundedImageProvider::url({.path = m_source.toLocalFile(),
                                      .box = m_boxSize,
                                      .radius = m_radius,
                                      .fill = RoundedImageProvider::fillFor(m_fillMode)});
}

void CachedImageSource::setRadius(double radius) {
    if (radius == m_radius)
        return;
    m_radius = radius;
    Q_EMIT shapeChanged();
    Q_EMIT sourceChanged();
}

void CachedImageSource::setFillMode(int fillMode) {
    if (fillMode == m_fillMode)
        return;
    m_fillMode = fillMode;
    Q_EMIT shapeChanged();
    Q_EMIT sourceChanged();
}

void CachedImageSource::setBoxSize(const QSizeF &size) {
    if (size == m_boxSize)
        return;
    m_boxSize = size;
    Q_EMIT shapeChanged();
    if (rounded())
        Q_EMIT sourceChanged();
}

void CachedImageSource::setCache(ImageCache *cache) {
    if (m_cache == cache)
        return;
    // Without this, the old cache could still deliver results for m_requested.
    if (m_cache)
        m_cache->disconnect(this);
    m_cache = cache;
    if (m_cache) {
        connect(m_cache, &ImageCache::ready, this, [this](const QUrl &url, const QString &path) {
            // A result for an earlier URL, or one that comes after the status has left Loading, is
            // dropped here.
            if (url == m_requested && m_status == Loading)
                setStatus(Ready, QUrl::fromLocalFile(path));
        });
        connect(m_cache, &ImageCache::failed, this, [this](const QUrl &url) {
            if (url == m_requested && m_status == Loading)
                setStatus(Error);
        });
    }
    m_complete = true;
    load();
}

void CachedImageSource::componentComplete() {
    if (!m_cache) {
        if (auto *kit = UiKit::of(this)) {
            setCache(&kit->imageCache());
            // setCache() has already run load(), so going on would request the URL twice.
            return;
        }
    }
    m_complete = true;
    load();
}

void CachedImageSource::load() {
    // Forgetting the old request first keeps its late result from matching once the URL is empty
    // or there is no cache.
    m_requested = QUrl();
    if (m_url.trimmed().isEmpty()) {
        setStatus(Empty);
        return;
    }
    const QUrl url(m_url.trimmed());
    if (!m_cache) {
        setStatus(Error);
        return;
    }
    m_requested = url;
    switch (m_cache->request(url)) {
    case ImageCache::Result::Cached:
        setStatus(Ready, QUrl::fromLocalFile(m_cache->lookup(url)));
        break;
    case ImageCache::Result::Loading:
        setStatus(Loading);
        break;
    case ImageCache::Result::Failed:
        setStatus(Error);
        break;
    }
}

void CachedImageSource::decodeFailed() {
    // A report that comes once the URL has changed to one still loading must not evict the new
    // request.
    if (m_status != Ready)
        return;
    if (m_cache)
        m_cache->evict(m_requested);
    setStatus(Error);
}

void CachedImageSource::setStatus(Status status, const QUrl &source) {
    if (status == m_status && source == m_source)
        return;
    m_status = status;
    m_source = source;
    Q_EMIT statusChanged();
    Q_EMIT sourceChanged();
}

} // namespace nuvra
