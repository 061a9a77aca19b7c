#pragma once

// The module as the screen benchmarks open it: over fake video players and a fake file cache,
// with a host that answers every call, shown in a phone-sized window of its root view. The
// benchmarks configure it through "getResult" as a host would and look for what the screen
// shows by objectName.
//
//   bench::BenchModule bench;
//   bench.view().show();
//   auto call = bench.getResult(bench::payload(url, apiKey, {{"startingPage", "workout"}}));

#include "app/module.h"
#include "core/json_read.h"
#include "platform/fakes/fake_file_cache.h"
#include "platform/fakes/fake_video_player.h"
#include "platform/fakes/fake_view_closer.h"
#include "platform/in_process_channel.h"

#include <QCoroTask>
#include <QFile>
#include <QQuickItem>
#include <QQuickView>
#include <QSize>

#include <memory>

namespace nuvra::bench {

// The first item named `name` under `root` that is shown, with every item above it shown.
inline QQuickItem *findShown(QQuickItem *root, const QString &name) {
    if (!root || !root->isVisible())
        return nullptr;
    for (auto *child : root->childItems()) {
        if (child->objectName() == name && child->isVisible())
            return child;
        if (auto *found = findShown(child, name))
            return found;
    }
    return nullptr;
}

class BenchModule {
public:
    explicit BenchModule(QSize size = {390, 844})
        : m_pair(std::make_shared<InProcessChannelPair>())
        , m_module({.hostChannel = std::shared_ptr<MethodChannel>(m_pair, &m_pair->moduleChannel()),
                    .viewCloser = std::make_shared<FakeViewCloser>(),
                    .fileCache = std::make_shared<FakeFileCache>(),
                    .videoPlayers = std::make_shared<FakeVideoPlayerFactory>()})
        , m_view(&m_module.engine(), nullptr) {
        m_pair->hostEnd().setMethodCallHandler(
            [](MethodCall) -> QCoro::Task<QVariant> { co_return QVariant(); });
        m_view.setResizeMode(QQuickView::SizeRootObjectToView);
        m_view.resize(size);
        m_view.setSource(Module::rootUrl());
    }

    Module &module() { return m_module; }
    QQuickView &view() { return m_view; }

    // Sends "getResult" with the payload's JSON text; the task ends with the module's reply.
    QCoro::Task<MethodReply> getResult(const Json &payload) {
        return m_pair->hostEnd().invokeMethod(QStringLiteral("getResult"),
                                              QString::fromStdString(payload.dump()));
    }

    // The first visible item called `name` whose ancestors are all visible.
    QQuickItem *findShown(const QString &name) const {
        return bench::findShown(m_view.rootObject(), name);
    }

private:
    std::shared_ptr<InProcessChannelPair> m_pair;
    Module m_module;
    QQuickView m_view;
};

// A "getResult" payload for the backend at `baseUrl`, with the start page's keys in `keys`.
inline Json payload(const QString &baseUrl, const QString &apiKey, const Json &keys) {
    Json payload{{"apiKey", apiKey.toStdString()},
                 {"userId", "bench"},
                 {"apiBaseUrl", baseUrl.toStdString()}};
    for (const auto &[key, value] : keys.items())
        payload[key] = value;
    return payload;
}

// The process's peak resident memory (VmHWM) in KiB, or -1.
inline long peakRssKb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

} // namespace nuvra::bench
