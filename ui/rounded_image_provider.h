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
    // None for an id that url() did not make.
    static std::optional<Request> parseId(const QString &id);
    // A null image when the file does not decode or is too large.
    static QImage render(const Request &request, const QSize &requestedSize);
};

} // namespace nuvra
