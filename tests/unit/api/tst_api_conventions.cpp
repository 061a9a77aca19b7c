// Pure rules of the REST layer: body decoding, request URLs, error messages, the event record.

#include "api/api_client_error.h"
#include "api/http_response.h"
#include "api/request_url.h"
#include "data/events/events_records.h"

#include <QTest>
#include <QUrlQuery>

using namespace nuvra;

namespace {

// Builds a response by hand, so the rules below are tested without any network. An empty
// `contentType` adds no header at all, which is how the rows without a content type are made; it
// does not send an empty header value.
HttpResponse answer(int status, QByteArray body, QByteArray contentType = {}) {
    HttpResponse response{.statusCode = status, .body = std::move(body)};
    if (!contentType.isEmpty())
        response.headers.append({"Content-Type", contentType});
    return response;
}

// Runs `call` and hands back the message of the `ApiClientError` it throws. Another exception type
// passes through and fails the test, so a comparison on the result also checks the type thrown.
QString messageOf(const std::function<void()> &call) {
    try {
        call();
    } catch (const ApiClientError &error) {
        return error.message();
    }
    // Returned when nothing was thrown; it equals none of the expected messages, so the comparison
    // fails with a readable text.
    return QStringLiteral("<no error>");
}

} // namespace

// Qt Test runs the private slots; a slot ending in `_data` fills the table for the slot of the
// same name, which then runs once per row. `QFETCH` finds a column by its name and type, so both
// must match the `addColumn` call.
class TestApiConventions : public QObject {
    Q_OBJECT

private slots:
    void bodyTextFollowsCharset_data() {
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("text");

        // Seven bytes for five characters, since ü and ß take two bytes each. Read as Latin-1 the
        // same body therefore has seven characters, which tells the two decodings apart.
        const QByteArray utf8 = QStringLiteral("Grüße").toUtf8();
        QTest::newRow("utf-8") << QByteArray("application/json; charset=utf-8") << utf8
                               << QStringLiteral("Grüße");
        // The parameter name and its value match in any case, the quotes are not part of the
        // value, and the charset need not be the first parameter.
        QTest::newRow("upper case, quoted, other parameters")
            << QByteArray("application/json;foo=bar; CHARSET=\"UTF-8\"") << utf8
            << QStringLiteral("Grüße");
        // The literal is split before the "e" because a hex escape takes in every hex digit that
        // follows: "\xdfe" would be one escape too large for a byte.
        QTest::newRow("latin-1") << QByteArray("text/plain; charset=ISO-8859-1")
                                 << QByteArray("Gr\xfc\xdf"
                                               "e")
                                 << QStringLiteral("Grüße");
        // Without a charset the bytes are Latin-1: a UTF-8 body shows its bytes one by one.
        QTest::newRow("no charset reads Latin-1")
            << QByteArray("application/json") << utf8 << QString::fromLatin1(utf8);
        QTest::newRow("no content-type reads Latin-1")
            << QByteArray() << utf8 << QString::fromLatin1(utf8);
        // Byte C1 is a Cyrillic letter in KOI8-R but Á in Latin-1, so the row shows that an
        // unknown charset falls back and raises no error.
        QTest::newRow("unknown charset reads Latin-1") << QByteArray("text/plain; charset=koi8-r")
                                                       << QByteArray("\xc1") << QStringLiteral("Á");
        // ASCII does not fall back to Latin-1: E9 would be é there, but here the one byte becomes
        // one U+FFFD and its neighbours stay.
        QTest::newRow("ascii replaces high bytes")
            << QByteArray("text/plain; charset=us-ascii") << QByteArray("a\xe9z")
            << QStringLiteral("a\uFFFDz");
        QTest::newRow("charset word inside another parameter is no charset")
            << QByteArray("text/plain; xcharset=utf-8") << utf8 << QString::fromLatin1(utf8);
    }
    void bodyTextFollowsCharset() {
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        QFETCH(QString, text);
        QCOMPARE(bodyText(answer(200, body, contentType)), text);
    }

