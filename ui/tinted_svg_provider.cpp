/*
 * Turns an image id into a picture in two steps: parseId() reduces the id to a resource path and
 * an optional colour, and render() draws that SVG and tints it. requestImage() joins the two and
 * answers a null image when either fails. No state is kept between requests.
 */
#include "ui/tinted_svg_provider.h"

#include <QPainter>
#include <QSvgRenderer>
#include <QUrlQuery>

namespace nuvra {

TintedSvgProvider::TintedSvgProvider()
    : QQuickImageProvider(QQuickImageProvider::Image) {}

std::optional<TintedSvgProvider::Request> TintedSvgProvider::parseId(const QString &id) {
    const qsizetype q = id.indexOf(QLatin1Char('?'));
    QString path = q < 0 ? id : id.left(q);
    const QString query = q < 0 ? QString() : id.mid(q + 1);

    if (path.startsWith(QLatin1String("qrc:")))
        path.remove(0, 4);
    // "qrc:/assets/a.svg", ":/assets/a.svg" and "assets/a.svg" all end up as "assets/a.svg", to
    // which the single ":/" prefix is added below.
    while (path.startsWith(QLatin1Char(':')) || path.startsWith(QLatin1Char('/')))
        path.remove(0, 1);
    // Only a whole ".." segment is refused; a file name such as "a..b.svg" passes.
    if (path.isEmpty() || path.split(QLatin1Char('/')).contains(QLatin1String("..")))
        return std::nullopt;

    Request request{QStringLiteral(":/") + path, std::nullopt};
    const QString color = QUrlQuery(query).queryItemValue(QStringLiteral("color"));
    if (!color.isEmpty()) {
        QString hex = color;
        // A '#' in the colour has to be escaped in a URL and can arrive here still as "%23".
        if (hex.startsWith(QLatin1String("%23")))
            hex.remove(0, 3);
        // With the '#' forced, eight digits are read as AARRGGBB, while a colour name such as
        // "red" becomes "#red" and is refused.
        if (!hex.startsWith(QLatin1Char('#')))
            hex.prepend(QLatin1Char('#'));
        const QColor c = QColor::fromString(hex);
        if (!c.isValid())
            return std::nullopt;
        request.color = c;
    }
    return request;
}

QImage TintedSvgProvider::render(const Request &request, const QSize &requestedSize) {
    QSvgRenderer renderer(request.resource);
    if (!renderer.isValid())
        return {};
    QSize size = renderer.defaultSize();
    // With one side given, the other follows the picture's proportions: width 48 for a 24 x 12
    // picture gives 48 * 12 / 24 = 24. The qMax calls prevent a division by zero and a side
    // rounded down to 0.
    if (requestedSize.width() > 0 && requestedSize.height() > 0)
        size = requestedSize;
    else if (requestedSize.width() > 0)
        size = QSize(requestedSize.width(),
                     qMax(1, requestedSize.width() * size.height() / qMax(1, size.width())));
    else if (requestedSize.height() > 0)
        size = QSize(qMax(1, requestedSize.height() * size.width() / qMax(1, size.height())),
                     requestedSize.height());
    if (size.isEmpty())
        return {};

    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, and the tint below relies on the alpha being 0 wherever
    // nothing is drawn.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.setAspectRatioMode(Qt::KeepAspectRatio);
    renderer.render(&painter, QRectF(QPointF(0, 0), size));
    if (request.color) {
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(image.rect(), *request.color);
    }
    return image;
}

QImage TintedSvgProvider::requestImage(const QString &id, QSize *size, const QSize &requestedSize) {
    QImage image;
    if (const auto request = parseId(id))
        image = render(*request, requestedSize);
    if (size)
        *size = image.size();
    return image;
}

} // namespace nuvra
