#include "media_server.h"
#include "platform/audio_playlist_player.h"
#include "platform/disk_file_cache.h"

#include <QCoroTask>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace nuvra;
using nuvra::testing::MediaServer;

namespace {

QByteArray assetBytes(const char *name) {
    QFile file(QDir(NUVRA_AUDIO_DIR).filePath(name));
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

AudioItem localSound(const char *name) {
    return AudioItem::url(QUrl::fromLocalFile(QDir(NUVRA_AUDIO_DIR).filePath(name)).toString());
}

// The longest time the event loop went without running a 10 ms timer: how long the UI thread
// was held up.
struct StallMeter {
    StallMeter() {
        QObject::connect(&timer, &QTimer::timeout,
                         [this] { longest = std::max(longest, sinceLast.restart()); });
        sinceLast.start();
        timer.start(10);
    }
    QTimer timer;
    QElapsedTimer sinceLast;
    qint64 longest = 0;
};

// The items the player went through while playing, without repeats.
struct Heard {
    explicit Heard(AudioPlaylistPlayer &player) {
        QObject::connect(&player, &AudioPlaylistPlayer::changed, &player, [this, &player] {
            if (player.isPlaying() && (items.isEmpty() || items.last() != player.currentIndex()))
                items << player.currentIndex();
        });
    }
    QList<int> items;
};

QCoro::Task<> fill(AudioPlaylistPlayer &player, QList<AudioItem> items) {
    for (auto &item : items)
        co_await player.add(item);
    co_await player.setSource(true);
}

void playToTheEnd(AudioPlaylistPlayer &player) {
    player.play();
    QTRY_VERIFY_WITH_TIMEOUT(!player.isPlaying(), 15000);
}

} // namespace

class TestAudioSources : public QObject {
    Q_OBJECT

    MediaServer server;
    QTemporaryDir folder;
    QString garbage;

private slots:
    void initTestCase() {
        server.serve("/name.mp3", assetBytes("audio-half-way.mp3"));
        server.serve("/broken.mp3", "oops", MediaServer::Fault::ServerError);
        server.serve("/stalls.mp3", assetBytes("audio-welcome.mp3"),
                     MediaServer::Fault::StallHalfway);
        garbage = folder.filePath("garbage.mp3");
        QFile file(garbage);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(testing::fileBytes(4000, 'g'));
        // The media backend loads its plugins once per process: not within a measured case.
        QtAudioPlaylistPlayer warmUp;
        fill(warmUp, {localSound("audio-half-way.mp3")});
        playToTheEnd(warmUp);
    }

    // An item that cannot play is passed over without holding up the UI thread (a failed
    // media pipeline blocks a second on its next state change), and the item after it plays.
    void aFailingItemCostsOnlyItsSilence_data() {
        QTest::addColumn<bool>("cached");
        QTest::addColumn<QString>("source");
        QTest::newRow("404 streamed") << false << server.url("/missing.mp3");
        QTest::newRow("404 through the cache") << true << server.url("/missing.mp3");
        QTest::newRow("500 through the cache") << true << server.url("/broken.mp3");
        QTest::newRow("stalled download") << true << server.url("/stalls.mp3");
        QTest::newRow("file that does not decode")
            << false << QUrl::fromLocalFile(garbage).toString();
    }
    void aFailingItemCostsOnlyItsSilence() {
        QFETCH(bool, cached);
        QFETCH(QString, source);
        QTemporaryDir cacheFolder;
        auto cache = std::make_shared<DiskFileCache>(DiskFileCacheOptions{
            .directory = cacheFolder.path(), .stallTimeout = std::chrono::milliseconds(300)});
        QtAudioPlaylistPlayer player(cached ? cache : nullptr);
        Heard heard(player);
        StallMeter stalls;
        fill(player, {AudioItem::url(source), localSound("audio-half-way.mp3")});
        playToTheEnd(player);
        QCOMPARE(heard.items.last(), 1);
        // The calls a player makes after an item failed: none of them waits either.
        player.stop();
        player.clear();
        player.add(AudioItem::url(source));
        player.play();
        QTest::qWait(800);
        player.stop();
        player.release();
#if !defined(__SANITIZE_ADDRESS__)
        // A blocked pipeline shows as a stall of about a second; the sanitizers' slowdown alone
        // comes near that, so there only what is heard is checked.
        QVERIFY2(stalls.longest < 400, qPrintable(QString::number(stalls.longest) + " ms"));
#endif
    }

    // Through the cache, a network item is fetched once however often it is queued and by
    // however many players; the first play waits for the download, later ones play the file.
    void aNetworkItemCrossesTheNetworkOnce() {
        QTemporaryDir cacheFolder;
        auto cache =
            std::make_shared<DiskFileCache>(DiskFileCacheOptions{.directory = cacheFolder.path()});
        const int before = server.requestsOf("/name.mp3");
        const AudioItem name = AudioItem::url(server.url("/name.mp3"));
        {
            QtAudioPlaylistPlayer player(cache);
            Heard heard(player);
            fill(player, {name, localSound("audio-welcome.mp3")});
            playToTheEnd(player);
            QCOMPARE(heard.items, (QList<int>{0, 1}));
            // A restart builds the queue again.
            player.clear();
            fill(player, {name});
            playToTheEnd(player);
            QCOMPARE(heard.items, (QList<int>{0, 1, 0}));
        }
        QtAudioPlaylistPlayer next(cache);
        Heard heard(next);
        fill(next, {name});
        playToTheEnd(next);
        QCOMPARE(heard.items, QList<int>{0});
        QCOMPARE(server.requestsOf("/name.mp3") - before, 1);
    }
};

QTEST_MAIN(TestAudioSources)
#include "tst_audio_sources.moc"
