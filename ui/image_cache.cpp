#include "ui/image_cache.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QStandardPaths>

namespace nuvra {

ImageCache::ImageCache(QString directory, ManagerSource manager, QObject *parent)
    : QObject(parent)
    , m_directory(std::move(directory))
    , m_manager(std::move(manager)) {}

ImageCache::~ImageCache() {
    const auto pending = std::exchange(m_pending, {});
    for (const auto &reply : pending) {
        if (reply) {
            reply->disconnect(this);
            reply->abort();
            reply->deleteLater();
        }
    }
}

QString ImageCache::defaultDirectory() {
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) +
           QStringLiteral("/nuvra-images");
}

bool ImageCache::isFetchable(const QUrl &url) {
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() &&
           (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

QString ImageCache::filePathFor(const QUrl &url) const {
    const QByteArray hash =
        QCryptographicHash::hash(url.toEncoded(), QCryptographicHash::Sha256).toHex();
    return m_directory + QLatin1Char('/') + QString::fromLatin1(hash);
}

QString ImageCache::lookup(const QUrl &url) const {
    const QString path = filePathFor(url);
    return QFile::exists(path) ? path : QString();
}

ImageCache::Result ImageCache::request(const QUrl &url) {
    if (!isFetchable(url))
        return Result::Failed;
    if (!lookup(url).isEmpty())
        return Result::Cached;
    if (m_pending.contains(url))
        return Result::Loading;
    QNetworkAccessManager *manager = m_manager ? m_manager() : nullptr;
    if (!manager)
        return Result::Failed;

    QNetworkReply *reply = manager->get(QNetworkRequest(url));
    m_pending.insert(url, reply);
    connect(reply, &QNetworkReply::finished, this, [this, url, reply] { finished(url, reply); });
    return Result::Loading;
}

void ImageCache::finished(const QUrl &url, QNetworkReply *reply) {
    reply->deleteLater();
    m_pending.remove(url);

    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    bool ok = reply->error() == QNetworkReply::NoError && status >= 200 && status < 300;
    QByteArray bytes;
    if (ok) {
        bytes = reply->readAll();
        QBuffer buffer(&bytes);
        ok = !bytes.isEmpty() && QImageReader(&buffer).canRead();
    }
    QString path;
    if (ok) {
        path = filePathFor(url);
        QDir().mkpath(m_directory);
        QSaveFile file(path);
        ok = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
    }
    if (ok)
        Q_EMIT ready(url, path);
    else
        Q_EMIT failed(url);
}

void ImageCache::evict(const QUrl &url) {
    QFile::remove(filePathFor(url));
}

} // namespace nuvra
