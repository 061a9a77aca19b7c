/*
 * Keeps downloaded files in one directory, with an in-memory table of entries and a JSON index as
 * its copy on disk. A request is answered from the table by lookup() or goes to download(), which
 * streams the reply into a partial file; finish() then checks it, renames it into place, evicts to
 * fit the cap and completes the shared Completion that callers await. The table, the running
 * downloads and the hold counts live in Impl and are worked on in the owner's thread, while the
 * index writer gets a serialized copy. Construction loads and tidies the directory before the
 * first request, and destruction ends the downloads and then writes what is still pending.
 */
#include "platform/disk_file_cache.h"

#include "platform/completion.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include <QThreadPool>

#include <algorithm>
#include <map>

namespace nuvra {

namespace {

constexpr char kIndexName[] = "index.json";
// A partial file is called "<hash>-<n>.part", which isKeptName() does not match, so a half-written
// file cannot pass for a kept one.
constexpr char kPartSuffix[] = ".part";
// A bigger index is not ours to read.
constexpr qint64 kMaxIndexBytes = 16 * 1024 * 1024;

QString hashName(const QString &url) {
    return QString::fromLatin1(
        QCryptographicHash::hash(url.toUtf8(), QCryptographicHash::Sha256).toHex());
}

// Matches what hashName() produces: 32 hash bytes as 64 lowercase hex digits. load() deletes
// unlisted files by this test, so it has to stay as narrow as the names are; a change to
// hashName() needs the same change here.
bool isKeptName(const QString &name) {
    static const QRegularExpression pattern(QStringLiteral("^[0-9a-f]{64}$"));
    return pattern.match(name).hasMatch();
}

qint64 nowMs() {
    return QDateTime::currentMSecsSinceEpoch();
}

} // namespace

// Held through a shared_ptr so that a FileHold can keep a weak reference and notice that the cache
// has gone.
struct DiskFileCache::Impl {
    struct Entry {
        QString url;
        qint64 size = 0;
        qint64 lastUsed = 0; // ms since the epoch; a counter breaks ties
        // Rises with each touch. evict() and serialize() compare this value alone; lastUsed is
        // merely stored and read back.
        quint64 order = 0;
    };
    // State of one transfer. Both the `downloads` table and the reply's signal handlers share it,
    // so it stays valid in finish() after the table has let go of it.
    struct Download {
        QPointer<QNetworkReply> reply;
        std::unique_ptr<QFile> part;
        Completion<CachedFileInfo> completion;
        qint64 received = 0;
        // Tells finish() that the abort came from the size cap and not from the network.
        bool limitExceeded = false;
    };

    DiskFileCache *owner = nullptr;
    DiskFileCacheOptions options;
    QNetworkAccessManager network;
    std::map<QString, Entry> entries;                    // by file name
    QHash<QString, std::shared_ptr<Download>> downloads; // by URL
    // A name that is absent has no hold; release() drops the row when its count reaches zero.
    QHash<QString, int> holds;                           // by file name
    quint64 nextOrder = 0;
    qint64 bytesDownloaded = 0;
    // The index on disk lags behind `entries`: changes are written together, one write at a
    // time, on `writer`. A hit only reorders entries; that goes with the next write.
    bool indexDirty = false;
    bool orderDirty = false;
    bool writeQueued = false;
    bool writing = false;
    int indexWrites = 0;
    QThreadPool writer;

    QString path(const QString &name) const { return options.directory + QLatin1Char('/') + name; }

    CachedFileInfo info(const QString &name, const Entry &entry) const {
        return CachedFileInfo{
            .originalUrl = entry.url, .localPath = path(name), .size = entry.size};
    }

    // Must accompany each use of an entry, since the order decides who is evicted first.
    // ++nextOrder gives a value above those handed out before, so two uses in the same millisecond
    // still differ.
    void touch(Entry &entry) {
        entry.lastUsed = nowMs();
        entry.order = ++nextOrder;
    }

    // Adds up recorded sizes without reading the disk. Partial files of running downloads do not
    // count towards the cap.
    qint64 total() const {
        qint64 sum = 0;
        for (const auto &[name, entry] : entries)
            sum += entry.size;
        return sum;
    }

