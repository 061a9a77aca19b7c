#pragma once

// What CachedImage shows for its URL: nothing to fetch (an empty URL), loading, the picture's
// file from the module's image cache, or an error. An empty URL never touches the network.
// With a corner radius, the picture is drawn into the box with its corners rounded (see
// RoundedImageProvider), and `source` names that drawing once the box has a size.

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QSizeF>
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
    // While Ready: a file URL of the cached picture, or its rounded drawing; else empty.
    Q_PROPERTY(QUrl source READ source NOTIFY sourceChanged)
    Q_PROPERTY(double radius READ radius WRITE setRadius NOTIFY shapeChanged)
    // One of Image's fill modes: Stretch, PreserveAspectFit or PreserveAspectCrop.
    Q_PROPERTY(int fillMode READ fillMode WRITE setFillMode NOTIFY shapeChanged)
    Q_PROPERTY(QSizeF boxSize READ boxSize WRITE setBoxSize NOTIFY shapeChanged)
    // The source is a drawing of exactly the box's size.
    Q_PROPERTY(bool rounded READ rounded NOTIFY shapeChanged)

public:
    enum Status { Empty, Loading, Ready, Error };
    Q_ENUM(Status)

    explicit CachedImageSource(QObject *parent = nullptr);

    QString url() const { return m_url; }
    void setUrl(const QString &url);
    Status status() const { return m_status; }
    QUrl source() const;
    double radius() const { return m_radius; }
    void setRadius(double radius);
    int fillMode() const { return m_fillMode; }
    void setFillMode(int fillMode);
    QSizeF boxSize() const { return m_boxSize; }
    void setBoxSize(const QSizeF &size);
    bool rounded() const { return m_radius > 0; }

    // The cache to use; by default the one of the module engine that created this object.
    void setCache(ImageCache *cache);

    // The view could not draw the cached file: drop it from the cache and show the error.
    Q_INVOKABLE void decodeFailed();

    void classBegin() override {}
    void componentComplete() override;

Q_SIGNALS:
    void urlChanged();
    void statusChanged();
    void sourceChanged();
    void shapeChanged();

private:
    void load();
    void setStatus(Status status, const QUrl &source = {});

    QString m_url;
    Status m_status = Empty;
    QUrl m_source; // the cached file
    double m_radius = 0;
    int m_fillMode = 1; // Image.PreserveAspectFit
    QSizeF m_boxSize;
    QUrl m_requested;
    QPointer<ImageCache> m_cache;
    bool m_complete = false;
};

} // namespace nuvra
