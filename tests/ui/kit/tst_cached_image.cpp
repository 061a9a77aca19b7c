// The image cache and CachedImage against a real HTTP server on 127.0.0.1.

#include "kit_screen.h"
#include "platform/disk_file_cache.h"
#include "ui/cached_image_source.h"
#include "ui/image_cache.h"
#include "ui/rounded_image_provider.h"

#include <QBuffer>
#include <QHttpServer>
#include <QHttpServerResponder>
#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

// Tests the image cache, the source object over it, the rounded drawing and the QML item with a
// local HTTP server that counts requests per path, so a cached answer can be told from a fresh
// download. A cache test makes a server, a temporary directory and a cache over that directory,
// asks for a URL and waits for a signal or a status. The server shares the test's thread, so it
// answers while a wait runs the event loop. Servers and directories are declared before the caches
// that use them and so outlive them. The page test goes through KitHarness instead, which is given
// such a directory.
Q_IMPORT_QML_PLUGIN(Nuvra_UiPlugin)

using namespace nuvra;
using namespace nuvra::testing;

namespace {

// The same pixels give the same bytes on each call, so a stored file can be compared with a fresh
// result. Red runs from 60 to 60 + 39 * 4 = 216, green stays 100 and blue falls from 200 to 200 -
// 29 * 4 = 84. No pixel comes near white, which the page test needs to tell the picture from the
// page.
QByteArray pngBytes() {
    QImage image(40, 30, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(60 + x * 4, 100, 200 - y * 4));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A buffer has no file name whose suffix could tell the format, so the format is named here.
    image.save(&buffer, "PNG");
    return bytes;
}

// Serves "/ok.png" as a picture, "/garbage.png" as bytes that are not one, "/error.png" with
// status 500 and everything else with 404; counts the requests per path.
class PictureServer {
public:
    // No route is registered, so each request ends in the missing handler and is counted in one
    // place.
    PictureServer() {
        m_server.setMissingHandler(
            [this](const QHttpServerRequest &request, QHttpServerResponder &&responder) {
                // "/garbage.png" goes out as image/png without an error status, so its bytes alone
                // give it away.
                const QString path = request.url().path();
                // Counted before an answer is chosen, so failed requests count too. A path seen
                // for the first time starts at 0.
                ++hits[path];
                if (path == "/ok.png" || path == "/other.png")
                    responder.write(pngBytes(), "image/png");
                else if (path == "/garbage.png")
                    responder.write(QByteArray("<html>not a picture</html>"), "image/png");
                else if (path == "/error.png")
                    responder.write(QByteArray("oops"), "text/plain",
                                    QHttpServerResponder::StatusCode::InternalServerError);
                else
                    responder.write(QByteArray("missing"), "text/plain",
                                    QHttpServerResponder::StatusCode::NotFound);
            });
        // Port 0 asks the system for a free port and listen() returns the one it got, so parallel
        // runs do not collide.
        m_port = m_server.listen(QHostAddress::LocalHost, 0);
    }
    // `path` needs its leading slash, as it is put straight behind the port.
    QUrl url(const QString &path) const {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(path));
    }
    // The sum over all paths also shows requests for a path that a test did not expect.
    int total() const {
        int n = 0;
        for (int v : hits)
            n += v;
        return n;
    }

    // Read it with value(), which gives 0 for a path never asked and inserts nothing.
    QHash<QString, int> hits;

private:
    QHttpServer m_server;
    quint16 m_port = 0;
};

// Each call makes a new cache object over the same directory, so a second call stands for the next
// run of the program. `dir` deletes its files when it goes, so it must outlive the cache.
std::shared_ptr<DiskFileCache> filesIn(const QTemporaryDir &dir) {
    return std::make_shared<DiskFileCache>(DiskFileCacheOptions{.directory = dir.path()});
}

} // namespace

