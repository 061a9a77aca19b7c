// The device file cache against a real server on 127.0.0.1: what is kept, what never is, the
// byte cap, the index across restarts and the paths of the files.

#include "await_task.h"
#include "media_server.h"
#include "platform/disk_file_cache.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace nuvra;
using namespace nuvra::testing;
using namespace std::chrono_literals;

Q_DECLARE_METATYPE(nuvra::testing::MediaServer::Fault)

namespace {

QByteArray readAll(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What the folder holds besides the index.
QStringList filesIn(const QString &dir) {
    QStringList names = QDir(dir).entryList(QDir::Files | QDir::Hidden);
    names.removeAll(QStringLiteral("index.json"));
    return names;
}

std::optional<CachedFileInfo> lookup(DiskFileCache &cache, const QString &url) {
    auto outcome = awaitTask(cache.getFileFromCache(url));
    return outcome.value ? *outcome.value : std::nullopt;
}

TaskOutcome<CachedFileInfo> download(DiskFileCache &cache, const QString &url) {
    return awaitTask(cache.downloadFile(url));
}

} // namespace

class TestDiskFileCache : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Downloaded once, with none of the module's headers; kept as announced; found again by
    // the next run without a request.
    void keepsWhatItDownloadsAcrossRestarts() {
        MediaServer server;
        QTemporaryDir dir;
        const QByteArray bytes = fileBytes(5000, 'a');
        server.serve("/videos/a.mp4", bytes);
        const QString url = server.url("/videos/a.mp4");
        {
            DiskFileCache cache({.directory = dir.path()});
            QVERIFY(!lookup(cache, url));
            const auto got = download(cache, url);
            QVERIFY(got.value);
            QCOMPARE(got.value->originalUrl, url);
            QCOMPARE(got.value->localPath, cache.pathFor(url));
            QCOMPARE(got.value->size, bytes.size());
            QCOMPARE(readAll(got.value->localPath), bytes);
            QCOMPARE(lookup(cache, url), got.value);
            QCOMPARE(cache.totalBytes(), bytes.size());
        }
        DiskFileCache later({.directory = dir.path()});
        const auto kept = lookup(later, url);
        QVERIFY(kept);
        QCOMPARE(readAll(kept->localPath), bytes);
        const auto again = awaitTask(later.getSingleFile(url));
        QCOMPARE(again.value->localPath, kept->localPath);
        QCOMPARE(server.requestsOf("/videos/a.mp4"), 1);
        const auto &request = server.requests.first();
        QVERIFY(!request.hasHeader("Authorization"));
        for (const auto &[name, value] : request.headers)
            QVERIFY2(!value.contains("Apikey"), name.constData());
    }

    // However many ask for a new URL at once, it is fetched once.
    void viewersShareOneDownload() {
        MediaServer server;
        QTemporaryDir dir;
        server.serve("/videos/a.mp4", fileBytes(200000, 'b'));
        DiskFileCache cache({.directory = dir.path()});
        const QString url = server.url("/videos/a.mp4");
        TaskWatch<CachedFileInfo> first(cache.getSingleFile(url));
        TaskWatch<CachedFileInfo> second(cache.getSingleFile(url));
        TaskWatch<CachedFileInfo> third(cache.downloadFile(url));
        QVERIFY(cache.isDownloading(url));
        QVERIFY(first.wait().value && second.wait().value && third.wait().value);
        QCOMPARE(*first.outcome().value, *second.outcome().value);
        QCOMPARE(*first.outcome().value, *third.outcome().value);
        QCOMPARE(server.requestsOf("/videos/a.mp4"), 1);
    }

