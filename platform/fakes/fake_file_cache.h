#pragma once

// A file cache in memory: records what it is asked; downloads complete at once (the file
// becomes "kept") unless the test holds them back and completes or fails them itself.

#include "platform/completion.h"
#include "platform/file_cache.h"

#include <QCryptographicHash>
#include <QHash>
#include <QStringList>

#include <map>

namespace nuvra {

class FakeFileCache final : public FileCache {
public:
    // Kept files by URL.
    std::map<QString, CachedFileInfo> files;
    // "getFileFromCache <url>", "downloadFile <url>", "getSingleFile <url>", in order.
    QStringList calls;
    // Lookups throw FileCacheError.
    bool failLookups = false;
    // Downloads wait for completeDownload / failDownload.
    bool holdDownloads = false;

    static QString pathFor(const QString &url) {
        return QStringLiteral("/fake-cache/") +
               QString::fromLatin1(
                   QCryptographicHash::hash(url.toUtf8(), QCryptographicHash::Sha256).toHex());
    }
    CachedFileInfo put(const QString &url) {
        CachedFileInfo info{.originalUrl = url, .localPath = pathFor(url), .size = 1000};
        files[url] = info;
        return info;
    }
    // Downloads of `url` started, as the disk cache starts them: a request for a kept file or
    // for one already downloading starts none.
    int downloadsOf(const QString &url) const { return m_started.value(url); }
    void completeDownload(const QString &url) {
        const auto info = put(url);
        if (auto it = m_pending.find(url); it != m_pending.end()) {
            auto completion = it.value();
            m_pending.erase(it);
            completion.complete(info);
        }
    }
    // Ends every download still held with an error. A caller waiting on a held download
    // often keeps the cache alive itself, so a test that holds downloads calls this before
    // its module goes; the destructor is the last resort.
    void failPendingDownloads() {
        for (auto completion : std::exchange(m_pending, {}))
            completion.fail(std::make_exception_ptr(FileCacheError("the cache is gone")));
    }
    ~FakeFileCache() override { failPendingDownloads(); }

    void failDownload(const QString &url) {
        if (auto it = m_pending.find(url); it != m_pending.end()) {
            auto completion = it.value();
            m_pending.erase(it);
            completion.fail(std::make_exception_ptr(FileCacheError("download failed")));
        }
    }
    // Holds taken and still alive, by path.
    int holdsOn(const QString &path) const {
        int n = 0;
        for (const auto &[p, weak] : m_holds)
            n += p == path && !weak.expired();
        return n;
    }

    QCoro::Task<std::optional<CachedFileInfo>> getFileFromCache(QString url) override {
        calls << QStringLiteral("getFileFromCache ") + url;
        if (failLookups)
            throw FileCacheError("lookup failed");
        std::optional<CachedFileInfo> found;
        if (auto it = files.find(url); it != files.end())
            found = it->second;
        co_return found;
    }
    QCoro::Task<CachedFileInfo> downloadFile(QString url) override {
        calls << QStringLiteral("downloadFile ") + url;
        co_return co_await download(url);
    }
    QCoro::Task<CachedFileInfo> getSingleFile(QString url) override {
        calls << QStringLiteral("getSingleFile ") + url;
        if (auto it = files.find(url); it != files.end())
            co_return it->second;
        co_return co_await download(url);
    }
    bool isDownloading(const QString &url) const override { return m_pending.contains(url); }
    QCoro::Task<std::optional<CachedFileInfo>> whenDownloaded(QString url) override {
        auto it = m_pending.find(url);
        if (it == m_pending.end())
            co_return std::nullopt;
        auto completion = it.value();
        try {
            co_return co_await completion;
        } catch (const FileCacheError &) {
            co_return std::nullopt;
        }
    }
    void discard(const QString &localPath) override {
        calls << QStringLiteral("discard ") + localPath;
        std::erase_if(files,
                      [&](const auto &entry) { return entry.second.localPath == localPath; });
    }
    FileHold hold(const QString &localPath) override {
        auto h = std::make_shared<int>(0);
        m_holds.emplace_back(localPath, h);
        return h;
    }

private:
    QCoro::Task<CachedFileInfo> download(QString url) {
        if (!holdDownloads) {
            ++m_started[url];
            co_return put(url);
        }
        auto it = m_pending.find(url);
        if (it == m_pending.end()) {
            ++m_started[url];
            it = m_pending.insert(url, Completion<CachedFileInfo>());
        }
        auto completion = it.value();
        co_return co_await completion;
    }

    QHash<QString, Completion<CachedFileInfo>> m_pending;
    QHash<QString, int> m_started;
    std::vector<std::pair<QString, std::weak_ptr<void>>> m_holds;
};

} // namespace nuvra
