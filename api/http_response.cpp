/*
 * Turns the raw bytes of an answer into text or JSON, guided by its content-type header.
 * decodeJsonBody relies on bodyText, which takes the charset name from charsetOf and picks a
 * decoder through charsetByName. A missing header, a missing charset and an unknown one all end in
 * Latin-1, so bodyText has no failure to report; a JsonError comes from decodeJsonBody.
 */
#include "api/http_response.h"

#include <algorithm>

namespace nuvra {

namespace {

enum class Charset { Utf8, Latin1, Ascii };

// Expects a trimmed, lower-case name, as charsetOf returns it. The comparison is exact, so "UTF-8"
// would fall through to Latin-1.
Charset charsetByName(const QByteArray &name) {
    static constexpr const char *utf8[] = {"utf-8", "utf8"};
    static constexpr const char *ascii[] = {"us-ascii", "ascii", "iso646-us", "ansi_x3.4-1968",
                                            "us"};
    const auto named = [&](const auto &names) {
        return std::any_of(std::begin(names), std::end(names),
                           [&](const char *candidate) { return name == candidate; });
    };
    if (named(utf8))
        return Charset::Utf8;
    if (named(ascii))
        return Charset::Ascii;
    // "iso-8859-1", "latin1" and its other names, no name at all, or a charset we do not decode.
    return Charset::Latin1;
}

QString fromAscii(const QByteArray &bytes) {
    QString text;
    text.reserve(bytes.size());
    for (const char byte : bytes) {
        // Where char is signed, byte 0xE9 is negative and would pass the test below; as unsigned
        // it is 233 and becomes U+FFFD.
        const auto value = static_cast<unsigned char>(byte);
        text.append(value < 0x80 ? QChar(value) : QChar(QChar::ReplacementCharacter));
    }
    return text;
}

} // namespace

std::optional<QByteArray> HttpResponse::header(QByteArrayView name) const {
    for (const auto &[key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return std::nullopt;
}

QByteArray charsetOf(QByteArrayView contentType) {
    const QList<QByteArray> parts = contentType.toByteArray().split(';');
    // The first part is the media type itself; parameters follow.
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QByteArray parameter = parts[i].trimmed();
        const qsizetype equals = parameter.indexOf('=');
        if (equals < 0 || parameter.left(equals).trimmed().toLower() != "charset")
            continue;
        QByteArray value = parameter.mid(equals + 1).trimmed();
        // Given `text/html; Charset="UTF-8"`, this strips the quotes and the result is utf-8. The
        // size check keeps a lone quote, which both starts and ends the value, from counting as a
        // pair.
        if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
            value = value.mid(1, value.size() - 2);
        return value.trimmed().toLower();
    }
    return {};
}

QString bodyText(const HttpResponse &response) {
    const QByteArray charset = charsetOf(response.header("content-type").value_or(QByteArray()));
    switch (charsetByName(charset)) {
    case Charset::Utf8:
        return QString::fromUtf8(response.body);
    case Charset::Ascii:
        return fromAscii(response.body);
    case Charset::Latin1:
        break;
    }
    return QString::fromLatin1(response.body);
}

Json decodeJsonBody(const HttpResponse &response) {
    // A refused answer has an empty body, so without this test the parser would complain about
    // empty text and hide the real reason.
    if (response.bodyTooLarge)
        throw JsonError("the answer is larger than the client accepts");
    // The parser gets UTF-8 whatever the answer's charset was: a Latin-1 0xE9 arrives as the two
    // bytes C3 A9.
    return json::parse(bodyText(response).toStdString());
}

} // namespace nuvra
