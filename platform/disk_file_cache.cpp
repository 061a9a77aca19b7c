#include "platform/disk_file_cache.h"

#include <QCryptographicHash>
#include <QStandardPaths>

namespace nuvra {

struct DiskFileCache::Impl {
    DiskFileCacheOptions options;
};

DiskFileCache::DiskFileCache(DiskFileCacheOptions options, QObject *parent)
    : QObject(parent)
    , m(std::make_unique<Impl>()) {
    if (options.directory.isEmpty())
        options.directory = defaultDirectory();
    m->options = std::move(options);
}

DiskFileCache::~DiskFileCache() = default;

QString DiskFileCache::defaultDirectory() {
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) +
           QStringLiteral("/nuvra-media");
}
QString DiskFileCache::directory() const {
    return m->options.directory;
}
qint64 DiskFileCache::maxBytes() const {
    return m->options.maxBytes;
}
qint64 DiskFileCache::totalBytes() const {
    return 0;
}

bool DiskFileCache::isFetchable(const QUrl &url) {
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() &&
           (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

QString DiskFileCache::pathFor(const QString &url) const {
    return m->options.directory + QLatin1Char('/') +
           QString::fromLatin1(
               QCryptographicHash::hash(url.toUtf8(), QCryptographicHash::Sha256).toHex());
}

QCoro::Task<std::optional<CachedFileInfo>> DiskFileCache::getFileFromCache(QString) {
    co_return std::nullopt;
}
QCoro::Task<CachedFileInfo> DiskFileCache::downloadFile(QString) {
    throw FileCacheError("not built yet");
    co_return CachedFileInfo{};
}
QCoro::Task<CachedFileInfo> DiskFileCache::getSingleFile(QString url) {
    co_return co_await downloadFile(url);
}
FileHold DiskFileCache::hold(const QString &) {
    return {};
}
void DiskFileCache::remove(const QString &) {}

} // namespace nuvra
