/*
 * Writes a cache record out as text: URL, path and size.
 */
#include "platform/file_cache.h"

namespace nuvra {

QString CachedFileInfo::toString() const {
    return QStringLiteral("CachedFileInfo(originalUrl: %1, localPath: %2, size: %3)")
        .arg(originalUrl, localPath)
        .arg(size);
}

} // namespace nuvra
