/*
 * Builds request URLs in two ways that share one query encoder. nuvraApiUrl swaps the path of a
 * parsed URL, while appendedUrl joins texts and parses afterwards: with a base path of /v1 and the
 * path items, the first gives /items and the second /v1/items. Both finish in applyQuery.
 */
#include "api/request_url.h"

namespace nuvra {

namespace {

void appendPair(QByteArray &query, const QString &key, const QString &value) {
    if (!query.isEmpty())
        query.append('&');
    query.append(QUrl::toPercentEncoding(key));
    query.append('=');
    query.append(QUrl::toPercentEncoding(value));
}

void applyQuery(QUrl &url, const std::optional<QueryParameters> &queryParameters) {
    if (!queryParameters)
        return;
    // The text is already percent-encoded, so StrictMode below has QUrl take it as it stands. It
    // is also empty when every key has an empty list.
    const QString query = encodeQuery(*queryParameters);
    // A null text removes the query entirely rather than leaving a bare "?".
    url.setQuery(query.isEmpty() ? QString() : query, QUrl::StrictMode);
}

} // namespace

QString encodeQuery(const QueryParameters &parameters) {
    QByteArray query;
    // a=[1,2], b=[] and c="x y" give a=1&a=2&c=x%20y; the separator depends on what is already
    // written, so the skipped b leaves no stray "&".
    for (const auto &[key, value] : parameters) {
        if (const auto *text = std::get_if<QString>(&value)) {
            appendPair(query, key, *text);
        } else {
            for (const QString &element : std::get<QStringList>(value))
                appendPair(query, key, element);
        }
    }
    // Percent-encoding leaves only ASCII, so Latin-1 loses nothing.
    return QString::fromLatin1(query);
}

QUrl nuvraApiUrl(const QUrl &baseUrl, const QString &path,
                 const std::optional<QueryParameters> &queryParameters) {
    QUrl url = baseUrl;
    // A path under an authority must be absolute, or QUrl turns the whole URL invalid.
    url.setPath(path.startsWith(u'/') ? path : u'/' + path);
    url.setFragment(QString());
    applyQuery(url, queryParameters);
    return url;
}

QUrl appendedUrl(const QString &baseUrl, const QString &path,
                 const std::optional<QueryParameters> &queryParameters) {
    QString text = baseUrl;
    if (!path.isEmpty()) {
        const bool baseSlash = text.endsWith(u'/');
        const bool pathSlash = path.startsWith(u'/');
        // "/v1/" with "/items" loses one slash and "/v1" with "items" gains one. An empty path
        // never gets here, so the base keeps its ending.
        if (baseSlash && pathSlash)
            text.chop(1);
        else if (!baseSlash && !pathSlash)
            text.append(u'/');
        text.append(path);
    }
    // Parsing comes after the join, so a "?" inside the path starts a query, which stays unless
    // parameters replace it.
    QUrl url(text);
    applyQuery(url, queryParameters);
    return url;
}

} // namespace nuvra
