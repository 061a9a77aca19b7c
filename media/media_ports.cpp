/*
 * Binds each media port to its desktop implementation.
 */
#include "media/media_ports.h"

#include "platform/disk_file_cache.h"
#include "platform/qt_video_player.h"

namespace nuvra {

// The return type is spelled out because make_shared yields a DiskFileCache pointer, while the
// provider holds the interface.
const Provider<std::shared_ptr<FileCache>> fileCacheProvider =
    Provider<std::shared_ptr<FileCache>>::keepAlive(
        [](Ref &) -> std::shared_ptr<FileCache> { return std::make_shared<DiskFileCache>(); });

const Provider<std::shared_ptr<VideoPlayerFactory>> videoPlayerFactoryProvider =
    Provider<std::shared_ptr<VideoPlayerFactory>>::keepAlive(
        [](Ref &) -> std::shared_ptr<VideoPlayerFactory> {
            return std::make_shared<QtVideoPlayerFactory>();
        });

const Provider<std::shared_ptr<AppLifecycle>> appLifecycleProvider =
    Provider<std::shared_ptr<AppLifecycle>>::keepAlive([](Ref &) -> std::shared_ptr<AppLifecycle> {
        // Its constructor connects to qGuiApp, so the QGuiApplication must exist before this runs.
        return std::make_shared<DesktopAppLifecycle>();
    });

} // namespace nuvra
