/*
 * Answers from the cache without waiting for a download: a miss returns nothing while a detached
 * coroutine fetches the file.
 */
#include "media/cached_file_provider.h"

#include "media/media_ports.h"

namespace nuvra {

const Family<CachedFileProvider, QString> cachedFileProvider = CachedFileProvider::family<QString>(
    [](Ref &ref, QString url) -> QCoro::Task<std::optional<CachedFileInfo>> {
        if (url.isEmpty())
            co_return std::nullopt;
        const std::shared_ptr<FileCache> cache = ref.read(fileCacheProvider);
        std::optional<CachedFileInfo> kept = co_await cache->getFileFromCache(url);
        if (!kept) {
            // Fills the cache in the background; its outcome is not awaited.
            [](std::shared_ptr<FileCache> cache, QString url) -> QCoro::Task<> {
                // Nobody awaits this coroutine, so its failure ends here. It takes parameters, not
                // captures, because the temporary lambda dies before the download completes.
                try {
                    co_await cache->getSingleFile(url);
                } catch (...) {
                }
            }(cache, url);
        }
        co_return kept;
    });

} // namespace nuvra