    // A download that does not end complete keeps nothing, leaves no partial file, and is tried
    // again on the next request.
    void incompleteDownloadsKeepNothing_data() {
        QTest::addColumn<MediaServer::Fault>("fault");
        QTest::addColumn<qint64>("maxBytes");
        QTest::newRow("killed half-way") << MediaServer::Fault::Truncate << qint64(1 << 20);
        QTest::newRow("stalled half-way") << MediaServer::Fault::StallHalfway << qint64(1 << 20);
        QTest::newRow("empty") << MediaServer::Fault::Empty << qint64(1 << 20);
        QTest::newRow("server error") << MediaServer::Fault::ServerError << qint64(1 << 20);
        QTest::newRow("larger than the cap") << MediaServer::Fault::None << qint64(1000);
    }
    void incompleteDownloadsKeepNothing() {
        QFETCH(MediaServer::Fault, fault);
        QFETCH(qint64, maxBytes);
        MediaServer server;
        QTemporaryDir dir;
        const QByteArray bytes = fileBytes(300000, 'c');
        server.serve("/v.mp4", bytes, fault);
        DiskFileCache cache({.directory = dir.path(), .maxBytes = maxBytes, .stallTimeout = 300ms});
        QSignalSpy failed(&cache, &DiskFileCache::downloadFailed);
        const QString url = server.url("/v.mp4");

        const auto got = download(cache, url);
        QVERIFY(!got.value);
        QVERIFY(got.errorAs<FileCacheError>());
        QCOMPARE(failed.count(), 1);
        QVERIFY(!lookup(cache, url));
        QVERIFY(!awaitTask(cache.getFileFromCache(url)).value->has_value());
        QCOMPARE(filesIn(dir.path()), QStringList());
        QCOMPARE(cache.totalBytes(), 0);

        if (maxBytes < bytes.size())
            return;
        // Qt itself may send the first request again when the connection dropped early, and on a
        // busy machine that second one can arrive after the failure was reported: wait for it.
        QTest::qWait(300);
        const int asked = server.requestsOf("/v.mp4");
        server.serve("/v.mp4", bytes);
        const auto retry = awaitTask(cache.getSingleFile(url));
        QVERIFY(retry.value);
        QCOMPARE(readAll(retry.value->localPath), bytes);
        QCOMPARE(server.requestsOf("/v.mp4"), asked + 1);
    }

    // Without a length the body counts once the server closed the connection cleanly.
    void bodyWithoutLengthIsKept() {
        MediaServer server;
        QTemporaryDir dir;
        server.serve("/v.mp4", fileBytes(4000, 'd'), MediaServer::Fault::NoLength);
        DiskFileCache cache({.directory = dir.path()});
        const auto got = download(cache, server.url("/v.mp4"));
        QVERIFY(got.value);
        QCOMPARE(got.value->size, 4000);
    }

    // What a killed run left behind (a partial download, a file the index never listed, an
    // entry whose file was cut short) is never answered, and is cleared; other files stay.
    void killedRunIsNeverServed() {
        MediaServer server;
        QTemporaryDir dir;
        server.serve("/a.mp4", fileBytes(3000, 'e'));
        server.serve("/b.mp4", fileBytes(3000, 'f'));
        const QString a = server.url("/a.mp4");
        const QString b = server.url("/b.mp4");
        QString aPath, bPath;
        {
            DiskFileCache cache({.directory = dir.path()});
            aPath = download(cache, a).value->localPath;
            bPath = cache.pathFor(b);
        }
        QFile cut(aPath); // cut short after it was listed
        QVERIFY(cut.resize(1000));
        QFile unlisted(bPath); // renamed into place, then killed before the index was written
        QVERIFY(unlisted.open(QIODevice::WriteOnly));
        unlisted.write(fileBytes(3000, 'f'));
        unlisted.close();
        QFile part(bPath + "-7.part");
        QVERIFY(part.open(QIODevice::WriteOnly));
        part.write(fileBytes(1500, 'f'));
        part.close();
        QFile notOurs(dir.filePath("notes.txt"));
        QVERIFY(notOurs.open(QIODevice::WriteOnly));
        notOurs.close();

        DiskFileCache cache({.directory = dir.path()});
        QVERIFY(!lookup(cache, a));
        QVERIFY(!lookup(cache, b));
        QCOMPARE(filesIn(dir.path()), QStringList({"notes.txt"}));
        QCOMPARE(cache.totalBytes(), 0);
    }

