/*
 * Asks the cache first, then has VideoPlayers make the player from the kept file or the network
 * URL. On a miss it also starts a download that it does not wait for. Failures of the lookup or of
 * the creation reach the caller as VideoLoadError.
 */
#include "media/video_player_service.h"

#include "media/media_ports.h"

namespace nuvra {

CachedVideoPlayerService::CachedVideoPlayerService(std::shared_ptr<FileCache> cache,
                                                   std::shared_ptr<VideoPlayers> players,
                                                   VideoPlayerOptions options)
    : m_cache(std::move(cache))
    , m_players(std::move(players))
    , m_options(options) {}

QCoro::Task<std::shared_ptr<VideoPlayer>>
CachedVideoPlayerService::getControllerForVideo(QString url) {
    // Copies: the service may go while this waits.
    const auto cache = m_cache;
    const auto players = m_players;
    const auto options = m_options;
    std::optional<CachedFileInfo> kept;
    try {
        kept = co_await cache->getFileFromCache(url);
    } catch (...) {
        throw VideoLoadError();
    }
    try {
        if (!kept) {
            // Requested before create(), because VideoPlayers asks the cache, while making a
            // network player, whether the URL is already downloading.
            [](std::shared_ptr<FileCache> cache, QString url) -> QCoro::Task<> {
                try {
                    co_await cache->downloadFile(url);
                } catch (...) {
                }
            }(cache, url);
            co_return players->create(VideoSource::network(QUrl(url)), options);
        }
        co_return players->create(VideoSource::file(kept->localPath), options);
    } catch (...) {
        // Covers the VideoPlayerError that create() throws when the factory gives no player.
        throw VideoLoadError();
    }
}

const Provider<std::shared_ptr<VideoPlayerService>> videoPlayerRepositoryProvider =
    Provider<std::shared_ptr<VideoPlayerService>>::keepAlive(
        [](Ref &ref) -> std::shared_ptr<VideoPlayerService> {
            return std::make_shared<CachedVideoPlayerService>(
                ref.read(fileCacheProvider), ref.read(videoPlayersProvider), kVideoPlayerOptions);
        });

} // namespace nuvra
