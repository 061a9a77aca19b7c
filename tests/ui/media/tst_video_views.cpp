// The video views rendered in a real window (under xvfb-run: video frames draw only there),
// with Qt Multimedia players and the device file cache against the demo backend; and with fake
// players where the timing of initialisation matters.

#include "core/clock_provider.h"
#include "demo/backend/demo_backend.h"
#include "kit_harness.h"
#include "media/media_ports.h"
#include "media/video_players.h"
#include "media_server.h"
#include "platform/disk_file_cache.h"
#include "platform/fakes/fake_app_lifecycle.h"
#include "platform/fakes/fake_video_player.h"

#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

#include "await_task.h"

Q_IMPORT_QML_PLUGIN(Nuvra_UiPlugin)

using namespace nuvra;
using namespace nuvra::testing;
using namespace std::chrono_literals;

namespace {

QQuickItem *findItem(QQuickItem *item, const QString &name) {
    if (!item)
        return nullptr;
    if (item->objectName() == name)
        return item;
    for (QQuickItem *child : item->childItems())
        if (QQuickItem *found = findItem(child, name))
            return found;
    return nullptr;
}

// Whether the window shows roughly `colour` at `item`'s point (x, y).
bool showsColour(QQuickView &view, QQuickItem *item, QPointF at, QColor colour) {
    if (!item)
        return false;
    const QImage image = view.grabWindow();
    const QPoint p = item->mapToScene(at).toPoint();
    const QColor seen = image.pixelColor(p);
    return std::abs(seen.red() - colour.red()) < 24 &&
           std::abs(seen.green() - colour.green()) < 24 &&
           std::abs(seen.blue() - colour.blue()) < 24;
}

// The background of the generated "squat" video.
const QColor kSquatNavy(0x17, 0x29, 0x57);

struct Screen {
    explicit Screen(KitHarness &h)
        : view(h.engine.get(), nullptr) {
        view.resize(390, 844);
    }
    void show(const QString &file, const QVariantMap &properties) {
        view.setInitialProperties(properties);
        view.setSource(QUrl::fromLocalFile(QStringLiteral(NUVRA_MEDIA_QML_DIR "/") + file));
        if (view.status() != QQuickView::Ready)
            qWarning() << view.errors();
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
    }
    void clear() { view.setSource(QUrl()); }
    QQuickItem *find(const QString &name) { return findItem(view.rootObject(), name); }
    QImage shot(const QString &name) {
        QImage image = view.grabWindow();
        image.save(testOutputDir() + QStringLiteral("/media_") + name + QStringLiteral(".png"));
        return image;
    }
    QQuickView view;
};

} // namespace

