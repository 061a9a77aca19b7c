// The media providers over fake ports: the cached-file lookups, the video player service and
// notifier, and the players' lifecycle and cache holds. Time is a ManualClock.

#include "core/clock.h"
#include "core/clock_provider.h"
#include "media/cached_file_provider.h"
#include "media/media_ports.h"
#include "media/video_player_notifier.h"
#include "media/video_player_service.h"
#include "media/video_players.h"
#include "platform/fakes/fake_app_lifecycle.h"
#include "platform/fakes/fake_file_cache.h"
#include "platform/fakes/fake_video_player.h"

#include <QtTest>

using namespace nuvra;
using namespace std::chrono_literals;

namespace {

const QString kUrl = QStringLiteral("http://127.0.0.1:1/media/videos/squat.mp4");

struct Fixture {
    Fixture() {
        container.overrideWithValue(fileCacheProvider, std::shared_ptr<FileCache>(cache));
        container.overrideWithValue(videoPlayerFactoryProvider,
                                    std::shared_ptr<VideoPlayerFactory>(factory));
        container.overrideWithValue(appLifecycleProvider, std::shared_ptr<AppLifecycle>(lifecycle));
        container.overrideWithValue(clockProvider, std::shared_ptr<Clock>(clock));
        factory->initializeAfter(clock.get(), 500ms);
    }
    // Lets posted resumptions run.
    static void settle() {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }

    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    std::shared_ptr<FakeFileCache> cache = std::make_shared<FakeFileCache>();
    std::shared_ptr<FakeVideoPlayerFactory> factory = std::make_shared<FakeVideoPlayerFactory>();
    std::shared_ptr<FakeAppLifecycle> lifecycle = std::make_shared<FakeAppLifecycle>();
    Container container;
};

} // namespace

