#pragma once

// The module's file cache, keyed by URL: everything the module downloads (videos, pictures) is
// kept here as files on the device. One shared instance per module.
//
//   std::optional<CachedFileInfo> kept = co_await cache.getFileFromCache(url);
//   if (!kept) cache.getSingleFile(url); // fills the cache in the background
//
// A file is only ever answered once it is complete; a failed operation throws FileCacheError.

#include <QCoroTask>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QUrl>

#include <memory>
#include <optional>
#include <stdexcept>

namespace nuvra {

// The cache's record for one URL. A URL that is not cached has no record.
struct CachedFileInfo {
    Q_GADGET
    Q_PROPERTY(QString originalUrl MEMBER originalUrl)
    Q_PROPERTY(QString localPath MEMBER localPath)
    Q_PROPERTY(QUrl fileUrl READ fileUrl)

public:
    QString originalUrl; // the URL as it was asked for
    QString localPath;   // absolute path of the complete file
    qint64 size = 0;     // bytes

    QUrl fileUrl() const { return QUrl::fromLocalFile(localPath); }
    QString toString() const;
    bool operator==(const CachedFileInfo &) const = default;
};

class FileCacheError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// While a hold lives, the file it was taken for is never evicted (a video that is playing).
using FileHold = std::shared_ptr<void>;

class FileCache {
public:
    virtual ~FileCache() = default;

    // The record of the complete file kept for `url`, or nothing. Never downloads.
    virtual QCoro::Task<std::optional<CachedFileInfo>> getFileFromCache(QString url) = 0;

    // Downloads `url` into the cache, replacing what is kept once the new file is complete.
    // A download of the same URL in flight is shared, however many callers ask.
    virtual QCoro::Task<CachedFileInfo> downloadFile(QString url) = 0;

    // The kept file for `url`, downloading it first when there is none.
    virtual QCoro::Task<CachedFileInfo> getSingleFile(QString url) = 0;

    // Whether a download of `url` is under way.
    virtual bool isDownloading(const QString &url) const {
        Q_UNUSED(url);
        return false;
    }

    // The file of a download of `url` under way, once it is complete; nothing when none is
    // under way or it fails. Starts nothing.
    virtual QCoro::Task<std::optional<CachedFileInfo>> whenDownloaded(QString url) {
        Q_UNUSED(url);
        co_return std::nullopt;
    }

    // Keeps the file at `localPath` (one this cache answered) from being evicted while the
    // returned hold lives. Any other path gives an empty hold.
    virtual FileHold hold(const QString &localPath) = 0;

    // Drops the kept file at `localPath` (one this cache answered) because it turned out not to
    // decode; the next lookup finds nothing.
    virtual void discard(const QString &localPath) = 0;
};

} // namespace nuvra

Q_DECLARE_METATYPE(nuvra::CachedFileInfo)
