// The demo backend's videos and pictures over real TCP: no key needed, types and lengths right,
// byte ranges as media players ask for them, nothing outside the media folders.

#include "demo/backend/demo_backend.h"
#include "demo/backend/media_files.h"

#include <nlohmann/json.hpp>

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

using namespace nuvra::demo;

namespace {

// A reply copied out of Qt, so it outlives the reply object. Status 0 means that no HTTP answer
// came in time.
struct Answer {
    int status = 0;
    QByteArray body;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    // Keys are stored in lower case, so look them up that way.
    QMap<QByteArray, QByteArray> headers;
};

// Sends one request without a key and blocks until it finishes or five seconds pass. An empty
// range sends no Range header.
Answer fetch(QNetworkAccessManager &network, const QUrl &url, const QByteArray &range = {},
             const QByteArray &verb = "GET") {
    QNetworkRequest request(url);
    if (!range.isEmpty())
        request.setRawHeader("Range", range);
    QNetworkReply *reply = network.sendCustomRequest(request, verb);
    // The reply finishes from the event loop, which first runs inside wait(), so the spy is
    // connected in time.
    QSignalSpy finished(reply, &QNetworkReply::finished);
    // A timeout returns status 0, which matches no expected status. The network manager still owns
    // the reply and deletes it with itself.
    if (!finished.wait(5000))
        return {};
    Answer answer{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                  reply->readAll(),
                  reply->error(),
                  {}};
    for (const auto &[name, value] : reply->rawHeaderPairs())
        answer.headers[name.toLower()] = value;
    reply->deleteLater();
    return answer;
}

// Walks the whole JSON tree and gathers strings that contain "/media/", under whatever key they
// stand. The set keeps a URL used by several exercises just once.
void collectMediaUrls(const nlohmann::ordered_json &json, QSet<QString> &urls) {
    if (json.is_string()) {
        const QString text = QString::fromStdString(json.get<std::string>());
        if (text.contains(QLatin1String("/media/")))
            urls.insert(text);
    }
    // Structured means array or object; iterating an object visits its values, not its keys.
    if (json.is_structured())
        for (const auto &value : json)
            collectMediaUrls(value, urls);
}

} // namespace