    // Over the cap, the least recently used goes first, also after a restart; a held file
    // never goes, and the cap is restored once it is let go.
    void capEvictsTheLeastRecentlyUsed() {
        MediaServer server;
        QTemporaryDir dir;
        for (char c : QByteArray("abcdef"))
            server.serve("/" + QByteArray(1, c), fileBytes(1000, c));
        const auto url = [&](char c) { return server.url("/" + QString(QChar(c))); };
        const auto kept = [&](DiskFileCache &cache) {
            QString names;
            for (char c : QByteArray("abcdef"))
                if (QFile::exists(cache.pathFor(url(c))) && lookup(cache, url(c)))
                    names += c;
            return names;
        };
        {
            DiskFileCache cache({.directory = dir.path(), .maxBytes = 3000});
            for (char c : QByteArray("abc"))
                QVERIFY(download(cache, url(c)).value);
            QVERIFY(lookup(cache, url('a'))); // a is now the most recent
            QVERIFY(download(cache, url('d')).value);
            QVERIFY(!QFile::exists(cache.pathFor(url('b'))));
            QCOMPARE(cache.totalBytes(), 3000);
        }
        {
            // Order of use c, a, d survives the restart.
            DiskFileCache cache({.directory = dir.path(), .maxBytes = 3000});
            QVERIFY(lookup(cache, url('c')));
            QVERIFY(download(cache, url('e')).value);
            QVERIFY(!QFile::exists(cache.pathFor(url('a'))));
            QCOMPARE(kept(cache), QString("cde"));
        }
        DiskFileCache cache({.directory = dir.path(), .maxBytes = 2000});
        QCOMPARE(cache.totalBytes(), 2000); // a smaller cap applies at once
        const auto oldest = lookup(cache, url('d'));
        lookup(cache, url('e'));
        FileHold playing = cache.hold(oldest->localPath);
        QVERIFY(playing);
        const auto newest = download(cache, url('f')).value;
        QVERIFY(newest);
        QVERIFY(QFile::exists(oldest->localPath)); // held: e went instead
        QVERIFY(!QFile::exists(cache.pathFor(url('e'))));
        FileHold alsoPlaying = cache.hold(newest->localPath);
        QVERIFY(download(cache, url('a')).value);
        QCOMPARE(cache.totalBytes(), 3000); // over the cap while d and f play
        playing.reset();
        QCOMPARE(cache.totalBytes(), 2000);
        QVERIFY(!QFile::exists(oldest->localPath));
        QCOMPARE(kept(cache), QString("af"));
    }

    // A hit changes nothing on disk: the index is as it was, however many lookups there are.
    // The order of use they made still reaches the next run (see the eviction test).
    void lookupsWriteNothing() {
        MediaServer server;
        QTemporaryDir dir;
        server.serve("/a.mp4", fileBytes(3000, 'a'));
        const QString url = server.url("/a.mp4");
        DiskFileCache cache({.directory = dir.path()});
        QVERIFY(download(cache, url).value);
        const QString index = dir.filePath("index.json");
        QTRY_VERIFY(readAll(index).contains(url.toUtf8()));
        QTest::qWait(20); // the write under way finishes
        const int writes = cache.indexWrites();
        const QByteArray before = readAll(index);
        const QDateTime modified = QFileInfo(index).lastModified();
        for (int i = 0; i < 200; ++i)
            QVERIFY(lookup(cache, url));
        QVERIFY(!lookup(cache, server.url("/missing.mp4")));
        QTest::qWait(50);
        QCOMPARE(cache.indexWrites(), writes);
        QCOMPARE(readAll(index), before);
        QCOMPARE(QFileInfo(index).lastModified(), modified);
    }

    // Changes made together are written once, without waiting for the cache to go: a run
    // killed afterwards (its folder taken as it is, the cache never destroyed) finds them.
    void changesReachTheIndexWhileRunning() {
        MediaServer server;
        QTemporaryDir dir;
        QTemporaryDir killed;
        for (char c : QByteArray("abc"))
            server.serve("/" + QByteArray(1, c), fileBytes(2000, c));
        const auto url = [&](char c) { return server.url("/" + QString(QChar(c))); };
        DiskFileCache cache({.directory = dir.path()});
        for (char c : QByteArray("abc"))
            QVERIFY(download(cache, url(c)).value);
        const QString index = dir.filePath("index.json");
        QTRY_VERIFY(readAll(index).contains(url('c').toUtf8()));
        QTest::qWait(20);
        const int writes = cache.indexWrites();
        cache.remove(url('a'));
        cache.remove(url('b'));
        QTRY_VERIFY(!readAll(index).contains(url('b').toUtf8()));
        QTest::qWait(20);
        QCOMPARE(cache.indexWrites(), writes + 1);

        for (const QString &name : QDir(dir.path()).entryList(QDir::Files))
            QVERIFY(QFile::copy(dir.filePath(name), killed.filePath(name)));
        DiskFileCache next({.directory = killed.path()});
        QVERIFY(!lookup(next, url('a')));
        QVERIFY(!lookup(next, url('b')));
        const auto kept = lookup(next, url('c'));
        QVERIFY(kept);
        QCOMPARE(readAll(kept->localPath), fileBytes(2000, 'c'));
    }