class TestVideoViews : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // The first showing streams from the network while the cache fills; the next one plays the
    // kept file and the server sends nothing more. Paused with the app, playing again after.
    void secondShowingPlaysTheKeptFile() {
        demo::DemoBackend backend;
        QVERIFY(backend.listen());
        QTemporaryDir dir;
        auto cache = std::make_shared<DiskFileCache>(DiskFileCacheOptions{.directory = dir.path()});
        auto lifecycle = std::make_shared<FakeAppLifecycle>();
        KitHarness h;
        h.container.overrideWithValue(fileCacheProvider, std::shared_ptr<FileCache>(cache));
        h.container.overrideWithValue(appLifecycleProvider,
                                      std::shared_ptr<AppLifecycle>(lifecycle));
        // The first showing's wait for the cache's copy never runs out here, however slow the
        // machine: it plays the copy, as it does when the download is quick.
        h.container.overrideWithValue(clockProvider,
                                      std::shared_ptr<Clock>(std::make_shared<ManualClock>()));
        const QString path = QStringLiteral("videos/squat.mp4");
        const QString url = backend.mediaUrl(path);
        QSignalSpy stored(cache.get(), &DiskFileCache::stored);
        auto players = h.container.read(videoPlayersProvider);

        Screen screen(h);
        screen.show("CachedVideoPage.qml", {{"videoUrl", url}});
        QQuickItem *player = screen.find("player");
        QTRY_COMPARE_WITH_TIMEOUT(players->players().size(), 1, 10000);
        QVERIFY(!players->players().first()->source().isFile());
        QTRY_VERIFY_WITH_TIMEOUT(showsColour(screen.view, player, {20, 20}, kSquatNavy), 15000);
        QTRY_COMPARE_WITH_TIMEOUT(stored.count(), 1, 15000);
        screen.shot("first_showing");
        QVERIFY(players->players().first()->value().isLooping);
        QCOMPARE(players->players().first()->value().volume, 1.0);

        screen.clear();
        h.container.dropUnwatched();
        QTRY_VERIFY(players->players().isEmpty());
        const qint64 sentBefore = backend.mediaBytesServed(path);
        QVERIFY(sentBefore > 0);

        screen.show("CachedVideoPage.qml", {{"videoUrl", url}});
        player = screen.find("player");
        QTRY_COMPARE_WITH_TIMEOUT(players->players().size(), 1, 10000);
        VideoPlayer *second = players->players().first();
        QVERIFY(second->source().isFile());
        QCOMPARE(second->source().localPath(), cache->pathFor(url));
        QTRY_VERIFY_WITH_TIMEOUT(showsColour(screen.view, player, {20, 20}, kSquatNavy), 15000);
        QTRY_VERIFY_WITH_TIMEOUT(second->value().position > 1500ms, 10000);
        screen.shot("second_showing");
        QTest::qWait(500);
        screen.shot("second_showing_b");
        QCOMPARE(backend.mediaBytesServed(path), sentBefore);

        lifecycle->emitPaused();
        QVERIFY(!second->isPlaying());
        QTest::qWait(300);
        const auto pausedAt = second->value().position;
        QTest::qWait(500);
        QCOMPARE(second->value().position, pausedAt);
        lifecycle->emitResumed();
        QVERIFY(second->isPlaying());
        QTRY_VERIFY_WITH_TIMEOUT(second->value().position != pausedAt, 5000);
        // Also once the first player's pipeline is gone.
        QTest::qWait(1200);
        QCOMPARE(backend.mediaBytesServed(path), sentBefore);
        // One request, the cache's download, which the first player played: it carried no API
        // key.
        int mediaRequests = 0;
        for (const auto &request : backend.requests()) {
            if (!request.path.startsWith("/media/"))
                continue;
            ++mediaRequests;
            QVERIFY(!request.header("Authorization"));
        }
        QCOMPARE(mediaRequests, 1);
    }

    // A kept file that Qt Multimedia cannot play is dropped from the cache.
    void keptFileThatDoesNotPlayIsDropped() {
        MediaServer server;
        server.serve("/bad.mp4", QByteArray(20000, 'x'));
        QTemporaryDir dir;
        auto cache = std::make_shared<DiskFileCache>(DiskFileCacheOptions{.directory = dir.path()});
        KitHarness h;
        h.container.overrideWithValue(fileCacheProvider, std::shared_ptr<FileCache>(cache));
        const QString url = server.url("/bad.mp4");
        TaskWatch<CachedFileInfo> download(cache->getSingleFile(url));
        QVERIFY(download.wait().value);
        auto player =
            h.container.read(videoPlayersProvider)->create(url, *download.outcome().value);
        TaskWatch<void> init(player->initialize());
        QVERIFY(init.wait().errorAs<VideoPlayerError>());
        QVERIFY(!TaskWatch(cache->getFileFromCache(url)).wait().value->has_value());
    }

    // A player that does not loop stops at the end and says so.
    void endOfVideoStopsPlaying() {
        demo::DemoBackend backend;
        QVERIFY(backend.listen());
        KitHarness h;
        auto player = h.container.read(videoPlayersProvider)
                          ->create(backend.mediaUrl("videos/squat.mp4"), std::nullopt);
        TaskWatch<void> init(player->initialize());
        QVERIFY(init.wait().value);
        QCOMPARE(player->value().duration, 4000ms);
        QCOMPARE(player->value().size, QSize(360, 360));
        QCOMPARE(player->aspectRatio(), 1.0);
        player->seekTo(3600ms);
        player->play();
        QVERIFY(player->isPlaying());
        QTRY_VERIFY_WITH_TIMEOUT(!player->isPlaying(), 5000);
        QVERIFY(player->value().position > 3500ms);
    }

    // Only http(s) and local files reach the media framework; anything else fails at once.
    void unplayableAddressesFail_data() {
        QTest::addColumn<QString>("url");
        QTest::newRow("empty") << "";
        QTest::newRow("no scheme") << "videos/squat.mp4";
        QTest::newRow("rtsp") << "rtsp://127.0.0.1/v";
        QTest::newRow("no host") << "http:///v.mp4";
    }
    void unplayableAddressesFail() {
        QFETCH(QString, url);
        KitHarness h;
        auto player = h.container.read(videoPlayersProvider)->create(url, std::nullopt);
        TaskWatch<void> init(player->initialize());
        QVERIFY(init.wait(2s).errorAs<VideoPlayerError>());
        QVERIFY(player->value().hasError());
    }

    // Every view on one screen, with real players: the looping muted widget, the empty states,
    // the loading sweep, the instructions and the controls in both states.
    void gallery() {
        demo::DemoBackend backend;
        QVERIFY(backend.listen());
        QTemporaryDir dir;
        KitHarness h;
        h.container.overrideWithValue(fileCacheProvider,
                                      std::shared_ptr<FileCache>(std::make_shared<DiskFileCache>(
                                          DiskFileCacheOptions{.directory = dir.path()})));
        auto players = h.container.read(videoPlayersProvider);
        Screen screen(h);
        screen.show("GalleryPage.qml", {{"videoUrl", backend.mediaUrl("videos/squat.mp4")},
                                        {"missingUrl", backend.mediaUrl("videos/nothing.mp4")}});
        QQuickItem *widget = screen.find("widget");
        QTRY_VERIFY_WITH_TIMEOUT(showsColour(screen.view, widget, {20, 20}, kSquatNavy), 15000);
        QTRY_VERIFY_WITH_TIMEOUT(
            showsColour(screen.view, screen.find("cached"), {20, 20}, kSquatNavy), 15000);
        // The widget's player is muted and loops; the missing video shows EmptyVideo.
        VideoPlayer *muted = nullptr;
        for (VideoPlayer *p : players->players())
            if (p->value().volume == 0.0)
                muted = p;
        QVERIFY(muted);
        QVERIFY(muted->value().isLooping);
        QTRY_VERIFY_WITH_TIMEOUT(findItem(screen.find("missing"), "emptyVideo")->isVisible(),
                                 10000);
        QVERIFY(findItem(screen.find("noUrl"), "emptyVideo")->isVisible());
        QCOMPARE(findItem(screen.find("instructions"), "instruction") != nullptr, true);
        QTest::qWait(400);
        screen.shot("gallery");
    }

    // Until its player has initialised, NuvraVideoPlayer shows VideoLoading and the widget its
    // spinner, never an empty picture.
    void loadingUntilInitialised() {
        KitHarness h;
        auto factory = std::make_shared<FakeVideoPlayerFactory>();
        h.container.overrideWithValue(videoPlayerFactoryProvider,
                                      std::shared_ptr<VideoPlayerFactory>(factory));
        h.container.overrideWithValue(
            fileCacheProvider,
            std::shared_ptr<FileCache>(std::make_shared<DiskFileCache>(
                DiskFileCacheOptions{.directory = QDir::tempPath() + "/nuvra-media-test"})));
        Screen screen(h);
        screen.show("NuvraVideoPage.qml",
                    {{"videoUrl", QStringLiteral("http://127.0.0.1:9/v.mp4")}});
        QTRY_COMPARE(factory->players.size(), 2);
        QQuickItem *nuvra = screen.find("nuvra");
        QQuickItem *widget = screen.find("widget");
        QVERIFY(findItem(nuvra, "videoLoading")->isVisible());
        QVERIFY(!findItem(nuvra, "videoPicture")->isVisible());
        QVERIFY(findItem(widget, "videoSpinner")->isVisible());
        QVERIFY(!findItem(widget, "videoPicture")->isVisible());
        for (auto &player : factory->players)
            player->finishInitialize();
        QTRY_VERIFY(findItem(nuvra, "videoPicture")->isVisible());
        QTRY_VERIFY(findItem(widget, "videoPicture")->isVisible());
        QVERIFY(!findItem(nuvra, "videoLoading")->isVisible());
        QVERIFY(!findItem(widget, "videoSpinner")->isVisible());
        // NuvraVideoPlayer loops with its sound on and was asked to play at once.
        QPointer<FakeVideoPlayer> own;
        for (const auto &player : factory->players)
            if (!player->calls.contains("setVolume(0)"))
                own = player;
        QVERIFY(own);
        QCOMPARE(own->calls.mid(0, 3), QStringList({"setLooping(true)", "initialize", "play"}));
        QCOMPARE(own->value().volume, 1.0);
        screen.clear();
        QTRY_VERIFY(own == nullptr || own->isReleased());
    }

    // Real clicks on the bar: the previous button's double tap runs only its own action, and
    // only when it has one; the icon follows isPlaying alone.
    void controlsBar_data() {
        QTest::addColumn<bool>("doubleTapEnabled");
        QTest::newRow("with a double-tap action") << true;
        QTest::newRow("without") << false;
    }
    void controlsBar() {
        QFETCH(bool, doubleTapEnabled);
        KitHarness h;
        auto clock = std::make_shared<ManualClock>();
        h.container.overrideWithValue(clockProvider, std::shared_ptr<Clock>(clock));
        Screen screen(h);
        screen.show("ControlsPage.qml", {{"doubleTapEnabled", doubleTapEnabled}});
        QObject *page = screen.view.rootObject();
        const auto log = [&] { return page->property("log").toStringList(); };
        const auto centre = [&](const QString &name) {
            QQuickItem *item = screen.find(name);
            return item->mapToScene({item->width() / 2, item->height() / 2}).toPoint();
        };

        QTest::mouseClick(&screen.view, Qt::LeftButton, {}, centre("previousButton"));
        clock->advance(400ms);
        QTRY_COMPARE(log(), QStringList({"previous"}));

        QTest::mouseClick(&screen.view, Qt::LeftButton, {}, centre("previousButton"));
        QTest::mouseClick(&screen.view, Qt::LeftButton, {}, centre("previousButton"), 80);
        clock->advance(400ms);
        QTest::qWait(50);
        QCOMPARE(log().mid(1), doubleTapEnabled ? QStringList({"previousDouble"})
                                                : QStringList({"previous", "previous"}));

        page->setProperty("log", QStringList());
        QTest::mouseClick(&screen.view, Qt::LeftButton, {}, centre("playPauseButton"), 400);
        QTest::mouseClick(&screen.view, Qt::LeftButton, {}, centre("nextButton"), 400);
        QTRY_COMPARE(log(), QStringList({"playPause", "next"}));
        QQuickItem *playPause = screen.find("playPauseButton");
        QCOMPARE(findItem(playPause, "icon")->property("source").toString(),
                 QStringLiteral("assets/play_icon.svg"));
        page->setProperty("playing", true);
        QCOMPARE(findItem(playPause, "icon")->property("source").toString(),
                 QStringLiteral("assets/pause_icon.svg"));
        QCOMPARE(log(), QStringList({"playPause", "next"})); // the bar changed nothing itself
    }
};

QTEST_MAIN(TestVideoViews)
#include "tst_video_views.moc"
