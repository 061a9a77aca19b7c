#pragma once

// The demo backend's media: videos and pictures under "/media/", as media players fetch them.
// They are served without the API key (players send none of the module's headers) and with
// byte ranges (players ask for them).

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>

namespace nuvra::demo {

struct MediaReply {
    int status = 200;
    QByteArray body;
    // Content-Type, Accept-Ranges and, for a range, Content-Range (not Content-Length).
    QList<QPair<QByteArray, QByteArray>> headers;
};

// The part of `bytes` that a "Range" header value asks for: 206 with Content-Range for one
// satisfiable range, 416 for one that is not, the whole file (200) without a range or with one
// this server does not take (several ranges, another unit, malformed).
MediaReply rangeReply(const QByteArray &bytes, const QByteArray &contentType,
                      const std::optional<QByteArray> &range);

// "videos/squat.mp4" (a path below "/media/") to the file's bytes, or none. Only names made of
// letters, digits, '-', '_' and one dot in one known folder are looked up.
std::optional<QByteArray> mediaFile(const QString &path);

// "video/mp4", "image/png", ... from the file name.
QByteArray mediaContentType(const QString &path);

} // namespace nuvra::demo
