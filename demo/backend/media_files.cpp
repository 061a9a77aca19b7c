/*
 * Finds embedded media by path, names their type from the extension and cuts out the byte range a
 * player asks for.
 */
#include "demo/backend/media_files.h"

#include <QFile>
#include <QRegularExpression>

namespace nuvra::demo {

// For 1000 bytes, "bytes=0-99" gives 0 to 99, "bytes=900-" and "bytes=900-5000" both give 900 to
// 999, and "bytes=-200" gives 800 to 999.
MediaReply rangeReply(const QByteArray &bytes, const QByteArray &contentType,
                      const std::optional<QByteArray> &range) {
    MediaReply reply;
    reply.headers = {{"Content-Type", contentType}, {"Accept-Ranges", "bytes"}};
    const qint64 size = bytes.size();
    static const QRegularExpression single(QStringLiteral(R"(^bytes=(\d*)-(\d*)$)"));
    const auto match =
        range ? single.match(QString::fromLatin1(range->trimmed())) : QRegularExpressionMatch();
    // "bytes=-" fits the pattern but names neither end, so it is treated like no range at all.
    if (!match.hasMatch() || (match.captured(1).isEmpty() && match.captured(2).isEmpty())) {
        reply.body = bytes;
        return reply;
    }
    bool ok = true;
    qint64 first = 0;
    qint64 last = size - 1;
    if (match.captured(1).isEmpty()) { // the last N bytes
        const qint64 suffix = match.captured(2).toLongLong(&ok);
        // A suffix longer than the file is cut to the whole file, while "bytes=-0" asks for
        // nothing and ends in 416.
        first = std::max<qint64>(0, size - suffix);
        ok = ok && suffix > 0;
    } else {
        first = match.captured(1).toLongLong(&ok);
        if (ok && !match.captured(2).isEmpty())
            last = std::min(last, match.captured(2).toLongLong(&ok));
        // An empty file has last = -1, so a range that starts at 0 fails here and gets 416.
        // Numbers too large for 64 bits fail through ok.
        ok = ok && last >= first;
    }
    if (!ok || first >= size) {
        reply.status = 416;
        reply.headers.append({"Content-Range", "bytes */" + QByteArray::number(size)});
        return reply;
    }
    reply.status = 206;
    reply.body = bytes.mid(first, last - first + 1);
    reply.headers.append({"Content-Range", "bytes " + QByteArray::number(first) + '-' +
                                               QByteArray::number(last) + '/' +
                                               QByteArray::number(size)});
    return reply;
}

std::optional<QByteArray> mediaFile(const QString &path) {
    static const QRegularExpression safe(
        QStringLiteral(R"(^(videos|images|audio)/[A-Za-z0-9_-]+\.[A-Za-z0-9]+$)"));
    // A deeper folder or a ".." does not fit the pattern and gives nullopt, which answerMedia()
    // turns into a 404.
    if (!safe.match(path).hasMatch())
        return std::nullopt;
    QFile file(QStringLiteral(":/nuvra/demo/media/") + path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

// The comparison is case-sensitive, so "clip.MP4" gets the general type at the end.
QByteArray mediaContentType(const QString &path) {
    if (path.endsWith(QLatin1String(".mp4")))
        return "video/mp4";
    if (path.endsWith(QLatin1String(".webm")))
        return "video/webm";
    if (path.endsWith(QLatin1String(".png")))
        return "image/png";
    if (path.endsWith(QLatin1String(".jpg")) || path.endsWith(QLatin1String(".jpeg")))
        return "image/jpeg";
    if (path.endsWith(QLatin1String(".mp3")))
        return "audio/mpeg";
    return "application/octet-stream";
}

} // namespace nuvra::demo
