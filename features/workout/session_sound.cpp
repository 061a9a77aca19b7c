#include "features/workout/session_sound.h"

#include "bridge/playback_ports.h"
#include "media/media_ports.h"

#include <QPointer>

namespace nuvra::workout {

namespace {

// Plays a module sound once. Every failure is swallowed: the screens work silently.
QCoro::Task<> playOnce(std::shared_ptr<AudioSession> session,
                       std::shared_ptr<AppLifecycle> lifecycle,
                       QPointer<AudioPlaylistPlayer> player, QString asset) {
    try {
        if (session)
            co_await session->configureForSpeech();
        if (!player)
            co_return;
        co_await player->add(AudioItem::asset(asset));
        if (!player)
            co_return;
        co_await player->setSource(true);
        if (!player)
            co_return;
        // Nothing sounds in the background: a screen that starts there speaks on the return,
        // if it is still shown (the connection goes with the player).
        if (lifecycle && lifecycle->isPaused()) {
            auto once = std::make_shared<QMetaObject::Connection>();
            *once = QObject::connect(lifecycle.get(), &AppLifecycle::resumed, player.data(),
                                     [player, once] {
                                         QObject::disconnect(*once);
                                         if (player)
                                             player->play();
                                     });
            co_return;
        }
        player->play();
    } catch (...) {
    }
}

} // namespace

std::unique_ptr<AudioPlaylistPlayer> startSound(ModuleScope &scope, const char *asset) {
    Container &container = scope.container();
    std::unique_ptr<AudioPlaylistPlayer> player =
        container.read(audioPlayerFactoryProvider)(container.read(fileCacheProvider));
    playOnce(container.read(audioSessionProvider), container.read(appLifecycleProvider),
             QPointer(player.get()), QString::fromLatin1(asset));
    return player;
}

void releaseSound(std::unique_ptr<AudioPlaylistPlayer> &player) {
    if (player)
        player->release();
    player.reset();
}

} // namespace nuvra::workout
