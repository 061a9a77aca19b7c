#pragma once

// The demo backend on a thread of its own, as the demo host runs it, with its content set up
// before it answers: serving pictures and video ranges then costs the window's thread nothing,
// and a benchmark's figures are the module's own.

#include "demo/backend/demo_backend.h"

#include <QThread>

#include <functional>
#include <future>
#include <optional>

namespace nuvra::bench {

class BackendOnThread final : public QThread {
public:
    using Setup = std::function<void(demo::DemoBackend &)>;

    explicit BackendOnThread(Setup setup = {})
        : m_setup(std::move(setup))
        , m_url(m_listening.get_future().share()) {
        setObjectName(QStringLiteral("demo backend"));
        start();
    }
    ~BackendOnThread() override {
        quit();
        wait();
    }

    // Waits until the backend listens: its base URL, or nullopt when it could not listen.
    std::optional<QString> baseUrl() const { return m_url.get(); }
    static QString apiKey() { return QString::fromLatin1(demo::DemoBackend::defaultApiKey); }

private:
    void run() override {
        demo::DemoBackend backend;
        const bool listening = backend.listen(0);
        // Before the event loop runs, so no request sees the content before it is set.
        if (listening && m_setup)
            m_setup(backend);
        m_listening.set_value(listening ? std::optional(backend.baseUrl()) : std::nullopt);
        if (listening)
            exec();
    }

    Setup m_setup;
    std::promise<std::optional<QString>> m_listening;
    std::shared_future<std::optional<QString>> m_url;
};

} // namespace nuvra::bench
