// The image cache and CachedImage against a real HTTP server on 127.0.0.1.

#include "kit_screen.h"
#include "platform/disk_file_cache.h"
#include "ui/cached_image_source.h"
#include "ui/image_cache.h"

#include <QBuffer>
#include <QHttpServer>
#include <QHttpServerResponder>
#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

Q_IMPORT_QML_PLUGIN(Nuvra_UiPlugin)

using namespace nuvra;
using namespace nuvra::testing;

namespace {

QByteArray pngBytes() {
    QImage image(40, 30, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(60 + x * 4, 100, 200 - y * 4));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Serves "/ok.png" as a picture, "/garbage.png" as bytes that are not one, "/error.png" with
// status 500 and everything else with 404; counts the requests per path.
class PictureServer {
public:
    PictureServer() {
        m_server.setMissingHandler(
            [this](const QHttpServerRequest &request, QHttpServerResponder &&responder) {
                const QString path = request.url().path();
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
        m_port = m_server.listen(QHostAddress::LocalHost, 0);
    }
    QUrl url(const QString &path) const {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(path));
    }
    int total() const {
        int n = 0;
        for (int v : hits)
            n += v;
        return n;
    }

    QHash<QString, int> hits;

private:
    QHttpServer m_server;
    quint16 m_port = 0;
};

std::shared_ptr<DiskFileCache> filesIn(const QTemporaryDir &dir) {
    return std::make_shared<DiskFileCache>(DiskFileCacheOptions{.directory = dir.path()});
}

} // namespace

class TestCachedImage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void downloadsOnceAndKeepsIt() {
        PictureServer server;
        QTemporaryDir dir;
        auto files = filesIn(dir);
        ImageCache cache([files] { return files; });
        QSignalSpy ready(&cache, &ImageCache::ready);

        const QUrl url = server.url("/ok.png");
        QCOMPARE(cache.request(url), ImageCache::Result::Loading);
        QCOMPARE(cache.request(url), ImageCache::Result::Loading); // shares the download
        QTRY_COMPARE(ready.count(), 1);
        QCOMPARE(ready.at(0).at(0).toUrl(), url);
        const QString path = ready.at(0).at(1).toString();
        QCOMPARE(path, files->pathFor(url.toString()));
        QVERIFY(path.startsWith(dir.path()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), pngBytes());

        QCOMPARE(cache.request(url), ImageCache::Result::Cached);
        // The next run finds the file on the device.
        auto laterFiles = filesIn(dir);
        ImageCache later([laterFiles] { return laterFiles; });
        QSignalSpy laterReady(&later, &ImageCache::ready);
        later.request(url);
        QTRY_COMPARE(laterReady.count(), 1);
        QCOMPARE(laterReady.at(0).at(1).toString(), path);
        QTest::qWait(20);
        QCOMPARE(server.hits.value("/ok.png"), 1);
        QCOMPARE(ready.count(), 1);
    }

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
        QTRY_COMPARE(failed.count(), 1);
        QCOMPARE(ready.count(), 0);
        QVERIFY(cache.lookup(url).isEmpty());
        // Asking again tries again.
        QCOMPARE(cache.request(url), ImageCache::Result::Loading);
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
        source.setUrl(server.url("/other.png").toString());
        QTRY_COMPARE(source.status(), CachedImageSource::Ready);
        QTest::qWait(50);
        QCOMPARE(source.status(), CachedImageSource::Ready);
        QCOMPARE(source.source(),
                 QUrl::fromLocalFile(files->pathFor(server.url("/other.png").toString())));

        // A kept file that no longer decodes is dropped.
        source.decodeFailed();
        QCOMPARE(source.status(), CachedImageSource::Error);
        QVERIFY(cache.lookup(server.url("/other.png")).isEmpty());
        QCOMPARE(server.total(), 3);
    }

    // In the module: no URL shows EmptyImage and asks nothing; a picture shows; a missing one
    // shows the error icon; showing the same URL again asks nothing.
    void cachedImageOnAPage() {
        PictureServer server;
        QTemporaryDir dir;
        KitHarness h({.imageCacheDirectory = dir.path()});
        const QVariantMap urls{{"found", server.url("/ok.png").toString()},
                               {"missing", server.url("/nothing.png").toString()}};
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
        screen.shot("cached_image");
        QCOMPARE(server.total(), 2);

        h.navigator.push(kitPage("again", "CachedImagePage.qml", urls));
        QTRY_VERIFY(screen.route("again"));
        QQuickItem *again = screen.find("found", screen.route("again"));
        QTRY_COMPARE(again->property("status").toInt(), int(CachedImageSource::Ready));
        QTest::qWait(50);
        QCOMPARE(server.hits.value("/ok.png"), 1);
        QCOMPARE(server.hits.value("/nothing.png"), 2); // a failure is asked again
    }
};

QTEST_MAIN(TestCachedImage)
#include "tst_cached_image.moc"