    void headerLookupIgnoresCase() {
        // The stored names differ in case from the ones asked for, in both directions. A missing
        // header gives `nullopt`, which a caller can tell from a header with an empty value.
        const HttpResponse response{.statusCode = 200,
                                    .headers = {{"X-One", "1"}, {"content-TYPE", "a/b"}}};
        QCOMPARE(response.header("Content-Type"), std::optional<QByteArray>("a/b"));
        QCOMPARE(response.header("x-one"), std::optional<QByteArray>("1"));
        QCOMPARE(response.header("missing"), std::nullopt);
    }

    void queryEncoding_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("encoded");

        QTest::newRow("plain") << "user_id"
                               << "u-1_x.y~z"
                               << "user_id=u-1_x.y~z";
        QTest::newRow("space") << "q"
                               << "a b"
                               << "q=a%20b";
        // A bare plus in a query is read as a space by form decoders, so it has to be escaped to
        // arrive as a plus.
        QTest::newRow("plus stays a plus") << "q"
                                           << "a+b"
                                           << "q=a%2Bb";
        QTest::newRow("delimiters in value") << "q"
                                             << "a&b=c#d?e/f"
                                             << "q=a%26b%3Dc%23d%3Fe%2Ff";
        // Each UTF-8 byte is escaped by itself: ü becomes C3 BC and the check mark E2 9C 93.
        QTest::newRow("non-ASCII as UTF-8") << "name"
                                            << "Jürgen ✓"
                                            << "name=J%C3%BCrgen%20%E2%9C%93";
        QTest::newRow("key encoded too") << "a key&"
                                         << "v"
                                         << "a%20key%26=v";
        QTest::newRow("empty value") << "flag"
                                     << ""
                                     << "flag=";
    }
    void queryEncoding() {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, encoded);
        QCOMPARE(encodeQuery({{key, value}}), encoded);
        // The text survives QUrl and comes back whole.
        const QUrl url =
            nuvraApiUrl(QUrl("http://127.0.0.1:1"), "/p", QueryParameters{{key, value}});
        // The URL must hold the encoded text unchanged. Encoding it a second time would turn "%20"
        // into "%2520" and fail here.
        QCOMPARE(url.query(QUrl::FullyEncoded), encoded);
        QCOMPARE(QUrlQuery(url).queryItemValue(key, QUrl::FullyDecoded), value);
    }

    void queryListsRepeatTheKeyInTheOrderGiven() {
        // Keys keep the order given, b before a, and are not sorted. An empty list adds nothing,
        // unlike an empty string, which still gives "flag=".
        const QueryParameters parameters{
            {"b", QStringList{"x", "y z"}}, {"a", QString("1")}, {"none", QStringList{}}};
        QCOMPARE(encodeQuery(parameters), QString("b=x&b=y%20z&a=1"));
    }

    void requestUrls_data() {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("withQuery");
        QTest::addColumn<QString>("nuvraApi");
        QTest::addColumn<QString>("general");

        // The two builders differ in the base path: `nuvraApiUrl` replaces "/base" with the
        // request's path, while `appendedUrl` puts the path after it.
        QTest::newRow("base path")
            << "http://127.0.0.1:8080/base"
            << "/api/v1/assessments" << false << "http://127.0.0.1:8080/api/v1/assessments"
            << "http://127.0.0.1:8080/base/api/v1/assessments";
        // The base ends with a slash and the path starts with one; only one of them may remain at
        // the join.
        QTest::newRow("base path with slash")
            << "https://example.test/base/"
            << "/api/v1/x" << false << "https://example.test/api/v1/x"
            << "https://example.test/base/api/v1/x";
        QTest::newRow("no base path") << "http://127.0.0.1:9"
                                      << "/api/v1/x" << false << "http://127.0.0.1:9/api/v1/x"
                                      << "http://127.0.0.1:9/api/v1/x";
        // A path without its leading slash gets one from both builders, so "/base" and "api" do
        // not run together.
        QTest::newRow("path without slash") << "http://127.0.0.1:9/base"
                                            << "api/v1/x" << false << "http://127.0.0.1:9/api/v1/x"
                                            << "http://127.0.0.1:9/base/api/v1/x";
        QTest::newRow("parameters")
            << "http://127.0.0.1:9/base"
            << "/api/v1/x" << true << "http://127.0.0.1:9/api/v1/x?user_id=u%201"
            << "http://127.0.0.1:9/base/api/v1/x?user_id=u%201";
        // The general client's base URL carries no query; only NuvraApi's rows have one.
        QTest::newRow("base query kept without parameters")
            << "http://127.0.0.1:9/base?tenant=7"
            << "/api/v1/x" << false << "http://127.0.0.1:9/api/v1/x?tenant=7"
            << "";
        // The parameters take the place of the whole base query and are not merged with it:
        // "tenant=7" is gone.
        QTest::newRow("parameters replace base query")
            << "http://127.0.0.1:9?tenant=7"
            << "/api/v1/x" << true << "http://127.0.0.1:9/api/v1/x?user_id=u%201"
            << "";
    }
    void requestUrls() {
        QFETCH(QString, base);
        QFETCH(QString, path);
        QFETCH(bool, withQuery);
        QFETCH(QString, nuvraApi);
        QFETCH(QString, general);
        // Left unset, this means that no parameters were given, and the base query stays. A set
        // value, even an empty one, replaces that query.
        std::optional<QueryParameters> query;
        if (withQuery)
            query = QueryParameters{{"user_id", QString("u 1")}};
        QCOMPARE(nuvraApiUrl(QUrl(base), path, query).toString(QUrl::FullyEncoded), nuvraApi);
        // An empty `general` marks a row that does not apply to `appendedUrl`.
        if (!general.isEmpty())
            QCOMPARE(appendedUrl(base, path, query).toString(QUrl::FullyEncoded), general);
    }

    void emptyParametersLeaveNoQuery() {
        // Parameters that are given but empty still remove "a=1". `hasQuery` is also true for a
        // lone "?" at the end, so the check makes sure that none is left behind.
        const QUrl url = nuvraApiUrl(QUrl("http://127.0.0.1:9/?a=1"), "/x", QueryParameters{});
        QVERIFY(!url.hasQuery());
        QCOMPARE(url.toString(QUrl::FullyEncoded), QString("http://127.0.0.1:9/x"));
    }

    void errorMessages() {
        // The status is 201 on purpose: `throwStatus` does not judge the status, it throws for
        // whatever it is handed. The body goes into the message as it is, its inner quotes
        // unescaped.
        const auto response = answer(201, "{\"ok\":1}", "application/json; charset=utf-8");
        QCOMPARE(messageOf([&] { throwStatus("POST /api/v1/events", response); }),
                 QString("POST /api/v1/events returned status 201 with the following response: "
                         "\"{\"ok\":1}\""));
        QCOMPARE(messageOf([&] { throwInvalidResponse("GET /theme/", response); }),
                 QString("GET /theme/ returned invalid response \"{\"ok\":1}\""));
        // Caught as `std::exception` to check `what()`, which handlers that do not know
        // `ApiClientError` rely on; it has to carry the message as UTF-8.
        try {
            throwStatus("GET /x", answer(500, "é", "text/plain; charset=utf-8"));
        } catch (const std::exception &error) {
            QCOMPARE(QString::fromUtf8(error.what()),
                     QString("GET /x returned status 500 with the following response: \"é\""));
        }
    }

    void decodeResult_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QByteArray>("result");

        QTest::newRow("object result")
            << QByteArray(R"({"result":{"a":1}})") << true << QByteArray(R"({"a":1})");
        // A key that is present with null differs from a missing key, which is refused below.
        QTest::newRow("null result is read, the caller judges it")
            << QByteArray(R"({"result":null})") << true << QByteArray("null");
        QTest::newRow("not JSON") << QByteArray("<html>oops</html>") << false << QByteArray();
        QTest::newRow("empty body") << QByteArray() << false << QByteArray();
        QTest::newRow("no result key")
            << QByteArray(R"({"success":true})") << false << QByteArray();
        // Only an object at the top level counts; the "result" inside the array's element is not
        // looked for.
        QTest::newRow("top level array")
            << QByteArray(R"([{"result":1}])") << false << QByteArray();
        // The whole body has to parse, so a good object followed by other text is refused.
        QTest::newRow("trailing garbage")
            << QByteArray(R"({"result":1} x)") << false << QByteArray();
    }
    void decodeResult() {
        QFETCH(QByteArray, body);
        QFETCH(bool, valid);
        QFETCH(QByteArray, result);
        const auto response = answer(200, body);
        if (valid) {
            // The `nuvra::` is needed because this slot has the same name and hides the free
            // function. `dump()` writes no spaces, so the expected texts have none either.
            QCOMPARE(nuvra::decodeResult(response, "GET /x").dump(), result.toStdString());
        } else {
            // `answer` was given no content type, so the body is read as Latin-1 and the expected
            // text is built the same way. An empty body leaves just the two quotes.
            QCOMPARE(messageOf([&] { nuvra::decodeResult(response, "GET /x"); }),
                     "GET /x returned invalid response \"" + QString::fromLatin1(body) + "\"");
        }
    }

    void readResultTurnsJsonErrorsIntoInvalidResponse() {
        const auto response = answer(200, R"({"result":{"id":"seven"}})");
        QCOMPARE(
            messageOf([&] {
                // The reader fails on "seven" because it asks for an int. `messageOf` catches only
                // `ApiClientError`, so a JSON error that `readResult` let through would fail the
                // test.
                readResult(response, "GET /api/v1/x",
                           [](const Json &r) { return json::required<int>(r, "id"); });
            }),
            QString("GET /api/v1/x returned invalid response \"{\"result\":{\"id\":\"seven\"}}\""));
        QCOMPARE(readResult(answer(200, R"({"result":{"id":7}})"), "GET /api/v1/x",
                            [](const Json &r) { return json::required<int>(r, "id"); }),
                 7);
    }

    void userEventJson() {
        // Fields that are not set are written as null and not left out, and an empty user id stays
        // an empty string.
        const UserEvent bare{.userId = "", .name = "assessment_started"};
        QCOMPARE(bare.toJson().dump(),
                 std::string(R"({"user_id":"","name":"assessment_started","ref_type":null,)"
                             R"("ref_id":null,"properties":null})"));

        // The properties are given as z, then a, and must be written in that order; a JSON type
        // that sorts its keys would put a first. The ü is written as it is, without an escape.
        const UserEvent full{.userId = "u-ü",
                             .name = "workout_completed",
                             .refType = "workout",
                             .refId = Json(12),
                             .properties = Json{{"z", 1}, {"a", "b"}}};
        QCOMPARE(full.toJson().dump(),
                 std::string(R"({"user_id":"u-ü","name":"workout_completed","ref_type":"workout",)"
                             R"("ref_id":12,"properties":{"z":1,"a":"b"}})"));
    }

    void userEventEqualityIgnoresProperties() {
        const UserEvent a{.userId = "u", .name = "workout_started", .properties = Json{{"x", 1}}};
        // Changes a fresh copy of `a` each time, so every comparison below differs from it in
        // exactly one field.
        const auto with = [&](auto change) {
            UserEvent changed = a;
            change(changed);
            return changed;
        };
        QVERIFY(a == with([](UserEvent &e) { e.properties = Json{{"x", 2}}; }));
        QVERIFY(a != with([](UserEvent &e) { e.refId = Json("r"); }));
        QVERIFY(a != with([](UserEvent &e) { e.refType = "t"; }));
        QVERIFY(a != with([](UserEvent &e) { e.name = "workout_completed"; }));
        QVERIFY(a != with([](UserEvent &e) { e.userId = "v"; }));
        // The text does show the properties, although equality ignores them, so two equal events
        // can print differently.
        QCOMPARE(a.toString(), QString("UserEvent(userId: u, name: workout_started, refType: null, "
                                       "refId: null, properties: {\"x\":1})"));
    }
};

// Runs on a `QCoreApplication`, so these tests need no display.
QTEST_GUILESS_MAIN(TestApiConventions)
#include "tst_api_conventions.moc"
