#include "media/video_players.h"

#include "media/media_ports.h"

namespace nuvra {

VideoPlayers::VideoPlayers(std::shared_ptr<VideoPlayerFactory> factory,
                           std::shared_ptr<FileCache> cache,
                           std::shared_ptr<AppLifecycle> lifecycle)
    : m_factory(std::move(factory))
    , m_cache(std::move(cache))
    , m_lifecycle(std::move(lifecycle)) {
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

// A player that streams a video the cache is fetching at the same time plays the cache's copy
// once it is complete, so a looping video is not streamed again on every loop.
QCoro::Task<> VideoPlayers::continueFromCache(std::shared_ptr<VideoPlayer> player, QString url) {
    const std::shared_ptr<FileCache> cache = m_cache;
    QPointer<VideoPlayer> target = player.get();
    player.reset(); // the wait must not keep the player alive
    const std::optional<CachedFileInfo> file = co_await cache->whenDownloaded(url);
    if (!file || !target || target->isReleased())
        co_return;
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
        return std::make_shared<VideoPlayers>(ref.read(videoPlayerFactoryProvider),
                                              ref.read(fileCacheProvider),
                                              ref.read(appLifecycleProvider));
    });

} // namespace nuvra