class TestCachedImage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Moves the standard locations to test directories, so a run leaves the user's own data alone.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // Follows one picture through a shared download, the stored file, a cached answer and a second
    // cache on the same directory.
    void downloadsOnceAndKeepsIt() {
        PictureServer server;
        QTemporaryDir dir;
        auto files = filesIn(dir);
        // The cache takes a function that supplies the files; the lambda's copy of the pointer
        // keeps them alive.
        ImageCache cache([files] { return files; });
        QSignalSpy ready(&cache, &ImageCache::ready);

        const QUrl url = server.url("/ok.png");
        QCOMPARE(cache.request(url), ImageCache::Result::Loading);
        QCOMPARE(cache.request(url), ImageCache::Result::Loading); // shares the download
        // The event loop runs here for the first time, so both requests above were made before any
        // answer could arrive. One signal and, at the end, one hit show that they shared it.
        QTRY_COMPARE(ready.count(), 1);
        QCOMPARE(ready.at(0).at(0).toUrl(), url);
        const QString path = ready.at(0).at(1).toString();
        // The file's place follows from the URL's text alone, so the test can work it out without
        // the signal.
        QCOMPARE(path, files->pathFor(url.toString()));
        QVERIFY(path.startsWith(dir.path()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The file holds the bytes as served, not a re-encoded picture.
        QCOMPARE(file.readAll(), pngBytes());

        QCOMPARE(cache.request(url), ImageCache::Result::Cached);
        // The next run finds the file on the device, once the index that names it is written
        // (off the UI thread, a moment after the download).
        QTRY_VERIFY([&] {
            QFile index(dir.filePath("index.json"));
            return index.open(QIODevice::ReadOnly) && index.readAll().contains("/ok.png");
        }());
        auto laterFiles = filesIn(dir);
        ImageCache later([laterFiles] { return laterFiles; });
        QSignalSpy laterReady(&later, &ImageCache::ready);
        // The result is not checked here; what counts is that `ready` names the file of the first
        // run.
        later.request(url);
        QTRY_COMPARE(laterReady.count(), 1);
        QCOMPARE(laterReady.at(0).at(1).toString(), path);
        // Gives a stray request or a second signal time to appear before the counts below rule
        // them out.
        QTest::qWait(20);
        QCOMPARE(server.hits.value("/ok.png"), 1);
        QCOMPARE(ready.count(), 1);
    }

    // Two rows fail by status and one by content, and all must end the same way.
    void failuresStoreNothing_data() {
        QTest::addColumn<QString>("path");
        QTest::newRow("not found") << "/nothing.png";
        QTest::newRow("server error") << "/error.png";
        QTest::newRow("not a picture") << "/garbage.png";
    }
    void failuresStoreNothing() {
        QFETCH(QString, path);
        PictureServer server;
        QTemporaryDir dir;
        auto files = filesIn(dir);
        ImageCache cache([files] { return files; });
        QSignalSpy failed(&cache, &ImageCache::failed);
        QSignalSpy ready(&cache, &ImageCache::ready);

        const QUrl url = server.url(path);
        QCOMPARE(cache.request(url), ImageCache::Result::Loading);
        // The request itself reports Loading; the failure comes later as a signal.
        QTRY_COMPARE(failed.count(), 1);
        QCOMPARE(ready.count(), 0);
        QVERIFY(cache.lookup(url).isEmpty());
        // Asking again tries again.
        QCOMPARE(cache.request(url), ImageCache::Result::Loading);
        // A second signal and a second hit show that a failure is not remembered.
        QTRY_COMPARE(failed.count(), 2);
        QCOMPARE(server.hits.value(path), 2);
    }

    void onlyHttpIsFetched_data() {
        QTest::addColumn<QString>("url");
        QTest::newRow("file") << "file:///etc/hostname";
        QTest::newRow("resource") << "qrc:/assets/nuvra_logo_small.png";
        QTest::newRow("no scheme") << "ok.png";
        QTest::newRow("ftp") << "ftp://127.0.0.1/ok.png";
    }
    void onlyHttpIsFetched() {
        QFETCH(QString, url);
        QTemporaryDir dir;
        // Counts how often the cache asks for its files. It must stay 0, so a refused scheme is
        // turned down before the disk is involved, and the caller learns it from the return value
        // instead of a signal.
        int cacheAsked = 0;
        ImageCache cache([&]() -> std::shared_ptr<FileCache> {
            ++cacheAsked;
            return filesIn(dir);
        });
        QCOMPARE(cache.request(QUrl(url)), ImageCache::Result::Failed);
        QCOMPARE(cacheAsked, 0);
    }

    void sourceStates() {
        PictureServer server;
        QTemporaryDir dir;
        auto files = filesIn(dir);
        ImageCache cache([files] { return files; });

        CachedImageSource empty;
        empty.setCache(&cache);
        // Blanks alone count as no URL, giving Empty and not Error.
        empty.setUrl("   ");
        QCOMPARE(empty.status(), CachedImageSource::Empty);

        CachedImageSource source;
        source.setCache(&cache);
        source.setUrl(server.url("/ok.png").toString());
        QCOMPARE(source.status(), CachedImageSource::Loading);
        QTRY_COMPARE(source.status(), CachedImageSource::Ready);
        QCOMPARE(source.source(),
                 QUrl::fromLocalFile(files->pathFor(server.url("/ok.png").toString())));

        // A URL changed while loading: the earlier answer does not count.
        source.setUrl(server.url("/missing.png").toString());
        // Replaces the URL before the event loop has run. The first URL answers 404, so if its
        // answer counted the status would turn to Error.
        source.setUrl(server.url("/other.png").toString());
        QTRY_COMPARE(source.status(), CachedImageSource::Ready);
        // The 404 may arrive after the picture, so the status is checked again after a pause.
        QTest::qWait(50);
        QCOMPARE(source.status(), CachedImageSource::Ready);
        QCOMPARE(source.source(),
                 QUrl::fromLocalFile(files->pathFor(server.url("/other.png").toString())));

        // A kept file that no longer decodes is dropped.
        source.decodeFailed();
        QCOMPARE(source.status(), CachedImageSource::Error);
        // decodeFailed() also takes the entry out of the cache, so the next request would not be
        // given the broken file again.
        QVERIFY(cache.lookup(server.url("/other.png")).isEmpty());
        // One request each for ok, missing and other: the replaced URL was still fetched, and the
        // blank one asked nothing.
        QCOMPARE(server.total(), 3);
    }

    // The rounded drawing's address round-trips; anything else names no drawing.
    void roundedIds_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("valid");
        const QString made = RoundedImageProvider::url({.path = "/cache/a b/ü.png",
                                                        .box = {82, 82.5},
                                                        .radius = 10,
                                                        .fill = RoundedImageProvider::Fill::Fit})
                                 .toString()
                                 .mid(QString("image://nuvrarounded/").size());
        QTest::newRow("made by url()") << made << true;
        // The other rows are written by hand as radius, box, fill and encoded path, each breaking
        // one part.
        QTest::newRow("no path") << "10/82x82/fit/" << false;
        QTest::newRow("path not encoded") << "10/82x82/fit//etc/passwd" << false;
        QTest::newRow("unknown fill") << "10/82x82/tile/L2E" << false;
        QTest::newRow("negative radius") << "-1/82x82/fit/L2E" << false;
        QTest::newRow("empty box") << "10/0x82/fit/L2E" << false;
        QTest::newRow("huge box") << "10/100000x82/fit/L2E" << false;
        QTest::newRow("not a number") << "nan/82x82/fit/L2E" << false;
    }
    void roundedIds() {
        QFETCH(QString, id);
        QFETCH(bool, valid);
        const auto request = RoundedImageProvider::parseId(id);
        QCOMPARE(request.has_value(), valid);
        // A rejected id has no request to look into, so the fields are compared for valid rows
        // alone.
        if (valid)
            QCOMPARE(*request,
                     (RoundedImageProvider::Request{.path = "/cache/a b/ü.png",
                                                    .box = {82, 82.5},
                                                    .radius = 10,
                                                    .fill = RoundedImageProvider::Fill::Fit}));
    }

    // A downloaded picture too large on a side is not decoded; one that is drawn comes at the
    // box's size in the requested pixels.
    void roundedDrawingIsBounded() {
        QTemporaryDir dir;
        const auto write = [&](const QString &name, QSize size) {
            QImage image(size, QImage::Format_RGB32);
            image.fill(Qt::blue);
            const QString path = dir.filePath(name);
            QVERIFY(image.save(path, "PNG"));
        };
        // One pixel over the limit on one side and 1 on the other: the limit holds per side, so
        // even a picture with a small area is refused.
        write("wide.png", {RoundedImageProvider::kMaxSide + 1, 1});
        write("ok.png", {40, 30});
        const auto draw = [&](const QString &name, QSize pixels) {
            // `box` is the size in the layout and `pixels` the size asked for.
            return RoundedImageProvider::render(
                {.path = dir.filePath(name), .box = {60, 30}, .radius = 10}, pixels);
        };
        QVERIFY(draw("wide.png", {60, 30}).isNull());
        QVERIFY(draw("nothing.png", {60, 30}).isNull());
        // Twice the box, as on a screen with two pixels per point: the result has the requested
        // 120x60, not the file's 40x30.
        QCOMPARE(draw("ok.png", {120, 60}).size(), QSize(120, 60));
        // With no size requested, the box's own 60x30 is used.
        QCOMPARE(draw("ok.png", {}).size(), QSize(60, 30));
    }

    // In the module: no URL shows EmptyImage and asks nothing; a picture shows; a missing one
    // shows the error icon; showing the same URL again asks nothing.
    void cachedImageOnAPage() {
        PictureServer server;
        QTemporaryDir dir;
        KitHarness h({.imageCacheDirectory = dir.path()});
        const QVariantMap urls{{"found", server.url("/ok.png").toString()},
                               {"missing", server.url("/nothing.png").toString()}};
        // The route is set before the window exists, so the first frame already shows the page.
        h.navigator.reset(kitPage("page", "CachedImagePage.qml", urls));
        KitScreen screen(h);

        QQuickItem *noUrl = screen.find("noUrl");
        QQuickItem *found = screen.find("found");
        QQuickItem *missing = screen.find("missing");
        QTRY_COMPARE(found->property("status").toInt(), int(CachedImageSource::Ready));
        QTRY_COMPARE(missing->property("status").toInt(), int(CachedImageSource::Error));
        QTRY_VERIFY(screen.find("image", found)->isVisible());
        QVERIFY(screen.find("emptyImage", noUrl)->isVisible());
        QVERIFY(!screen.find("image", noUrl)->isVisible());
        QVERIFY(screen.find("errorIcon", missing)->isVisible());
        QVERIFY(!screen.find("errorIcon", found)->isVisible());
        QQuickItem *rounded = screen.find("rounded");
        QTRY_VERIFY(screen.find("image", rounded)->isVisible());
        const QImage shot = screen.shot("cached_image");
        // One request for each of the two URLs; the item without a URL added none.
        QCOMPARE(server.total(), 2);

        // Scene pixels of an item's point; the page is white, the picture nowhere near it.
        const auto pixel = [&](QQuickItem *item, QPointF at) {
            // Scene points serve directly as pixel positions, which holds at a device pixel ratio
            // of 1.
            const QPoint p = item->mapToScene(at).toPoint();
            return QColor(shot.pixel(p));
        };
        const QColor white(Qt::white);
        QVERIFY(pixel(found, {1, 1}) != white); // square corners
        // A round corner of radius r leaves (2, 2) bare when (r - 2) * 1.414 > r, so from a radius
        // of about 7.
        QCOMPARE(pixel(rounded, {2, 2}), white);
        QCOMPARE(pixel(rounded, {117, 117}), white);
        QVERIFY(pixel(rounded, {1, 60}) != white); // the edges are the picture's
        QVERIFY(pixel(rounded, {60, 1}) != white);
        QVERIFY(pixel(rounded, {20, 20}) != white);
        QVERIFY(pixel(rounded, {60, 60}) != white);
        // One of the module's own pictures, rounded the same way over a red ground.
        QQuickItem *own = screen.find("roundedPicture");
        const QColor red(Qt::red);
        QCOMPARE(pixel(own, {2, 2}), red);
        QCOMPARE(pixel(own, {117, 97}), red);
        QVERIFY(pixel(own, {1, 50}) != red);
        QVERIFY(pixel(own, {60, 1}) != red);

        h.navigator.push(kitPage("again", "CachedImagePage.qml", urls));
        QTRY_VERIFY(screen.route("again"));
        // The first page has an item of the same name and find() returns the first match, so the
        // search starts at the new route.
        QQuickItem *again = screen.find("found", screen.route("again"));
        QTRY_COMPARE(again->property("status").toInt(), int(CachedImageSource::Ready));
        // The wait above covers the found picture alone; this lets the second request for the
        // missing one reach the server.
        QTest::qWait(50);
        QCOMPARE(server.hits.value("/ok.png"), 1);
        QCOMPARE(server.hits.value("/nothing.png"), 2); // a failure is asked again
    }
};

QTEST_MAIN(TestCachedImage)
#include "tst_cached_image.moc"
