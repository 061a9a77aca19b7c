#pragma once

// How the two REST clients turn a base URL, a path and query parameters into a request URL.

#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>
#include <utility>
#include <variant>
#include <vector>

namespace nuvra {

// One query value: a text, or a list of texts sent as the key repeated once per element.
using QueryValue = std::variant<QString, QStringList>;
// Sent in the order given: some endpoints read their parameters in order.
using QueryParameters = std::vector<std::pair<QString, QueryValue>>;

// "key=value&key=value" with keys and values UTF-8 and percent-encoded except for the unreserved
// characters (letters, digits, "-", ".", "_", "~"); a space is "%20", so "+", "&" and "=" inside a
// value reach the server as themselves. A key whose list is empty is left out.
QString encodeQuery(const QueryParameters &parameters);

// URL of a NuvraApi request: the base URL with its path replaced by `path`. With parameters the
// query is replaced by them (an empty map leaves no query); without, the base URL's query stays.
QUrl nuvraApiUrl(const QUrl &baseUrl, const QString &path,
                 const std::optional<QueryParameters> &queryParameters);

// URL of a general-client request: `path` appended to the base URL text, so a path inside the
// base URL is kept; exactly one "/" joins the two. Parameters, if any, replace the query.
QUrl appendedUrl(const QString &baseUrl, const QString &path,
                 const std::optional<QueryParameters> &queryParameters);

} // namespace nuvra