    // Every URL names a file directly inside the folder, whatever its path says.
    void pathsStayInside_data() {
        QTest::addColumn<QString>("url");
        QTest::newRow("dot segments") << "http://h/../../etc/passwd";
        QTest::newRow("encoded dots") << "http://h/%2e%2e/%2e%2e/etc/passwd";
        QTest::newRow("backslashes") << "http://h/..\\..\\windows\\win.ini";
        QTest::newRow("absolute in query") << "https://h/v.mp4?path=/etc/passwd";
        QTest::newRow("long") << "http://h/" + QString(5000, 'x');
        QTest::newRow("empty") << "";
    }
    void pathsStayInside() {
        QFETCH(QString, url);
        QTemporaryDir dir;
        DiskFileCache cache({.directory = dir.path()});
        const QFileInfo file(cache.pathFor(url));
        QCOMPARE(file.absolutePath(), QDir(dir.path()).absolutePath());
        QVERIFY(QRegularExpression("^[0-9a-f]{64}$").match(file.fileName()).hasMatch());
    }

    // A real download of such a URL: kept inside the folder, nothing written elsewhere.
    void dotSegmentsDownloadInside() {
        MediaServer server;
        QTemporaryDir dir;
        QTemporaryDir outside;
        server.serve("/etc/passwd", "not a secret");
        DiskFileCache cache({.directory = dir.path() + "/cache"});
        const QString url = server.url("/../../etc/passwd");
        const auto got = download(cache, url);
        QVERIFY(got.value);
        QCOMPARE(QFileInfo(got.value->localPath).absolutePath(), cache.directory());
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList({"cache"}));
    }

    // Nothing but http and https is fetched, and nothing is sent for it.
    void onlyHttpIsFetched_data() {
        QTest::addColumn<QString>("url");
        QTest::newRow("file") << "file:///etc/passwd";
        QTest::newRow("ftp") << "ftp://127.0.0.1/v.mp4";
        QTest::newRow("data") << "data:video/mp4;base64,AAAA";
        QTest::newRow("no scheme") << "videos/v.mp4";
        QTest::newRow("no host") << "http:///v.mp4";
        QTest::newRow("empty") << "";
    }
    void onlyHttpIsFetched() {
        QFETCH(QString, url);
        QTemporaryDir dir;
        DiskFileCache cache({.directory = dir.path()});
        QVERIFY(download(cache, url).errorAs<FileCacheError>());
        QVERIFY(awaitTask(cache.getSingleFile(url)).errorAs<FileCacheError>());
        QVERIFY(!lookup(cache, url));
        QCOMPARE(cache.bytesDownloaded(), 0);
        QCOMPARE(filesIn(dir.path()), QStringList());
    }

    // A file that did not decode is dropped; holds and drops outside the folder do nothing.
    void discardDropsTheEntry() {
        MediaServer server;
        QTemporaryDir dir;
        server.serve("/a.png", "<html>not a picture</html>");
        DiskFileCache cache({.directory = dir.path()});
        const auto got = download(cache, server.url("/a.png"));
        QVERIFY(!cache.hold("/etc/passwd"));
        cache.discard("/etc/passwd");
        cache.discard(got.value->localPath);
        QVERIFY(!lookup(cache, server.url("/a.png")));
        QVERIFY(!QFile::exists(got.value->localPath));
        QVERIFY(!cache.hold(got.value->localPath));
    }

    // A cache closed with a download in flight fails it and leaves no partial file.
    void closingMidDownload() {
        MediaServer server;
        QTemporaryDir dir;
        server.serve("/v.mp4", fileBytes(300000, 'g'), MediaServer::Fault::StallHalfway);
        auto cache = std::make_unique<DiskFileCache>(DiskFileCacheOptions{.directory = dir.path()});
        TaskWatch<CachedFileInfo> watch(cache->downloadFile(server.url("/v.mp4")));
        QTRY_VERIFY(server.bytesSent("/v.mp4") > 0);
        cache.reset();
        QVERIFY(watch.wait().errorAs<FileCacheError>());
        QCOMPARE(filesIn(dir.path()), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestDiskFileCache)
#include "tst_disk_file_cache.moc"