class TestMediaProviders : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A player that goes at the end of a test posts its waiters' resumption: it runs here, so
    // that no coroutine is left waiting when the last test ends.
    void cleanup() { Fixture::settle(); }

    // An empty URL never asks the cache; a kept file is the value and nothing is downloaded; a
    // missing one is nothing while a download fills the cache, and is found once the member
    // was dropped and watched again.
    void cachedFileLookups() {
        Fixture f;
        {
            auto s = f.container.listen(cachedFileProvider(QString()), [] {});
            f.settle();
            const auto v = f.container.read(cachedFileProvider(QString()));
            QVERIFY(v.hasData());
            QVERIFY(!v.value()->has_value());
            QVERIFY(f.cache->calls.isEmpty());
        }

        const auto kept = f.cache->put(QStringLiteral("http://h/kept.mp4"));
        {
            auto s = f.container.listen(cachedFileProvider(kept.originalUrl), [] {});
            f.settle();
            const auto v = f.container.read(cachedFileProvider(kept.originalUrl));
            QVERIFY(v.hasData());
            QCOMPARE(v.value()->value(), kept);
            QCOMPARE(f.cache->downloadsOf(kept.originalUrl), 0);
        }

        f.cache->holdDownloads = true;
        {
            auto s = f.container.listen(cachedFileProvider(kUrl), [] {});
            f.settle();
            const auto v = f.container.read(cachedFileProvider(kUrl));
            QVERIFY(v.hasData());
            QVERIFY(!v.value()->has_value());
            QCOMPARE(f.cache->calls.filter(kUrl),
                     QStringList({"getFileFromCache " + kUrl, "getSingleFile " + kUrl}));
        }
        f.cache->completeDownload(kUrl);
        f.settle();
        f.container.dropUnwatched();
        QVERIFY(!f.container.exists(cachedFileProvider(kUrl)));
        auto again = f.container.listen(cachedFileProvider(kUrl), [] {});
        f.settle();
        QCOMPARE(f.container.read(cachedFileProvider(kUrl)).value()->value().localPath,
                 FakeFileCache::pathFor(kUrl));
        QCOMPARE(f.cache->downloadsOf(kUrl), 1);
    }

    void cachedFileLookupFailure() {
        Fixture f;
        f.cache->failLookups = true;
        auto s = f.container.listen(cachedFileProvider(kUrl), [] {});
        f.settle();
        QVERIFY(f.container.read(cachedFileProvider(kUrl)).hasError());
        QCOMPARE(f.cache->downloadsOf(kUrl), 0);
    }

    // The service path: from the network while the cache fills, or from the kept file; the
    // player is initialised on the clock, then looped, muted and played, in that order.
    void notifierPlaysMutedInALoop_data() {
        QTest::addColumn<bool>("kept");
        QTest::newRow("not cached: network") << false;
        QTest::newRow("cached: local file") << true;
    }
    void notifierPlaysMutedInALoop() {
        QFETCH(bool, kept);
        Fixture f;
        if (kept)
            f.cache->put(kUrl);
        int changes = 0;
        auto s = f.container.listen(videoPlayerNotifierProvider(kUrl), [&] { ++changes; });
        f.settle();
        QVERIFY(f.container.read(videoPlayerNotifierProvider(kUrl)).isLoading());
        QCOMPARE(f.factory->players.size(), 1);
        FakeVideoPlayer *player = f.factory->last();
        QCOMPARE(player->source().isFile(), kept);
        QCOMPARE(player->source().url,
                 kept ? QUrl::fromLocalFile(FakeFileCache::pathFor(kUrl)) : QUrl(kUrl));
        QCOMPARE(player->options(), kVideoPlayerOptions);
        QCOMPARE(f.cache->calls.contains("downloadFile " + kUrl), !kept);

        f.clock->advance(499ms);
        f.settle();
        QVERIFY(f.container.read(videoPlayerNotifierProvider(kUrl)).isLoading());
        f.clock->advance(1ms);
        f.settle();
        const auto v = f.container.read(videoPlayerNotifierProvider(kUrl));
        QVERIFY(v.hasData());
        QCOMPARE(v.value()->get(), player);
        QCOMPARE(player->calls,
                 QStringList({"initialize", "setLooping(true)", "setVolume(0)", "play"}));
        QVERIFY(player->value().isPlaying);
        QVERIFY(changes > 0);

        // Looping: the position wraps at the end.
        f.clock->advance(3100ms);
        QCOMPARE(player->value().position, 100ms);
    }

    // Dropping a member releases its player, also one still initialising; watching the URL
    // again makes a new player.
    void droppedMemberReleasesItsPlayer() {
        Fixture f;
        {
            auto s = f.container.listen(videoPlayerNotifierProvider(kUrl), [] {});
            f.settle();
            f.clock->advance(500ms);
            f.settle();
        }
        QPointer<FakeVideoPlayer> first = f.factory->players.at(0);
        QVERIFY(first && !first->isReleased());
        f.container.dropUnwatched();
        QVERIFY(first.isNull() || first->isReleased());
        {
            auto s = f.container.listen(videoPlayerNotifierProvider(kUrl), [] {});
            f.settle();
            QCOMPARE(f.factory->players.size(), 2);
        }
        f.container.dropUnwatched(); // before its initialisation ended
        f.settle();
        QVERIFY(f.factory->players.at(1).isNull() || f.factory->players.at(1)->isReleased());
    }

    void notifierFailures_data() {
        QTest::addColumn<bool>("lookupFails");
        QTest::addColumn<QString>("message");
        QTest::newRow("cache lookup") << true << "Failed to load video";
        QTest::newRow("initialisation") << false << "cannot load the video";
    }
    void notifierFailures() {
        QFETCH(bool, lookupFails);
        QFETCH(QString, message);
        Fixture f;
        f.cache->failLookups = lookupFails;
        f.factory->failing.insert(QUrl(kUrl));
        auto s = f.container.listen(videoPlayerNotifierProvider(kUrl), [] {});
        f.settle();
        f.clock->advance(500ms);
        f.settle();
        const auto v = f.container.read(videoPlayerNotifierProvider(kUrl));
        QVERIFY(v.hasError());
        QCOMPARE(QString::fromStdString(describe(v.error())), message);
    }

    // Paused: every playing player stops (unless it may play in the background); resumed:
    // those play again, and the one the user had paused stays paused.
    void lifecyclePausesAndResumes() {
        Fixture f;
        auto players = f.container.read(videoPlayersProvider);
        auto a = players->create(VideoSource::network(QUrl("http://h/a.mp4")));
        auto b = players->create(VideoSource::network(QUrl("http://h/b.mp4")));
        auto idle = players->create(VideoSource::network(QUrl("http://h/c.mp4")));
        auto background = players->create(VideoSource::network(QUrl("http://h/d.mp4")),
                                          {.allowBackgroundPlayback = true});
        auto released = players->create(VideoSource::network(QUrl("http://h/e.mp4")));
        for (auto *p : {a.get(), b.get(), background.get(), released.get()})
            p->play();
        released->release();
        QCOMPARE(players->players().size(), 4);

        f.lifecycle->emitPaused();
        QVERIFY(!a->isPlaying());
        QVERIFY(!b->isPlaying());
        QVERIFY(background->isPlaying());
        b.reset(); // gone while in the background
        f.lifecycle->emitResumed();
        QVERIFY(a->isPlaying());
        QVERIFY(!idle->isPlaying());
        QVERIFY(background->isPlaying());
        QCOMPARE(static_cast<FakeVideoPlayer *>(a.get())->calls,
                 QStringList({"play", "pause", "play"}));
        QVERIFY(!static_cast<FakeVideoPlayer *>(idle.get())->calls.contains("play"));
    }

    // A play request made while the app is in the background, by a player created there or
    // one that was idle at the pause, waits for the return; one that may play in the
    // background plays at once.
    void playInBackgroundWaitsForReturn() {
        Fixture f;
        auto players = f.container.read(videoPlayersProvider);
        auto idle = players->create(VideoSource::network(QUrl("http://h/a.mp4")));
        f.lifecycle->emitPaused();
        auto created = players->create(VideoSource::network(QUrl("http://h/b.mp4")));
        auto background = players->create(VideoSource::network(QUrl("http://h/c.mp4")),
                                          {.allowBackgroundPlayback = true});
        for (auto *p : {idle.get(), created.get(), background.get()})
            p->play();
        QVERIFY(!idle->isPlaying());
        QVERIFY(!created->isPlaying());
        QVERIFY(background->isPlaying());
        f.lifecycle->emitResumed();
        QVERIFY(idle->isPlaying());
        QVERIFY(created->isPlaying());
        QCOMPARE(static_cast<FakeVideoPlayer *>(created.get())->calls,
                 QStringList({"play", "pause", "play"}));
    }

    // A player of a kept file holds it in the cache for as long as it lives.
    void playerHoldsItsFile() {
        Fixture f;
        const auto kept = f.cache->put(kUrl);
        auto players = f.container.read(videoPlayersProvider);
        auto fromFile = players->create(kUrl, kept);
        auto fromNetwork = players->create(QStringLiteral("http://h/other.mp4"), std::nullopt);
        QVERIFY(fromFile->source().isFile());
        QVERIFY(!fromNetwork->source().isFile());
        QCOMPARE(f.cache->holdsOn(kept.localPath), 1);
        fromFile.reset();
        QCOMPARE(f.cache->holdsOn(kept.localPath), 0);
    }

    // A network player whose video the cache is fetching waits a moment for the cache's copy
    // and plays it from the start; a download that takes longer is streamed meanwhile and the
    // copy taken at the next loop. Either way the player holds the copy. A failed download
    // streams; one that completes after the player was released changes nothing. With nothing
    // under way the player streams at once, or plays the copy that is already kept.
    void networkPlayerContinuesFromTheCachedCopy_data() {
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<bool>("streams");
        QTest::addColumn<bool>("getsTheCopy");
        QTest::newRow("download completes soon") << "complete" << false << true;
        QTest::newRow("download completes late") << "late" << true << true;
        QTest::newRow("download fails") << "fail" << true << false;
        QTest::newRow("player released first") << "released" << false << false;
        QTest::newRow("nothing under way, nothing kept: the player's own download")
            << "none" << false << true;
        QTest::newRow("nothing under way, kept") << "kept" << false << true;
    }
    void networkPlayerContinuesFromTheCachedCopy() {
        QFETCH(QString, outcome);
        QFETCH(bool, streams);
        QFETCH(bool, getsTheCopy);
        Fixture f;
        f.cache->holdDownloads = true;
        auto players = f.container.read(videoPlayersProvider);
        std::optional<QCoro::Task<CachedFileInfo>> download;
        if (outcome == "kept")
            f.cache->put(kUrl);
        else if (outcome != "none")
            download = f.cache->getSingleFile(kUrl);
        auto player = players->create(kUrl, std::nullopt);
        auto *fake = static_cast<FakeVideoPlayer *>(player.get());
        player->initialize();
        f.settle();
        if (outcome == "none") {
            // The cache fetches the file for the player, which waits for that copy.
            QVERIFY(fake->waitingForLocalCopy);
            QCOMPARE(f.cache->downloadsOf(kUrl), 1);
            f.cache->completeDownload(kUrl);
            f.settle();
        }
        if (download) {
            QVERIFY(fake->waitingForLocalCopy);
            QVERIFY(fake->continuedFrom.isEmpty());
            if (outcome == "late") {
                f.clock->advance(VideoPlayers::kLocalCopyWait);
                f.settle();
                QVERIFY(fake->streamedNow);
            }
            if (outcome == "released")
                player->release();
            if (outcome == "fail")
                f.cache->failDownload(kUrl);
            else
                f.cache->completeDownload(kUrl);
            f.settle();
        }
        QVERIFY(!fake->waitingForLocalCopy);
        QCOMPARE(fake->streamedNow, streams);
        const QString local = FakeFileCache::pathFor(kUrl);
        if (getsTheCopy) {
            QCOMPARE(fake->continuedFrom, QStringList{local});
            QCOMPARE(f.cache->holdsOn(local), 1);
            player.reset();
            QCOMPARE(f.cache->holdsOn(local), 0);
        } else {
            QVERIFY(fake->continuedFrom.isEmpty());
            QCOMPARE(f.cache->holdsOn(local), 0);
        }
        // One download at most: the caller's, or the player's own when nothing was under way
        // and nothing kept; none for a failed one.
        QCOMPARE(f.cache->downloadsOf(kUrl), download || outcome == "none" ? 1 : 0);
    }

    // A kept file whose player cannot load it is dropped from the cache; a network one that
    // fails drops nothing.
    void fileThatDoesNotPlayIsDropped() {
        Fixture f;
        const auto kept = f.cache->put(kUrl);
        f.cache->put(QStringLiteral("http://h/other.mp4"));
        auto players = f.container.read(videoPlayersProvider);
        auto fromFile = players->create(kUrl, kept);
        auto fromNetwork = players->create(QStringLiteral("http://h/x.mp4"), std::nullopt);
        static_cast<FakeVideoPlayer *>(fromNetwork.get())->failInitialize();
        QVERIFY(f.cache->calls.filter("discard").isEmpty());
        static_cast<FakeVideoPlayer *>(fromFile.get())->failInitialize();
        QCOMPARE(f.cache->calls.filter("discard"), QStringList({"discard " + kept.localPath}));
        QVERIFY(!f.cache->files.count(kUrl));
        QVERIFY(f.cache->files.count(QStringLiteral("http://h/other.mp4")));
    }
};

QTEST_GUILESS_MAIN(TestMediaProviders)
#include "tst_media_providers.moc"
