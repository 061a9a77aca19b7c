/*
 * Backs three QML video views with providers from the module's container. Two of the models share
 * one pattern: a URL set before attachment is only stored, attached() subscribes to the provider
 * for that URL, and later URL changes subscribe again. Their refresh() turns the provider's
 * current value into a status plus payload and signals when either differs. The third model
 * listens to no provider; it creates one player on attachment, starts it and releases it on
 * destruction.
 */
#include "video_view_models.h"

#include "media/cached_file_provider.h"
#include "media/video_player_notifier.h"
#include "media/video_players.h"

namespace nuvra {

// The metatype must match exactly, with no conversion tried, so a QVariant holding a string gives
// nullopt. An info with an empty localPath also counts as no file.
std::optional<CachedFileInfo> cachedFileInfoFrom(const QVariant &value) {
    if (value.metaType() == QMetaType::fromType<CachedFileInfo>()) {
        auto info = value.value<CachedFileInfo>();
        if (!info.localPath.isEmpty())
            return info;
    }
    return std::nullopt;
}

// ---------------------------------------------------------------------------------------------

CachedVideoPlayerWidgetModel::CachedVideoPlayerWidgetModel(QObject *parent)
    : ViewModel(parent) {}

CachedVideoPlayerWidgetModel::~CachedVideoPlayerWidgetModel() = default;

void CachedVideoPlayerWidgetModel::setUrl(const QString &url) {
    if (url == m_url)
        return;
    m_url = url;
    Q_EMIT urlChanged();
    if (scope())
        subscribe();
}

QObject *CachedVideoPlayerWidgetModel::player() const {
    return m_status == Ready ? m_player.get() : nullptr;
}

void CachedVideoPlayerWidgetModel::attached(ModuleScope &) {
    subscribe();
}

void CachedVideoPlayerWidgetModel::subscribe() {
    // The old member is let go (and dropped) once the new one is watched.
    Subscription previous = std::move(m_subscription);
    m_subscription =
        scope()->container().listen(videoPlayerNotifierProvider(m_url), [this] { refresh(); });
    // The listener covers later changes; this call picks up the value the provider has now, such
    // as Loading for a new URL.
    refresh();
}

void CachedVideoPlayerWidgetModel::refresh() {
    const auto value = scope()->container().read(videoPlayerNotifierProvider(m_url));
    Status status = Loading;
    std::shared_ptr<VideoPlayer> player;
    if (value.hasError()) {
        // Data that holds a null player falls through both branches and stays Loading, so Ready
        // implies a non-null player.
        status = Error;
    } else if (value.hasData() && *value.value()) {
        status = Ready;
        player = *value.value();
    }
    if (status == m_status && player == m_player)
        return;
    // Both members are set before the signal, so a handler reading status and player sees a
    // matching pair.
    m_status = status;
    m_player = std::move(player);
    Q_EMIT changed();
}

// ---------------------------------------------------------------------------------------------

CachedVideoPlayerModel::CachedVideoPlayerModel(QObject *parent)
    : ViewModel(parent) {}

void CachedVideoPlayerModel::setUrl(const QString &url) {
    if (url == m_url)
        return;
    m_url = url;
    Q_EMIT urlChanged();
    if (scope())
        subscribe();
}

QVariant CachedVideoPlayerModel::fileInfo() const {
    return m_fileInfo ? QVariant::fromValue(*m_fileInfo) : QVariant();
}

void CachedVideoPlayerModel::attached(ModuleScope &) {
    subscribe();
}

void CachedVideoPlayerModel::subscribe() {
    Subscription previous = std::move(m_subscription);
    m_subscription = scope()->container().listen(cachedFileProvider(m_url), [this] { refresh(); });
    refresh();
}

void CachedVideoPlayerModel::refresh() {
    const auto value = scope()->container().read(cachedFileProvider(m_url));
    Status status = Loading;
    std::optional<CachedFileInfo> info;
    // An empty URL is tested first, so it reports Empty whatever the provider holds.
    if (m_url.isEmpty()) {
        status = Empty;
    } else if (value.hasError()) {
        status = Error;
    } else if (value.hasData()) {
        status = Ready;
        // The info may be nullopt here: the status is then Ready while fileInfo() returns an
        // invalid QVariant.
        info = *value.value();
    }
    if (status == m_status && info == m_fileInfo)
        return;
    m_status = status;
    m_fileInfo = std::move(info);
    Q_EMIT changed();
}

// ---------------------------------------------------------------------------------------------

NuvraVideoPlayerModel::NuvraVideoPlayerModel(QObject *parent)
    : ViewModel(parent) {}

NuvraVideoPlayerModel::~NuvraVideoPlayerModel() {
    // Dropping the pointer alone may not end the player, since the initialisation task can still
    // hold a reference.
    if (m_player)
        m_player->release();
}

void NuvraVideoPlayerModel::setUrl(const QString &url) {
    if (url == m_url)
        return;
    m_url = url;
    Q_EMIT urlChanged();
}

void NuvraVideoPlayerModel::setFileInfo(const QVariant &fileInfo) {
    if (fileInfo == m_fileInfo)
        return;
    m_fileInfo = fileInfo;
    Q_EMIT fileInfoChanged();
}

QObject *NuvraVideoPlayerModel::player() const {
    return m_player.get();
}

void NuvraVideoPlayerModel::attached(ModuleScope &scope) {
    try {
        m_player = scope.container()
                       .read(videoPlayersProvider)
                       ->create(m_url, cachedFileInfoFrom(m_fileInfo));
    } catch (const std::exception &) {
        return; // no player: the view keeps showing its loading state
    }
    VideoPlayer *player = m_player.get();
    // Connected before initialisation starts, so its change is not missed. The lambda captures a
    // raw pointer because a shared one would make the player's own connection keep it alive.
    connect(player, &VideoPlayer::changed, this, [this, player] {
        if (player->isInitialized() != m_initialized) {
            m_initialized = player->isInitialized();
            Q_EMIT initializedChanged();
        }
    });
    player->setLooping(true);
    // The task runs on by itself; it holds the player, not this view model.
    [](std::shared_ptr<VideoPlayer> player) -> QCoro::Task<> {
        // The player is a parameter, not a capture, so it lives in the coroutine frame after the
        // temporary lambda is gone.
        try {
            co_await player->initialize();
        } catch (...) {
        }
    }(m_player);
    // Runs as soon as the task first suspends or ends, without waiting for initialisation to
    // finish.
    player->play();
    Q_EMIT playerChanged();
}

} // namespace nuvra