    // Reads the index, keeping only entries whose file is there with its recorded size, and
    // removes what a killed run left behind (partial downloads, files the index does not know).
    void load() {
        bool changed = false;
        QDir().mkpath(options.directory);
        QFile file(path(QString::fromLatin1(kIndexName)));
        if (file.open(QIODevice::ReadOnly) && file.size() <= kMaxIndexBytes) {
            const auto doc = QJsonDocument::fromJson(file.readAll());
            // Listed from the least to the most recently used.
            for (const auto &item : doc.object().value(QStringLiteral("files")).toArray()) {
                const auto o = item.toObject();
                const QString url = o.value(QStringLiteral("url")).toString();
                // The name is derived again from the URL and not read from the index, so an index
                // entry cannot point at a path outside the directory.
                const QString name = hashName(url);
                // A missing size reads as -1 and is rejected below. Order comes from the position
                // in the list, which is why serialize() has to write the entries sorted by use.
                Entry entry{.url = url,
                            .size = qint64(o.value(QStringLiteral("size")).toDouble(-1)),
                            .lastUsed = qint64(o.value(QStringLiteral("lastUsed")).toDouble()),
                            .order = ++nextOrder};
                const QFileInfo kept(path(name));
                if (url.isEmpty() || entry.size <= 0 || !kept.isFile() ||
                    kept.size() != entry.size) {
                    changed = true;
                    continue;
                }
                entries[name] = entry;
            }
        }
        // Runs after the index was read, because being absent from `entries` is what marks a file
        // as left over. A file whose entry was rejected above goes here too, and without a
        // readable index all hash-named files go. Files with other names, the index among them,
        // are left alone.
        const QDir dir(options.directory);
        for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden)) {
            const bool part = name.endsWith(QLatin1String(kPartSuffix));
            if ((part || isKeptName(name)) && !entries.count(name))
                QFile::remove(path(name));
        }
        // The cap may be lower than in the last run, so files can have to go even when the index
        // was intact.
        if (evict() || changed)
            save();
    }

    QByteArray serialize() const {
        std::vector<const Entry *> byUse;
        for (const auto &[name, entry] : entries)
            byUse.push_back(&entry);
        std::sort(byUse.begin(), byUse.end(),
                  [](const Entry *a, const Entry *b) { return a->order < b->order; });
        QJsonArray files;
        for (const Entry *e : byUse) {
            const Entry &entry = *e;
            files.append(QJsonObject{{QStringLiteral("url"), entry.url},
                                     {QStringLiteral("size"), double(entry.size)},
                                     {QStringLiteral("lastUsed"), double(entry.lastUsed)}});
        }
        return QJsonDocument(QJsonObject{{QStringLiteral("files"), files}})
            .toJson(QJsonDocument::Compact);
    }

    // Written beside the index and renamed over it, so a killed process leaves the old index
    // or the new one, never a part of either.
    static void writeIndex(const QString &directory, const QByteArray &bytes) {
        QDir().mkpath(directory);
        QSaveFile file(directory + QLatin1Char('/') + QString::fromLatin1(kIndexName));
        if (file.open(QIODevice::WriteOnly)) {
            file.write(bytes);
            file.commit();
        }
    }

    // Changes made in one turn of the event loop, and those made while a write is under way,
    // go to disk in one write.
    void save() {
        // Set before the early return: a change made while a call is already queued is picked up
        // by that call, as startWrite() serializes the table as it is then.
        indexDirty = true;
        if (writeQueued)
            return;
        writeQueued = true;
        QMetaObject::invokeMethod(
            owner, [this] { startWrite(); }, Qt::QueuedConnection);
    }

    // With a write under way it returns and leaves the dirty flags set; the end of that write
    // looks at them again. It also covers orderDirty, so the new use order travels with a write
    // that another change asked for.
    void startWrite() {
        writeQueued = false;
        if (writing || !(indexDirty || orderDirty))
            return;
        indexDirty = orderDirty = false;
        writing = true;
        ++indexWrites;
        DiskFileCache *context = owner;
        // serialize() runs while the capture is built, still on the calling thread. The worker
        // thus has its own bytes and directory and never reads `entries`, which may change
        // meanwhile.
        writer.start([context, directory = options.directory, bytes = serialize()] {
            writeIndex(directory, bytes);
            // The cache waits for this task before it goes, so `context` is alive here; the
            // call itself is dropped if the cache is gone by the time it would run.
            QMetaObject::invokeMethod(
                context,
                [context] {
                    // Back on the owner's thread. If save() was called during the write and its
                    // queued startWrite() has already returned early, nobody else would start the
                    // next write. If that call is still queued, it does the work itself. Changed
                    // order alone starts nothing here.
                    Impl &self = *context->m;
                    self.writing = false;
                    if (self.indexDirty && !self.writeQueued)
                        self.startWrite();
                },
                Qt::QueuedConnection);
        });
    }

    // What is still to be written, written now (the cache is going).
    void flush() {
        // Waits first, so that an older index still being written cannot land on top of the one
        // written below. The finished task's queued callback will not run any more, hence
        // `writing` is reset by hand.
        writer.waitForDone();
        writing = false;
        if (indexDirty || orderDirty) {
            indexDirty = orderDirty = false;
            ++indexWrites;
            writeIndex(options.directory, serialize());
        }
    }

    // Least recently used first, skipping held files and `keep` (the file just stored), until
    // the kept files fit the cap. What is held stays even over the cap; it goes once released.
    // True when a file went.
    bool evict(const QString &keep = {}) {
        // With a cap of 100 and files A (40, order 1), B (50, order 2) and the new C (30, order 3)
        // as `keep`, the sum is 120: A goes, 80 fits and the loop ends. Were A held, B would go
        // instead, leaving 70.
        bool evicted = false;
        qint64 sum = total();
        while (sum > options.maxBytes) {
            auto victim = entries.end();
            for (auto it = entries.begin(); it != entries.end(); ++it) {
                if (holds.value(it->first) > 0 || it->first == keep)
                    continue;
                if (victim == entries.end() || it->second.order < victim->second.order)
                    victim = it;
            }
            if (victim == entries.end())
                return evicted; // everything left is playing
            sum -= victim->second.size;
            QFile::remove(path(victim->first));
            entries.erase(victim);
            evicted = true;
        }
        return evicted;
    }

    // Answers only if the file on disk still has the recorded size. A hit marks the order as
    // changed but calls no save(), so playing kept files does not cause index writes.
    std::optional<CachedFileInfo> lookup(const QString &url) {
        const QString name = hashName(url);
        auto it = entries.find(name);
        if (it == entries.end())
            return std::nullopt;
        const QFileInfo kept(path(name));
        if (!kept.isFile() || kept.size() != it->second.size || it->second.url != url) {
            // Gone or changed under us: it is not ours to answer any more.
            QFile::remove(path(name));
            entries.erase(it);
            save();
            return std::nullopt;
        }
        touch(it->second);
        orderDirty = true;
        return info(name, it->second);
    }

    // Callers that ask for a URL already in transfer get the same completion, so it is fetched
    // once and they share its outcome. Failures found before the request starts come back as an
    // already failed completion: the caller sees them on awaiting, and downloadFailed is not
    // emitted.
    Completion<CachedFileInfo> download(const QString &url) {
        if (auto found = downloads.find(url); found != downloads.end())
            return found.value()->completion;
        Completion<CachedFileInfo> failed;
        const QUrl target(url);
        if (!isFetchable(target)) {
            failed.fail(std::make_exception_ptr(FileCacheError("only http and https are fetched")));
            return failed;
        }
        QDir().mkpath(options.directory);
        auto d = std::make_shared<Download>();
        const QString name = hashName(url);
        // The counter makes each partial file's name unique within the run, so a new attempt does
        // not collide with the file of an earlier one.
        d->part = std::make_unique<QFile>(
            path(name + QStringLiteral("-%1").arg(++nextOrder) + QLatin1String(kPartSuffix)));
        if (!d->part->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            failed.fail(std::make_exception_ptr(FileCacheError("cannot write to the cache")));
            return failed;
        }
        // Nothing of the module's own goes with it: media may be on any host.
        QNetworkRequest request(target);
        request.setTransferTimeout(int(options.stallTimeout.count()));
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                             QNetworkRequest::NoLessSafeRedirectPolicy);
        d->reply = network.get(request);
        downloads.insert(url, d);
        QNetworkReply *reply = d->reply;
        QObject::connect(reply, &QNetworkReply::readyRead, owner, [this, d] { receive(*d); });
        QObject::connect(reply, &QNetworkReply::finished, owner,
                         [this, url, d] { finish(url, d); });
        return d->completion;
    }

    // Moves what has arrived into the partial file. It is called for readyRead and once more from
    // finish(), for bytes that were not announced separately.
    void receive(Download &d) {
        if (!d.reply || !d.reply->isOpen())
            return;
        const QByteArray bytes = d.reply->readAll();
        d.received += bytes.size();
        bytesDownloaded += bytes.size();
        // With a cap of 100, 90 received bytes followed by 20 make 110 and stop the transfer;
        // exactly 100 goes on. The flag is set before abort() because abort() leads to finished,
        // where finish() picks its message by it.
        if (d.received > options.maxBytes) {
            // Could never be kept: stop paying for it.
            d.limitExceeded = true;
            d.reply->abort();
            return;
        }
        if (d.part->write(bytes) != bytes.size())
            d.reply->abort();
    }

    void finish(const QString &url, const std::shared_ptr<Download> &d) {
        // Removed first, so that slots of the signals below find the URL no longer downloading and
        // a new request starts a fresh transfer.
        downloads.remove(url);
        QNetworkReply *reply = d->reply;
        if (reply) {
            receive(*d);
            reply->deleteLater();
        }
        const int status =
            reply ? reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() : 0;
        const QVariant announced =
            reply ? reply->header(QNetworkRequest::ContentLengthHeader) : QVariant();
        QString problem;
        // The first problem found wins. The announced length is compared only if the server sent
        // one: 1000 announced and 600 received fails, while a reply without a length passes. The
        // flush comes last because buffered bytes may hit a full disk only there.
        if (!reply || reply->error() != QNetworkReply::NoError)
            problem = d->limitExceeded ? QStringLiteral("the file is larger than the cache")
                                       : QStringLiteral("the download failed");
        else if (status != 200)
            problem = QStringLiteral("the server answered %1").arg(status);
        else if (d->received == 0)
            problem = QStringLiteral("the file is empty");
        else if (announced.isValid() && announced.toLongLong() != d->received)
            problem = QStringLiteral("the file is shorter than announced");
        else if (!d->part->flush())
            problem = QStringLiteral("cannot write to the cache");
        d->part->close();

        const QString name = hashName(url);
        if (problem.isEmpty()) {
            // QFile::rename does not overwrite, so an earlier copy of the same URL has to go
            // first. The partial file was closed above, since some platforms refuse to rename an
            // open file.
            QFile::remove(path(name));
            if (!QFile::rename(d->part->fileName(), path(name)))
                problem = QStringLiteral("cannot write to the cache");
        }
        if (!problem.isEmpty()) {
            d->part->remove();
            Q_EMIT owner->downloadFailed(url);
            d->completion.fail(std::make_exception_ptr(FileCacheError(problem.toStdString())));
            return;
        }
        Entry &entry = entries[name];
        entry.url = url;
        entry.size = d->received;
        touch(entry);
        // Passing `name` protects the new file even if held files push the sum over the cap; the
        // entry read below therefore still exists.
        evict(name);
        save();
        const CachedFileInfo kept = info(name, entries[name]);
        // Direct slots of `stored` run before the waiters, which Completion resumes from the event
        // loop.
        Q_EMIT owner->stored(url, kept.localPath);
        d->completion.complete(kept);
    }

    void release(const QString &name) {
        auto it = holds.find(name);
        if (it == holds.end())
            return;
        // Two holds on a file need two releases before it can be evicted. Eviction is tried after
        // each release, because an earlier evict() may have stopped over the cap for lack of a
        // file it could remove.
        if (--it.value() <= 0)
            holds.erase(it);
        if (evict())
            save();
    }

    void abortAll() {
        const auto pending = std::exchange(downloads, {});
        for (const auto &d : pending) {
            if (d->reply) {
                // Disconnected before the abort; otherwise finish() would run for each reply and
                // emit signals from an owner that is being destroyed. The waiters are failed here
                // instead and resume later from the event loop.
                d->reply->disconnect(owner);
                d->reply->abort();
                d->reply->deleteLater();
            }
            d->part->close();
            d->part->remove();
            d->completion.fail(std::make_exception_ptr(FileCacheError("the cache was closed")));
        }
    }
};