// Each test, and each data row, creates its own backend and then its own network manager, so the
// count of served bytes starts anew and the manager is destroyed before the backend it talks to.
class TestDemoMedia : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void rangesAndTypes_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("range");
        QTest::addColumn<int>("status");
        QTest::addColumn<qint64>("first"); // first byte of the body, or -1 for none
        QTest::addColumn<qint64>("length");
        QTest::addColumn<QByteArray>("type");

        // The expected lengths are worked out from the real file, so replacing the video does not
        // break the rows.
        const qint64 size = mediaFile("videos/squat.mp4")->size();
        QTest::newRow("whole video")
            << "videos/squat.mp4" << QByteArray() << 200 << 0ll << size << QByteArray("video/mp4");
        // Both ends of a byte range are inclusive: 0-99 is 100 bytes.
        QTest::newRow("first bytes") << "videos/squat.mp4" << QByteArray("bytes=0-99") << 206 << 0ll
                                     << 100ll << QByteArray("video/mp4");
        QTest::newRow("from an offset") << "videos/squat.mp4" << QByteArray("bytes=1000-") << 206
                                        << 1000ll << size - 1000 << QByteArray("video/mp4");
        // Without a start, the number counts from the end: the last 50 bytes, beginning at size -
        // 50.
        QTest::newRow("last bytes") << "videos/squat.mp4" << QByteArray("bytes=-50") << 206
                                    << size - 50 << 50ll << QByteArray("video/mp4");
        // An end beyond the file is cut to the last byte, which leaves size - 10 bytes from offset
        // 10. The file must stay shorter than the end given here.
        QTest::newRow("end past the file") << "videos/squat.mp4" << QByteArray("bytes=10-99999999")
                                           << 206 << 10ll << size - 10 << QByteArray("video/mp4");
        // The last valid offset is size - 1, so a start at size is already one too far and yields
        // 416 with an empty body.
        QTest::newRow("start past the file")
            << "videos/squat.mp4" << QByteArray("bytes=" + QByteArray::number(size) + "-") << 416
            << -1ll << 0ll << QByteArray("video/mp4");
        QTest::newRow("backwards") << "videos/squat.mp4" << QByteArray("bytes=50-10") << 416 << -1ll
                                   << 0ll << QByteArray("video/mp4");
        // A list of ranges is answered with the whole file and 200, not with a multipart answer.
        QTest::newRow("several ranges: whole file")
            << "videos/squat.mp4" << QByteArray("bytes=0-9,20-29") << 200 << 0ll << size
            << QByteArray("video/mp4");
        QTest::newRow("picture") << "images/level-1.png" << QByteArray() << 200 << 0ll
                                 << mediaFile("images/level-1.png")->size()
                                 << QByteArray("image/png");
    }
    void rangesAndTypes() {
        QFETCH(QString, path);
        QFETCH(QByteArray, range);
        QFETCH(int, status);
        QFETCH(qint64, first);
        QFETCH(qint64, length);
        QFETCH(QByteArray, type);
        DemoBackend backend;
        QVERIFY(backend.listen());
        QNetworkAccessManager network;
        const QByteArray file = *mediaFile(path);

        // No key: media players send none.
        const Answer answer = fetch(network, QUrl(backend.mediaUrl(path)), range);
        QCOMPARE(answer.status, status);
        QCOMPARE(answer.headers.value("content-type"), type);
        QCOMPARE(answer.headers.value("accept-ranges"), QByteArray("bytes"));
        // Counts the bytes of this answer, not of the file: 100 for bytes=0-99 and 0 for a 416.
        QCOMPARE(answer.headers.value("content-length"), QByteArray::number(length));
        QCOMPARE(answer.body.size(), length);
        // Rows with first = -1 have no body to compare.
        if (first >= 0)
            QCOMPARE(answer.body, file.mid(first, length));
        const QByteArray size = QByteArray::number(file.size());
        // The end is inclusive, hence the - 1: first 0 and length 100 give "bytes 0-99/" followed
        // by the full size.
        if (status == 206)
            QCOMPARE(answer.headers.value("content-range"),
                     "bytes " + QByteArray::number(first) + "-" +
                         QByteArray::number(first + length - 1) + "/" + size);
        // A refused range has no start or end to report, so a star stands in their place and the
        // size tells the client what it may ask for.
        if (status == 416)
            QCOMPARE(answer.headers.value("content-range"), "bytes */" + size);
        // The counter must grow by the bytes sent, not by the file size, so a refused range adds
        // nothing.
        QCOMPARE(backend.mediaBytesServed(path), length);
    }

    void onlyMediaFilesAreServed_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::newRow("unknown file") << "/media/videos/nothing.mp4" << 404;
        // The client resolves the dots: the request leaves "/media/" and needs the key.
        QTest::newRow("dot segments")
            << "/media/videos/%2e%2e/%2e%2e/content/sdk_configuration.json" << 401;
        // The client does not treat %2f as a separator, so the request stays under "/media/".
        // Decoded, the name would lead to a real picture, and 404 shows that it is not served that
        // way.
        QTest::newRow("encoded slash") << "/media/videos%2f..%2fimages%2flevel-1.png" << 404;
        QTest::newRow("unknown folder") << "/media/content/sdk_configuration.json" << 404;
        QTest::newRow("no file") << "/media/videos/" << 404;
    }
    void onlyMediaFilesAreServed() {
        QFETCH(QString, path);
        QFETCH(int, status);
        DemoBackend backend;
        QVERIFY(backend.listen());
        QNetworkAccessManager network;
        // No key is sent, so 401 means the request left the open media area and 404 means it
        // stayed inside but found no file.
        const Answer answer = fetch(network, QUrl(backend.baseUrl() + path));
        QCOMPARE(answer.status, status);
        // Without a path this is the total for all files; the bodies of error answers must not
        // count.
        QCOMPARE(backend.mediaBytesServed(), 0);
    }

    void postIsNotServed() {
        DemoBackend backend;
        QVERIFY(backend.listen());
        QNetworkAccessManager network;
        // The empty range is there just to reach the verb argument. The video exists, so the 404
        // comes from the method.
        QCOMPARE(fetch(network, QUrl(backend.mediaUrl("videos/squat.mp4")), {}, "POST").status,
                 404);
    }

    // Every media URL that the exercise answers carry (videos, pictures, spoken name and tips)
    // is a file the backend serves.
    void everyExerciseMediaUrlIsServed() {
        DemoBackend backend;
        QVERIFY(backend.listen());
        QNetworkAccessManager network;
        QStringList answers = {"/api/v1/body_segments/body_segment_exercises?user_id=demo"};
        // The template ids come from the backend's own content, so a new template is covered
        // without changing this test.
        const auto workouts = backend.content("workouts");
        for (const auto &t : workouts.at("templates"))
            answers << QStringLiteral("/api/v1/workout_templates/%1/generate_workout")
                           .arg(t.at("id").get<int>());
        QSet<QString> urls;
        for (const QString &path : answers) {
            QNetworkRequest request(QUrl(backend.baseUrl() + path));
            // Unlike the media files, these API answers need the key.
            request.setRawHeader("Authorization", "Apikey " + backend.apiKey().toUtf8());
            QNetworkReply *reply = network.get(request);
            QSignalSpy finished(reply, &QNetworkReply::finished);
            QVERIFY(finished.wait(5000));
            const auto body = nlohmann::ordered_json::parse(reply->readAll().toStdString());
            reply->deleteLater();
            collectMediaUrls(body, urls);
        }
        // Guards against an empty pass: if the answers carried no media URLs, the loop below would
        // find nothing missing.
        QVERIFY(urls.size() > 10);
        QStringList missing;
        // Collects the failures instead of stopping at the first, so the message lists all missing
        // files at once.
        for (const QString &url : urls)
            if (fetch(network, QUrl(url)).status != 200)
                missing << url;
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(", ")));
    }

    // Every generated video is H.264 in MP4: it starts with an "ftyp" box.
    void everyVideoIsAnMp4() {
        for (const char *name : {"squat", "reach-range", "plank", "single-leg-balance"}) {
            const auto bytes = mediaFile(QStringLiteral("videos/%1.mp4").arg(name));
            // An MP4 box starts with a four-byte size followed by its four-byte type, so the type
            // is at offset 4. Testing bytes first keeps a missing file from being dereferenced.
            QVERIFY2(bytes && bytes->mid(4, 4) == "ftyp", name);
        }
    }
};

// No GUI application is needed, since the videos are fetched and compared as bytes and never
// played.
QTEST_GUILESS_MAIN(TestDemoMedia)
#include "tst_demo_media.moc"
