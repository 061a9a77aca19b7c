#pragma once

// The media ports of one module: the file cache, the video player factory and the app
// lifecycle. The embedding Module supplies them (or the desktop defaults); tests override them
// with fakes before first use:
//
//   container.overrideWithValue(fileCacheProvider, std::shared_ptr<FileCache>(fakeCache));

#include "core/provider.h"
#include "platform/app_lifecycle.h"
#include "platform/file_cache.h"
#include "platform/video_player.h"

#include <memory>

namespace nuvra {

// The shared default file cache: a DiskFileCache under the user's cache location, 512 MiB.
extern const Provider<std::shared_ptr<FileCache>> fileCacheProvider;

// Qt Multimedia players.
extern const Provider<std::shared_ptr<VideoPlayerFactory>> videoPlayerFactoryProvider;

// Paused and resumed notifications; on the desktop from the application's state.
extern const Provider<std::shared_ptr<AppLifecycle>> appLifecycleProvider;

} // namespace nuvra
