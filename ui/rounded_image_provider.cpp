/*
 * Draws a picture file into a box with rounded corners and serves it to QML under an image URL.
 * url() packs a request into the URL, parseId() unpacks and checks it, and render() decodes,
 * scales and clips the picture. Nothing is kept between requests, so what render() needs travels
 * in the id and the requested size. RoundedPictureSource builds such URLs for pictures in the
 * module's resources.
 */
#include "ui/rounded_image_provider.h"

#include <QImageReader>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace nuvra {

namespace {

// The engine strips this prefix before it calls requestImage(), so an id starts at the radius.
const QString kScheme = QStringLiteral("image://nuvrarounded/");

QString fillName(RoundedImageProvider::Fill fill) {
    switch (fill) {
    case RoundedImageProvider::Fill::Stretch:
        return QStringLiteral("stretch");
    case RoundedImageProvider::Fill::Fit:
        return QStringLiteral("fit");
    case RoundedImageProvider::Fill::Crop:
        return QStringLiteral("crop");
    }
    return {};
}

// Compares against fillName(), so both directions share one spelling; a new fill must join this
// list too.
std::optional<RoundedImageProvider::Fill> fillNamed(const QString &name) {
    for (auto fill : {RoundedImageProvider::Fill::Stretch, RoundedImageProvider::Fill::Fit,
                      RoundedImageProvider::Fill::Crop})
        if (fillName(fill) == name)
            return fill;
    return std::nullopt;
}

std::optional<double> positive(const QString &text, bool allowZero) {
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value) || value < 0 || (!allowZero && value == 0) ||
        value > RoundedImageProvider::kMaxSide)
        return std::nullopt;
    return value;
}

} // namespace

RoundedImageProvider::RoundedImageProvider()
    : QQuickImageProvider(QQuickImageProvider::Image) {}

// <radius>/<width>x<height>/<fill>/<path, base64url>: the path is encoded so that no character
// of it is taken for a part of the URL.
QUrl RoundedImageProvider::url(const Request &request) {
    // The URL-safe alphabet uses "-" and "_" instead of "+" and "/", so parseId() can split the id
    // at its slashes.
    const QByteArray path = request.path.toUtf8().toBase64(QByteArray::Base64UrlEncoding |
                                                           QByteArray::OmitTrailingEquals);
    return QUrl(kScheme + QStringLiteral("%1/%2x%3/%4/%5")
                              .arg(request.radius)
                              .arg(request.box.width())
                              .arg(request.box.height())
                              .arg(fillName(request.fill), QString::fromLatin1(path)));
}

std::optional<RoundedImageProvider::Request> RoundedImageProvider::parseId(const QString &id) {
    const QStringList parts = id.split(QLatin1Char('/'));
    if (parts.size() != 4)
        return std::nullopt;
    const QStringList box = parts[1].split(QLatin1Char('x'));
    if (box.size() != 2)
        return std::nullopt;
    // The radius may be 0 for square corners, but the box sides may not: render() divides by the
    // width.
    const auto radius = positive(parts[0], true);
    const auto width = positive(box[0], false);
    const auto height = positive(box[1], false);
    const auto fill = fillNamed(parts[2]);
    // A stray character fails the decoding here instead of being skipped, which would yield a
    // different path.
    const auto decoded = QByteArray::fromBase64Encoding(
        parts[3].toLatin1(),
        QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!radius || !width || !height || !fill || !decoded || decoded.decoded.isEmpty())
        return std::nullopt;
    return Request{.path = QString::fromUtf8(decoded.decoded),
                   .box = QSizeF(*width, *height),
                   .radius = *radius,
                   .fill = *fill};
}

QImage RoundedImageProvider::render(const Request &request, const QSize &requestedSize) {
    QImageReader reader(request.path);
    const QSize original = reader.size();
    if (!original.isValid() || original.isEmpty() || original.width() > kMaxSide ||
        original.height() > kMaxSide)
        return {};

    // Pixels per item unit: the requested width against the box's.
    const double scale =
        requestedSize.width() > 0 ? requestedSize.width() / request.box.width() : 1.0;
    // Only the requested width sets the scale; the height follows the box. A 100x50 box requested
    // 200 wide gives scale 2, a 200x100 target, and a radius of 20 becomes 40.
    const QSize target(qBound(1, int(std::lround(request.box.width() * scale)), kMaxSide),
                       qBound(1, int(std::lround(request.box.height() * scale)), kMaxSide));

    // For a 1000x500 picture and a 200x200 target, Stretch draws 200x200, Fit 200x100 and Crop
    // 400x200.
    QSize drawn = target;
    if (request.fill == Fill::Fit)
        drawn = original.scaled(target, Qt::KeepAspectRatio);
    else if (request.fill == Fill::Crop)
        drawn = original.scaled(target, Qt::KeepAspectRatioByExpanding);
    // Fitting a very long picture can round a side down to 0: 8000x10 into 100x100 gives 100x0,
    // raised here to 100x1.
    drawn = drawn.expandedTo(QSize(1, 1));
    // Decoding straight to the drawn size keeps a large photo from being held whole.
    reader.setScaledSize(drawn);
    const QImage picture = reader.read();
    if (picture.isNull())
        return {};

    QImage image(target, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.setPen(Qt::NoPen);
    // Centres the picture. The offset is negative where it overhangs: 400 wide on a 200 wide
    // target starts at -100, losing 100 on each side.
    const QPointF at((target.width() - picture.width()) / 2.0,
                     (target.height() - picture.height()) / 2.0);
    // Filling a path with the picture as brush gives antialiased corners. A texture brush repeats
    // from its origin, so it is moved to the picture's corner, and the path below stops at the
    // picture's edges to keep repeats out.
    QBrush brush(picture);
    brush.setTransform(QTransform::fromTranslate(at.x(), at.y()));
    painter.setBrush(brush);
    const double r = request.radius * scale;
    // The box's corners are rounded; a fitted picture smaller than the box keeps its own edges
    // inside them.
    QPainterPath box;
    box.addRoundedRect(QRectF(QPointF(0, 0), target), r, r);
    QPainterPath picturePath;
    picturePath.addRect(QRectF(at, picture.size()));
    painter.drawPath(box.intersected(picturePath));
    return image;
}

RoundedImageProvider::Fill RoundedImageProvider::fillFor(int imageFillMode) {
    return imageFillMode == 1 ? Fill::Fit : imageFillMode == 2 ? Fill::Crop : Fill::Stretch;
}

QUrl RoundedPictureSource::source() const {
    QString path = m_resource;
    if (path.startsWith(QLatin1String("qrc:/")))
        path.remove(0, 5);
    // Checked after the prefix is gone, so "qrc:/assets/x.png" and "assets/x.png" are treated
    // alike. Only a whole ".." segment is refused; a file name that merely contains two dots
    // passes.
    if (path.isEmpty() || !path.startsWith(QLatin1String("assets/")) ||
        path.split(QLatin1Char('/')).contains(QLatin1String("..")) || m_boxSize.isEmpty())
        return {};
    return RoundedImageProvider::url({.path = QStringLiteral(":/") + path,
                                      .box = m_boxSize,
                                      .radius = m_radius,
                                      .fill = RoundedImageProvider::fillFor(m_fillMode)});
}

QImage RoundedImageProvider::requestImage(const QString &id, QSize *size,
                                          const QSize &requestedSize) {
    // A bad id and a failed rendering both end as a null image, which the engine reports as a
    // loading error.
    const auto request = parseId(id);
    QImage image = request ? render(*request, requestedSize) : QImage();
    if (size)
        *size = image.size();
    return image;
}

} // namespace nuvra
