#pragma once

// What CachedImage shows for its URL: nothing to fetch (an empty URL), loading, the picture's
// file from the module's image cache, or an error. An empty URL never touches the network.

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace nuvra {

class ImageCache;

class CachedImageSource : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QString url READ url WRITE setUrl NOTIFY urlChanged)
    Q_PROPERTY(Status status READ status NOTIFY statusChanged)
    // A file URL of the cached picture while Ready, else empty.
    Q_PROPERTY(QUrl source READ source NOTIFY statusChanged)

public:
    enum Status { Empty, Loading, Ready, Error };
    Q_ENUM(Status)

    explicit CachedImageSource(QObject *parent = nullptr);

    QString url() const { return m_url; }
    void setUrl(const QString &url);
    Status status() const { return m_status; }
    QUrl source() const { return m_source; }

    // The cache to use; by default the one of the module engine that created this object.
    void setCache(ImageCache *cache);

    // The view could not draw the cached file: drop it from the cache and show the error.
    Q_INVOKABLE void decodeFailed();

    void classBegin() override {}
    void componentComplete() override;

Q_SIGNALS:
    void urlChanged();
    void statusChanged();

private:
    void load();
    void setStatus(Status status, const QUrl &source = {});

    QString m_url;
    Status m_status = Empty;
    QUrl m_source;
    QUrl m_requested;
    QPointer<ImageCache> m_cache;
    bool m_complete = false;
};

} // namespace nuvra
