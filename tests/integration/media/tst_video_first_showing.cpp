// The first showing of a looping video that is not cached yet, with Qt Multimedia players, the
// device file cache and the demo backend. The player waits for the cache's download and plays the
// local copy, so the video's bytes cross the network once; and a player that streams because the
// download took longer goes on over the copy at its next loop, so the backend sends nothing more
// after the first pass.

#include "core/clock.h"
#include "core/clock_provider.h"
#include "core/provider.h"
#include "demo/backend/demo_backend.h"
#include "media/cached_file_provider.h"
#include "media/media_ports.h"
#include "media/video_player_notifier.h"
#include "media/video_players.h"
#include "platform/disk_file_cache.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

using namespace nuvra;
using namespace std::chrono_literals;

class TestVideoFirstShowing : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() {
        for (int round = 0; round < 3; ++round) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
    }

    void loopsOverTheCachedCopy_data() {
        QTest::addColumn<bool>("cacheFirst");
        QTest::addColumn<bool>("downloadIsLate");
        QTest::newRow("cache-first lookup") << true << false;
        QTest::newRow("muted notifier loop") << false << false;
        QTest::newRow("cache-first lookup, late download") << true << true;
        QTest::newRow("muted notifier loop, late download") << false << true;
    }
    void loopsOverTheCachedCopy() {
        QFETCH(bool, cacheFirst);
        QFETCH(bool, downloadIsLate);
        demo::DemoBackend backend;
        QVERIFY(backend.listen());
        const QString path = "videos/bridge.mp4"; // 4 s
        const QString url = backend.mediaUrl(path);
        const qint64 size = QFileInfo(QFINDTESTDATA("../../../demo/backend/media/" + path)).size();
        QVERIFY(size > 0);
        QTemporaryDir dir;
        auto cache = std::make_shared<DiskFileCache>(DiskFileCacheOptions{.directory = dir.path()});
        {
            Container container;
            container.overrideWithValue(fileCacheProvider, std::shared_ptr<FileCache>(cache));
            // The wait for the download ends with the download, or when this clock says.
            auto clock = std::make_shared<ManualClock>();
            container.overrideWithValue(clockProvider, std::shared_ptr<Clock>(clock));
            // A late download: the backend holds every media request until the player streams.
            if (downloadIsLate)
                backend.setFault("GET", "/media/", std::nullopt);

            std::shared_ptr<VideoPlayer> player;
            Subscription watch;
            if (cacheFirst) {
                watch = container.listen(cachedFileProvider(url), [] {});
                QTRY_VERIFY(container.read(cachedFileProvider(url)).hasData());
                player = container.read(videoPlayersProvider)
                             ->create(url, *container.read(cachedFileProvider(url)).value());
                player->setLooping(true);
                player->setVolume(0.0);
                player->play();
                player->initialize();
            } else {
                watch = container.listen(videoPlayerNotifierProvider(url), [] {});
            }
            const auto players = container.read(videoPlayersProvider);
            QTRY_COMPARE(players->players().size(), 1);
            if (downloadIsLate) {
                QTRY_COMPARE(backend.heldRequests(), 1);
                QVERIFY(cache->isDownloading(url));
                clock->advance(VideoPlayers::kLocalCopyWait);
                QTRY_COMPARE(backend.heldRequests(), 2);
                backend.clearFaults();
            }
            if (!cacheFirst) {
                QTRY_VERIFY_WITH_TIMEOUT(container.read(videoPlayerNotifierProvider(url)).hasData(),
                                         15000);
                player = *container.read(videoPlayerNotifierProvider(url)).value();
            }
            // Made for the network address: nothing was cached when it was made.
            QVERIFY(!player->source().isFile());
            QTRY_VERIFY_WITH_TIMEOUT(player->isInitialized(), 15000);
            // Twenty seconds on screen: five passes of the clip.
            QTest::qWait(12000);
            QVERIFY(QFile::exists(cache->pathFor(url)));
            const qint64 sentBy12s = backend.mediaBytesServed(path);
            Milliseconds lastPosition{-1};
            bool moved = false;
            QElapsedTimer shown;
            shown.start();
            while (shown.elapsed() < 8000) {
                QTest::qWait(250);
                moved |= lastPosition.count() >= 0 && player->value().position != lastPosition;
                lastPosition = player->value().position;
            }
            QVERIFY2(!player->value().hasError(), qPrintable(player->value().errorDescription));
            QVERIFY(player->isPlaying());
            QVERIFY(moved);
            int requests = 0;
            for (const auto &request : backend.requests())
                requests += request.path.endsWith(path);
            qInfo("first showing: %lld bytes of a %lld-byte video in %d requests",
                  (long long)sentBy12s, (long long)size, requests);
            // Nothing more after the first pass.
            QCOMPARE(backend.mediaBytesServed(path), sentBy12s);
            if (downloadIsLate) {
                // The cache's download, and the one stream before it was complete.
                QVERIFY2(sentBy12s <= 2 * size, qPrintable(QString::number(sentBy12s)));
                QVERIFY2(requests <= 3, qPrintable(QString::number(requests)));
            } else {
                // Once: the cache's download, which the player plays.
                QCOMPARE(sentBy12s, size);
                QCOMPARE(requests, 1);
            }
            player->release();
        }
    }
};

QTEST_MAIN(TestVideoFirstShowing)
#include "tst_video_first_showing.moc"
