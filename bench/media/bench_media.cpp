// Bytes the server sends for each showing of a video, through both ways to a video (the
// cache-first lookup that CachedVideoPlayer uses, and the notifier's muted loop), with Qt
// Multimedia players, the device file cache and the demo backend. Goal: nothing on the second
// showing, and on the first one the file once (the cache's download, which the player plays)
// however long the looping video stays on screen. Also the time from showing to a player that
// can play.
//
//   QT_QPA_PLATFORM=offscreen build/bench/bench/media/bench_media [--runs N] [--seconds S]
//       [--video videos/x.mp4]
//
// Prints one JSON line per showing.

#include "core/provider.h"
#include "demo/backend/demo_backend.h"
#include "media/cached_file_provider.h"
#include "media/media_ports.h"
#include "media/video_player_notifier.h"
#include "media/video_players.h"
#include "platform/disk_file_cache.h"

#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

using namespace nuvra;
using namespace std::chrono_literals;

namespace {

void spin(std::chrono::milliseconds ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Spins until `done` holds or `limit` passes; false on the limit.
template <class F> bool spinUntil(F done, std::chrono::milliseconds limit = 15s) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > limit.count())
            return false;
        spin(10ms);
    }
    return true;
}

struct Showing {
    qint64 bytes = 0;
    qint64 readyMs = -1;
    bool fromFile = false;
};

// The cache-first way: look the URL up, play the file or stream while the cache fills.
Showing showCacheFirst(Container &container, const QString &url, std::chrono::milliseconds shown) {
    Showing s;
    QElapsedTimer timer;
    timer.start();
    auto watch = container.listen(cachedFileProvider(url), [] {});
    spinUntil([&] { return !container.read(cachedFileProvider(url)).isLoading(); });
    const auto info = *container.read(cachedFileProvider(url)).value();
    auto player = container.read(videoPlayersProvider)->create(url, info);
    s.fromFile = player->source().isFile();
    player->setLooping(true);
    auto init = player->initialize();
    player->play();
    spinUntil([&] { return player->isInitialized() || player->value().hasError(); });
    s.readyMs = timer.elapsed();
    spin(shown);
    player->release();
    return s;
}

// The notifier's way: a muted looping player per URL.
Showing showNotifier(Container &container, const QString &url, std::chrono::milliseconds shown) {
    Showing s;
    QElapsedTimer timer;
    timer.start();
    auto watch = container.listen(videoPlayerNotifierProvider(url), [] {});
    spinUntil([&] { return !container.read(videoPlayerNotifierProvider(url)).isLoading(); });
    const auto value = container.read(videoPlayerNotifierProvider(url));
    if (value.hasData()) {
        s.readyMs = timer.elapsed();
        s.fromFile = (*value.value())->source().isFile();
    }
    spin(shown);
    return s;
}

} // namespace

int main(int argc, char **argv) {
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption runs("runs", "showings after the first", "N", "3");
    const QCommandLineOption video("video", "media path", "PATH", "videos/squat.mp4");
    const QCommandLineOption seconds("seconds", "time each showing stays on screen", "S", "1.5");
    parser.addOptions({runs, video, seconds});
    parser.process(app);

    demo::DemoBackend backend;
    if (!backend.listen())
        return 1;
    const QString path = parser.value(video);
    const QString url = backend.mediaUrl(path);
    const auto shown = std::chrono::milliseconds(qint64(parser.value(seconds).toDouble() * 1000));
    const auto requestsOf = [&] {
        int n = 0;
        for (const auto &request : backend.requests())
            n += request.path.endsWith(path);
        return n;
    };

    for (const char *way : {"cache-first", "notifier"}) {
        QTemporaryDir dir;
        Container container;
        auto cache = std::make_shared<DiskFileCache>(DiskFileCacheOptions{.directory = dir.path()});
        container.overrideWithValue(fileCacheProvider, std::shared_ptr<FileCache>(cache));
        const bool cacheFirst = std::string_view(way) == "cache-first";
        const int total = 1 + parser.value(runs).toInt();
        for (int i = 0; i < total; ++i) {
            const qint64 before = backend.mediaBytesServed(path);
            const int requestsBefore = requestsOf();
            Showing s = cacheFirst ? showCacheFirst(container, url, shown)
                                   : showNotifier(container, url, shown);
            container.dropUnwatched();
            // The first showing ends once the cache holds the file and the last player is gone.
            spinUntil([&] { return !cache->isDownloading(url); });
            spin(1200ms);
            s.bytes = backend.mediaBytesServed(path) - before;
            std::printf("{\"way\":\"%s\",\"showing\":%d,\"fromFile\":%s,\"bytesDownloaded\":%lld,"
                        "\"requests\":%d,\"readyMs\":%lld,\"fileBytes\":%lld}\n",
                        way, i + 1, s.fromFile ? "true" : "false", (long long)s.bytes,
                        requestsOf() - requestsBefore, (long long)s.readyMs,
                        (long long)cache->totalBytes());
            std::fflush(stdout);
        }
    }
    return 0;
}
