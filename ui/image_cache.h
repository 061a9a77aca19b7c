#pragma once

// The module's on-device image cache: pictures from the backend's URLs are downloaded once and
// kept as files under "<cache location>/nuvra-images", named by a hash of the URL, so that
// later uses (in this run or the next) read them from the device.
//
// Only http and https URLs are fetched. A download that fails (network error, a status other
// than 2xx, bytes that are not a picture) stores nothing; asking again tries again. Requests
// for a URL that is already being fetched share that download.

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <functional>

class QNetworkAccessManager;
class QNetworkReply;

namespace nuvra {

class ImageCache : public QObject {
    Q_OBJECT

public:
    // The network manager is asked for at each download (the module's, from its container).
    using ManagerSource = std::function<QNetworkAccessManager *()>;

    ImageCache(QString directory, ManagerSource manager, QObject *parent = nullptr);
    ~ImageCache() override;

    // "<QStandardPaths::CacheLocation>/nuvra-images".
    static QString defaultDirectory();
    QString directory() const { return m_directory; }

    static bool isFetchable(const QUrl &url);
    // Where the picture for `url` is (or would be) kept.
    QString filePathFor(const QUrl &url) const;
    // The kept file for `url`, or empty when there is none.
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
    void finished(const QUrl &url, QNetworkReply *reply);

    QString m_directory;
    ManagerSource m_manager;
    QHash<QUrl, QPointer<QNetworkReply>> m_pending;
};

} // namespace nuvra
