/*
 * Answers the inspector's media commands. One takes a snapshot of the video players and the file
 * cache, both looked up through the container's providers, and changes no playback; the other
 * feeds the app lifecycle a Qt application state, as if the window had been hidden or activated.
 */
#include "demo/host/inspector_media.h"

#include "media/media_ports.h"
#include "media/video_players.h"
#include "platform/disk_file_cache.h"

namespace nuvra::demo {

namespace {

std::string utf8(const QString &text) {
    return text.toStdString();
}

// The order of the checks matters: an error wins over everything else, so a player that failed
// before it was initialized reads "error" and not "loading". "paused" means initialized but not
// playing, whatever the reason.
std::string stateOf(const VideoPlayer &player) {
    const auto &v = player.value();
    if (v.hasError())
        return "error";
    if (!v.isInitialized)
        return "loading";
    return v.isPlaying ? "playing" : "paused";
}

} // namespace

Json inspectMedia(Container &container) {
    Json players = Json::array();
    for (VideoPlayer *player : container.read(videoPlayersProvider)->players()) {
        const auto &v = player->value();
        players.push_back({
            {"state", stateOf(*player)},
            {"source", player->source().isFile() ? "file" : "network"},
            // A file's name is a hash; a network URL is the backend's own media address.
            {"url", utf8(player->source().isFile() ? player->source().localPath()
                                                   : player->source().url.toString())},
            {"positionMs", v.position.count()},
            {"durationMs", v.duration.count()},
            {"looping", v.isLooping},
            {"volume", v.volume},
            {"width", v.size.width()},
            {"height", v.size.height()},
        });
    }
    Json cache = Json::object();
    // Only a disk cache has these figures; with another FileCache, or none, the cast gives null
    // and "cache" stays an empty object.
    if (auto *disk = dynamic_cast<DiskFileCache *>(container.read(fileCacheProvider).get())) {
        cache = {{"directory", utf8(disk->directory())},
                 {"bytes", disk->totalBytes()},
                 {"maxBytes", disk->maxBytes()},
                 {"bytesDownloaded", disk->bytesDownloaded()}};
    }
    return {{"players", std::move(players)}, {"cache", std::move(cache)}};
}

Json applyLifecycle(DesktopAppLifecycle &lifecycle, const Json &command) {
    const auto state = json::required<std::string>(command, "state");
    // The match is exact, and another word throws before the lifecycle is touched.
    if (state == "paused")
        lifecycle.applyApplicationState(Qt::ApplicationHidden);
    else if (state == "resumed")
        lifecycle.applyApplicationState(Qt::ApplicationActive);
    else
        throw JsonError("\"state\" must be \"paused\" or \"resumed\"");
    // Read back from the lifecycle, not echoed from the command, so the answer shows the state it
    // really holds.
    return {{"paused", lifecycle.isPaused()}};
}

} // namespace nuvra::demo
