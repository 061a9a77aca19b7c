#pragma once

// The file cache on the device: one folder of files named by a hash of their URL, and an index
// (URL, size, last use) that survives a restart. A download goes to a temporary file that is
// renamed into place only once complete and as long as announced; the kept files stay under a
// byte cap, the least recently used going first, never one that a player holds. Only http and
// https URLs are fetched, with none of the module's headers (no API key). A lookup touches
// nothing on disk; the index is rewritten off the UI thread, once for the changes made together,
// and a last time when the cache goes.

#include "platform/file_cache.h"

#include <QObject>
#include <QString>

#include <chrono>
#include <memory>

namespace nuvra {

struct DiskFileCacheOptions {
    // Empty: defaultDirectory().
    QString directory;
    qint64 maxBytes = qint64(512) * 1024 * 1024;
    // A download that receives nothing for this long is abandoned.
    std::chrono::milliseconds stallTimeout{30000};
};

class DiskFileCache final : public QObject, public FileCache {
    Q_OBJECT

public:
    explicit DiskFileCache(DiskFileCacheOptions options = {}, QObject *parent = nullptr);
    ~DiskFileCache() override;

    // "<the user's cache location>/nuvra-media".
    static QString defaultDirectory();
    QString directory() const;
    qint64 maxBytes() const;
    // Bytes of all kept files.
    qint64 totalBytes() const;
    // Bytes received by this cache's downloads so far.
    qint64 bytesDownloaded() const;
    static bool isFetchable(const QUrl &url);
    // Where the file of `url` is (or would be) kept: always directly inside directory().
    QString pathFor(const QString &url) const;
    bool isDownloading(const QString &url) const override;
    // Times the index was written so far (since this object was made).
    int indexWrites() const;

    QCoro::Task<std::optional<CachedFileInfo>> getFileFromCache(QString url) override;
    QCoro::Task<CachedFileInfo> downloadFile(QString url) override;
    QCoro::Task<CachedFileInfo> getSingleFile(QString url) override;
    QCoro::Task<std::optional<CachedFileInfo>> whenDownloaded(QString url) override;
    FileHold hold(const QString &localPath) override;
    void discard(const QString &localPath) override;

    // Drops the kept file of `url`.
    void remove(const QString &url);

Q_SIGNALS:
    // A download completed and its file is kept.
    void stored(const QString &url, const QString &localPath);
    // A download failed; nothing was kept.
    void downloadFailed(const QString &url);

private:
    struct Impl;
    std::shared_ptr<Impl> m;
};

} // namespace nuvra
