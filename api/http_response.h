#pragma once

// The raw answer of one HTTP request, as both REST clients hand it to their callers.

#include "core/json_read.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>

namespace nuvra {

struct HttpResponse {
    int statusCode = 0;
    // In the order received; names as the server spelled them.
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    // The answer was longer than the request's limit: it was refused as it arrived, and `body`
    // is empty. Every decoder below treats it as unreadable.
    bool bodyTooLarge = false;

    // The first header of that name, compared case-insensitively.
    std::optional<QByteArray> header(QByteArrayView name) const;

    bool operator==(const HttpResponse &) const = default;
};

// The charset parameter of a content-type value ("application/json; charset=utf-8" gives
// "utf-8"), lower-cased and unquoted; empty when none is named.
QByteArray charsetOf(QByteArrayView contentType);

// The body as text, decoded with the charset that the content-type header names: UTF-8,
// ISO-8859-1 (Latin-1) or US-ASCII under their usual names. With no charset, or one of any other
// name, the body is read as Latin-1, which keeps every byte; ASCII bytes above 0x7F become U+FFFD.
QString bodyText(const HttpResponse &response);

// The body text as JSON, parsed with the nesting limit of json::parse: the one way both clients'
// callers read an answer. Throws JsonError for a body that is not such JSON, and for an answer
// that was refused for its size.
Json decodeJsonBody(const HttpResponse &response);

} // namespace nuvra
