// The first showing of a looping video that is not cached yet, with Qt Multimedia players, the
// device file cache and the demo backend: the player streams while the cache fetches the file,
// and once the cache holds it the loop goes on over the local copy, so the backend sends the
// video's bytes no more after the first pass.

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
        QTest::newRow("cache-first lookup") << true;
        QTest::newRow("muted notifier loop") << false;
    }
    void loopsOverTheCachedCopy() {
        QFETCH(bool, cacheFirst);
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
                QTRY_VERIFY_WITH_TIMEOUT(container.read(videoPlayerNotifierProvider(url)).hasData(),
                                         15000);
                player = *container.read(videoPlayerNotifierProvider(url)).value();
            }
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
            // Nothing more after the first pass; the cache's download and the one stream before.
            QCOMPARE(backend.mediaBytesServed(path), sentBy12s);
            QVERIFY2(sentBy12s <= 2 * size, qPrintable(QString::number(sentBy12s)));
            int requests = 0;
            for (const auto &request : backend.requests())
                requests += request.path.endsWith(path);
            qInfo("first showing: %lld bytes of a %lld-byte video in %d requests",
                  (long long)sentBy12s, (long long)size, requests);
            QVERIFY2(requests <= 3, qPrintable(QString::number(requests)));
            player->release();
        }
    }
};

QTEST_MAIN(TestVideoFirstShowing)
#include "tst_video_first_showing.moc"
