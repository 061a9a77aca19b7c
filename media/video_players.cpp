#include "media/video_players.h"

#include "core/clock_provider.h"
#include "media/media_ports.h"

namespace nuvra {

VideoPlayers::VideoPlayers(std::shared_ptr<VideoPlayerFactory> factory,
                           std::shared_ptr<FileCache> cache,
                           std::shared_ptr<AppLifecycle> lifecycle, std::shared_ptr<Clock> clock)
    : m_factory(std::move(factory))
    , m_cache(std::move(cache))
    , m_lifecycle(std::move(lifecycle))
    , m_clock(std::move(clock)) {
    if (m_lifecycle) {
        connect(m_lifecycle.get(), &AppLifecycle::paused, this, &VideoPlayers::pauseAll);
        connect(m_lifecycle.get(), &AppLifecycle::resumed, this, &VideoPlayers::resumeAll);
    }
}

VideoPlayers::~VideoPlayers() = default;

std::shared_ptr<VideoPlayer> VideoPlayers::create(const VideoSource &source,
                                                  const VideoPlayerOptions &options) {
    std::shared_ptr<VideoPlayer> player = m_factory->create(source, options);
    if (!player)
        throw VideoPlayerError("no video player");
    if (source.isFile() && m_cache) {
        player->keepWhileAlive(m_cache->hold(source.localPath()));
        // A kept file that does not play is dropped, so the next showing fetches it afresh.
        VideoPlayer *raw = player.get();
        std::weak_ptr<FileCache> cache = m_cache;
        auto dropped = std::make_shared<bool>(false);
        connect(raw, &VideoPlayer::changed, this, [raw, cache, dropped, path = source.localPath()] {
            if (*dropped || !raw->value().hasError() || raw->isInitialized())
                return;
            *dropped = true;
            if (auto c = cache.lock())
                c->discard(path);
        });
    }
    if (!source.isFile() && m_cache)
        continueFromCache(player, source.url.toString());
    // A play request made while the app is in the background (a player created there, or one
    // an owner starts there) waits for the return, like the players paused at the pause.
    if (!options.allowBackgroundPlayback) {
        VideoPlayer *raw = player.get();
        connect(raw, &VideoPlayer::changed, this, [this, raw] { holdWhileInBackground(raw); });
    }
    m_players.removeAll(nullptr);
    m_players.append(player.get());
    return player;
}

// A network video the cache is fetching at the same time crosses the network once: the player
// waits a moment for the cache's copy and plays it from the start. A download that takes longer
// is streamed meanwhile, and the loop goes on over the copy once it is complete, so a looping
// video is not streamed again on every loop.
QCoro::Task<> VideoPlayers::continueFromCache(std::shared_ptr<VideoPlayer> player, QString url) {
    const std::shared_ptr<FileCache> cache = m_cache;
    const std::shared_ptr<Clock> clock = m_clock; // outlives the deadline below
    QPointer<VideoPlayer> target = player.get();
    player.reset(); // the wait must not keep the player alive
    TimerHandle deadline;
    if (clock) {
        target->waitForLocalCopy();
        deadline = clock->singleShot(kLocalCopyWait, [target] {
            if (target)
                target->streamNow();
        });
    }
    const bool underWay = cache->isDownloading(url);
    std::optional<CachedFileInfo> file = co_await cache->whenDownloaded(url);
    if (!target || target->isReleased())
        co_return;
    if (!file) {
        // Completed before the player was made, or failed.
        try {
            file = co_await cache->getFileFromCache(url);
        } catch (const FileCacheError &) {
        }
        if (!target || target->isReleased())
            co_return;
    }
    if (!file && !underWay) {
        // Nothing kept and nothing under way: the player was asked for before anything asked
        // the cache (a view makes its player while its own lookup is still pending). The cache
        // fetches the file now, and the player waits for that copy as for one under way.
        try {
            file = co_await cache->getSingleFile(url);
        } catch (const FileCacheError &) {
        }
        if (!target || target->isReleased())
            co_return;
    }
    deadline.cancel();
    if (!file) {
        target->streamNow();
        co_return;
    }
    target->keepWhileAlive(cache->hold(file->localPath));
    target->continueFromFile(file->localPath);
}

std::shared_ptr<VideoPlayer> VideoPlayers::create(const QString &url,
                                                  const std::optional<CachedFileInfo> &fileInfo,
                                                  const VideoPlayerOptions &options) {
    if (fileInfo && !fileInfo->localPath.isEmpty())
        return create(VideoSource::file(fileInfo->localPath), options);
    return create(VideoSource::network(QUrl(url)), options);
}

QList<VideoPlayer *> VideoPlayers::players() const {
    QList<VideoPlayer *> alive;
    for (const auto &p : m_players)
        if (p && !p->isReleased())
            alive.append(p.data());
    return alive;
}

void VideoPlayers::pauseAll() {
    for (VideoPlayer *player : players())
        holdWhileInBackground(player);
}

void VideoPlayers::holdWhileInBackground(VideoPlayer *player) {
    if (!m_lifecycle || !m_lifecycle->isPaused() || player->isReleased() ||
        player->options().allowBackgroundPlayback || !player->isPlaying())
        return;
    if (!m_pausedByLifecycle.contains(player))
        m_pausedByLifecycle.append(player);
    player->pause();
}

void VideoPlayers::resumeAll() {
    const auto paused = std::exchange(m_pausedByLifecycle, {});
    for (const auto &player : paused)
        if (player && !player->isReleased())
            player->play();
}

const Provider<std::shared_ptr<VideoPlayers>> videoPlayersProvider =
    Provider<std::shared_ptr<VideoPlayers>>::keepAlive([](Ref &ref) {
        return std::make_shared<VideoPlayers>(
            ref.read(videoPlayerFactoryProvider), ref.read(fileCacheProvider),
            ref.read(appLifecycleProvider), ref.read(clockProvider));
    });

} // namespace nuvra
