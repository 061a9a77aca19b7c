// The device file cache's lookups on the UI thread: a hit for a kept file, repeated, and what
// the index on disk costs meanwhile. Goal: no disk write on a hit.
//
//   build/bench/bench/media/bench_file_cache [--lookups 500] [--files 50]
//
// Prints one JSON line: the lookups' total and mean time, the slowest one, and how often the
// index was written while they ran.

#include "platform/disk_file_cache.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <optional>

using namespace nuvra;

namespace {

QString urlOf(int i) {
    return QStringLiteral("https://media.example/videos/clip-%1.mp4").arg(i);
}

// A folder as a earlier run leaves it: `files` kept files of 100 KB and their index.
void seed(const QString &dir, int files) {
    QJsonArray listed;
    const QByteArray bytes(100 * 1024, 'v');
    for (int i = 0; i < files; ++i) {
        const QString url = urlOf(i);
        QFile file(dir + "/" +
                   QCryptographicHash::hash(url.toUtf8(), QCryptographicHash::Sha256).toHex());
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        listed.append(QJsonObject{{"url", url}, {"size", double(bytes.size())}, {"lastUsed", i}});
    }
    QFile index(dir + "/index.json");
    index.open(QIODevice::WriteOnly);
    index.write(QJsonDocument(QJsonObject{{"files", listed}}).toJson(QJsonDocument::Compact));
}

// The lookup completes without waiting: the task has its answer when it is returned.
std::optional<CachedFileInfo> lookup(DiskFileCache &cache, const QString &url) {
    std::optional<CachedFileInfo> answer;
    [](DiskFileCache &cache, QString url, std::optional<CachedFileInfo> &answer) -> QCoro::Task<> {
        answer = co_await cache.getFileFromCache(url);
    }(cache, url, answer);
    return answer;
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption lookups("lookups", "lookups to time", "N", "500");
    const QCommandLineOption files("files", "kept files", "N", "50");
    parser.addOptions({lookups, files});
    parser.process(app);
    const int n = parser.value(lookups).toInt();
    const int kept = std::max(1, parser.value(files).toInt());

    QTemporaryDir dir;
    seed(dir.path(), kept);
    DiskFileCache cache({.directory = dir.path()});
    QCoreApplication::processEvents();
    const int writesBefore = cache.indexWrites();

    QElapsedTimer total;
    qint64 slowestNs = 0;
    int hits = 0;
    total.start();
    for (int i = 0; i < n; ++i) {
        QElapsedTimer one;
        one.start();
        hits += lookup(cache, urlOf(i % kept)).has_value();
        slowestNs = std::max(slowestNs, one.nsecsElapsed());
        // The event loop turns between lookups, as it does between a screen's lookups.
        QCoreApplication::processEvents();
    }
    const double ms = total.nsecsElapsed() / 1e6;
    std::printf("{\"lookups\":%d,\"hits\":%d,\"totalMs\":%.3f,\"meanUs\":%.2f,\"slowestUs\":%.2f,"
                "\"indexWrites\":%d}\n",
                n, hits, ms, n ? ms * 1000 / n : 0.0, slowestNs / 1e3,
                cache.indexWrites() - writesBefore);
    return hits == n ? 0 : 1;
}
