#pragma once

// The cache-first way to a video: the cached file of a URL, or nothing. Nothing starts a
// download in the background, so a later build (after the member was dropped and watched
// again) finds the file. An empty URL is nothing, and the cache is not asked.
//
//   Subscription s = container.listen(cachedFileProvider(url), [&] { ... });
//   const AsyncValue<std::optional<CachedFileInfo>> v = container.read(cachedFileProvider(url));

#include "core/provider.h"
#include "platform/file_cache.h"

#include <optional>

namespace nuvra {

using CachedFileProvider = AsyncProvider<std::optional<CachedFileInfo>>;

// Dropped when unwatched; members with equal URLs are the same provider.
extern const Family<CachedFileProvider, QString> cachedFileProvider;

} // namespace nuvra
