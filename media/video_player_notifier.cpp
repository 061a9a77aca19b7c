/*
 * Gets a player for the URL from the service, initialises it and starts it muted and looping.
 */
#include "media/video_player_notifier.h"

#include "media/video_player_service.h"

namespace nuvra {

QCoro::Task<std::shared_ptr<VideoPlayer>> VideoPlayerNotifier::build() {
    const std::shared_ptr<VideoPlayerService> service = ref().read(videoPlayerRepositoryProvider);
    // Registered before the first wait, so a member dropped meanwhile releases what it made.
    auto made = std::make_shared<std::shared_ptr<VideoPlayer>>();
    // The callback shares the outer pointer with the coroutine, so it sees a player stored later;
    // it stays null when the service throws.
    ref().onDispose([made] {
        if (*made)
            (*made)->release();
    });
    std::shared_ptr<VideoPlayer> player = co_await service->getControllerForVideo(m_url);
    *made = player;
    // If this throws, playback is never started and onDispose still releases the player.
    co_await player->initialize();
    player->setLooping(true);
    player->setVolume(0.0);
    player->play();
    co_return player;
}

const Family<VideoPlayerNotifierProvider, QString> videoPlayerNotifierProvider =
    VideoPlayerNotifierProvider::family<QString>(
        [](QString url) { return std::make_unique<VideoPlayerNotifier>(std::move(url)); });

} // namespace nuvra
