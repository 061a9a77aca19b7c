#pragma once

// "image://nuvrarounded/<id>": a picture file on the device drawn into a box with rounded
// corners. The box, its corner radius and how the picture fills it are in item units; the
// requested size (pixels) sets the resolution, so the corners stay sharp at any pixel density.
// Pictures come from the network: one larger than kMaxSide on a side is not decoded.
//
//   Image { source: RoundedImageProvider::url({...}); sourceSize: Qt.size(width, height) }

#include <QQuickImageProvider>
#include <QSizeF>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace nuvra {

class RoundedImageProvider : public QQuickImageProvider {
public:
    static constexpr int kMaxSide = 8192;

    enum class Fill { Stretch, Fit, Crop };
    struct Request {
        QString path; // a local file
        QSizeF box;
        double radius = 0;
        Fill fill = Fill::Crop;
        bool operator==(const Request &) const = default;
    };

    RoundedImageProvider();

    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;

    static QUrl url(const Request &request);
    // Image's fill modes: Stretch (0), PreserveAspectFit (1), PreserveAspectCrop (2); any other
    // stretches.
    static Fill fillFor(int imageFillMode);
    // None for an id that url() did not make.
    static std::optional<Request> parseId(const QString &id);
    // A null image when the file does not decode or is too large.
    static QImage render(const Request &request, const QSize &requestedSize);
};

// One of the module's own pictures ("assets/...") drawn into a box with rounded corners:
//
//   RoundedPictureSource { resource: "assets/x.png"; radius: 20; boxSize: Qt.size(w, h) }
class RoundedPictureSource : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString resource MEMBER m_resource NOTIFY changed)
    Q_PROPERTY(double radius MEMBER m_radius NOTIFY changed)
    Q_PROPERTY(int fillMode MEMBER m_fillMode NOTIFY changed)
    Q_PROPERTY(QSizeF boxSize MEMBER m_boxSize NOTIFY changed)
    // Empty until the box has a size, or for a resource outside the module's assets.
    Q_PROPERTY(QUrl source READ source NOTIFY changed)

public:
    using QObject::QObject;
    QUrl source() const;

Q_SIGNALS:
    void changed();

private:
    QString m_resource;
    double m_radius = 0;
    int m_fillMode = 2; // Image.PreserveAspectCrop
    QSizeF m_boxSize;
};

} // namespace nuvra
