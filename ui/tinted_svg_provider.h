#pragma once

// "image://nuvraicon/<asset path>[?color=<AARRGGBB>]": one of the module's SVG assets drawn at
// the requested size and, when a colour is given, filled with it wherever the picture has ink
// (source-in). Only the module's own resources are read.
//
//   Image { source: "image://nuvraicon/assets/icon_close.svg?color=FF172957"
//           sourceSize: Qt.size(19, 19) }

#include <QColor>
#include <QQuickImageProvider>

#include <optional>

namespace nuvra {

class TintedSvgProvider : public QQuickImageProvider {
public:
    TintedSvgProvider();

    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;

    struct Request {
        QString resource;            // ":/assets/..."
        std::optional<QColor> color; // none: the picture's own colours
    };
    // Reads an image id; none when it does not name a module resource or the colour is invalid.
    static std::optional<Request> parseId(const QString &id);

    static QImage render(const Request &request, const QSize &requestedSize);
};

} // namespace nuvra