DiskFileCache::DiskFileCache(DiskFileCacheOptions options, QObject *parent)
    : QObject(parent)
    , m(std::make_shared<Impl>()) {
    if (options.directory.isEmpty())
        options.directory = defaultDirectory();
    // Absolute and cleaned, because hold() and discard() compare a file's directory with this
    // string.
    options.directory = QDir::cleanPath(QDir(options.directory).absolutePath());
    // Owner and options must be set before load(), which reads the directory and the cap and may
    // queue a save on the owner.
    m->owner = this;
    m->options = std::move(options);
    m->writer.setMaxThreadCount(1);
    m->load();
}

DiskFileCache::~DiskFileCache() {
    m->abortAll();
    m->flush();
}

QString DiskFileCache::defaultDirectory() {
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) +
           QStringLiteral("/nuvra-media");
}
QString DiskFileCache::directory() const {
    return m->options.directory;
}
qint64 DiskFileCache::maxBytes() const {
    return m->options.maxBytes;
}
qint64 DiskFileCache::totalBytes() const {
    return m->total();
}
qint64 DiskFileCache::bytesDownloaded() const {
    return m->bytesDownloaded;
}

bool DiskFileCache::isFetchable(const QUrl &url) {
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() &&
           (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

QString DiskFileCache::pathFor(const QString &url) const {
    return m->path(hashName(url));
}

int DiskFileCache::indexWrites() const {
    return m->indexWrites;
}

bool DiskFileCache::isDownloading(const QString &url) const {
    return m->downloads.contains(url);
}

QCoro::Task<std::optional<CachedFileInfo>> DiskFileCache::getFileFromCache(QString url) {
    co_return m->lookup(url);
}

// The URL is taken by value because the coroutine can outlive the caller's string.
QCoro::Task<CachedFileInfo> DiskFileCache::downloadFile(QString url) {
    // Nothing of this object is touched after the wait: the cache may be gone by then.
    Completion<CachedFileInfo> completion = m->download(url);
    co_return co_await completion;
}

QCoro::Task<CachedFileInfo> DiskFileCache::getSingleFile(QString url) {
    if (auto kept = m->lookup(url))
        co_return *kept;
    Completion<CachedFileInfo> completion = m->download(url);
    co_return co_await completion;
}

// Gives nothing when no transfer of the URL is running, even if its file is already kept;
// getFileFromCache() answers that. It never starts a download, and a failed one becomes an empty
// result instead of an exception.
QCoro::Task<std::optional<CachedFileInfo>> DiskFileCache::whenDownloaded(QString url) {
    const auto found = m->downloads.constFind(url);
    if (found == m->downloads.constEnd())
        co_return std::nullopt;
    // Copied out before the wait, since finish() removes the table row and with it what the
    // iterator points to.
    Completion<CachedFileInfo> completion = found.value()->completion;
    try {
        co_return co_await completion;
    } catch (const FileCacheError &) {
        co_return std::nullopt;
    }
}

// Returns an empty hold for a path outside the directory or a file without an entry. Otherwise the
// count drops when the last copy of the returned pointer goes.
FileHold DiskFileCache::hold(const QString &localPath) {
    const QFileInfo file(localPath);
    if (QDir::cleanPath(file.absolutePath()) != m->options.directory)
        return {};
    const QString name = file.fileName();
    if (!m->entries.count(name))
        return {};
    ++m->holds[name];
    std::weak_ptr<Impl> weak = m;
    // The allocated char only gives the shared_ptr something to own; the work is in the deleter.
    // If the cache is gone by then, lock() yields null and nothing is released.
    return std::shared_ptr<void>(new char(0), [weak, name](void *token) {
        delete static_cast<char *>(token);
        if (auto impl = weak.lock())
            impl->release(name);
    });
}

// Goes by the path and ignores holds, unlike evict(). Paths outside the directory and names
// without an entry are left untouched.
void DiskFileCache::discard(const QString &localPath) {
    const QFileInfo file(localPath);
    if (QDir::cleanPath(file.absolutePath()) != m->options.directory)
        return;
    const QString name = file.fileName();
    if (m->entries.erase(name)) {
        QFile::remove(m->path(name));
        m->save();
    }
}

void DiskFileCache::remove(const QString &url) {
    discard(pathFor(url));
}

} // namespace nuvra
