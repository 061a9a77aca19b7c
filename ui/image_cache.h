#pragma once

// The module's pictures from the backend's URLs, kept in the module's file cache (so a picture
// is downloaded once, and later uses in this run or the next read it from the device). Only
// http and https URLs are fetched. A download that fails (network error, a status other than
// 200, bytes that are not a picture) keeps nothing; asking again tries again. Requests for a
// URL that is already being fetched share that download.

#include "platform/file_cache.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

namespace nuvra {

class ImageCache : public QObject {
    Q_OBJECT

public:
    // The file cache is asked for at the first request (the module's, from its container).
    using FileCacheSource = std::function<std::shared_ptr<FileCache>()>;

    explicit ImageCache(FileCacheSource files, QObject *parent = nullptr);
    ~ImageCache() override;

    static bool isFetchable(const QUrl &url);
    // The kept picture for `url` that this cache already answered, or empty.
    QString lookup(const QUrl &url) const;

    enum class Result { Cached, Loading, Failed };
    // Cached: lookup(url) has the file now. Loading: `ready` or `failed` follows for this URL.
    // Failed: the URL cannot be fetched (nothing is sent).
    Result request(const QUrl &url);
    bool isLoading(const QUrl &url) const { return m_pending.contains(url); }

    // Forgets the kept file of `url` (for example one that no longer decodes).
    void evict(const QUrl &url);

Q_SIGNALS:
    void ready(const QUrl &url, const QString &filePath);
    void failed(const QUrl &url);

private:
    void finished(const QUrl &url, const QString &path);

    std::shared_ptr<FileCache> files();

    FileCacheSource m_source;
    std::shared_ptr<FileCache> m_files;
    QHash<QUrl, QString> m_known;
    QSet<QUrl> m_pending;
};

} // namespace nuvra
