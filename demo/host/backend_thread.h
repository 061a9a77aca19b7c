#pragma once

// The embedded demo backend on a thread of its own. Setting up its HTTP server (TLS support
// included) takes longer than the module's first frame would wait, so the host starts it first
// and asks for its address only when it needs it. It is reached over HTTP, and through
// `onBackend`, which runs on its thread.

#include <QString>
#include <QThread>

#include <functional>
#include <future>
#include <optional>

namespace nuvra::demo {

class DemoBackend;

class BackendThread final : public QThread {
public:
    // Starts the thread, which builds the backend and makes it listen on 127.0.0.1 (port 0: a
    // free one).
    explicit BackendThread(QString apiKey, quint16 port = 0);
    // Stops the backend on its thread and waits for the thread.
    ~BackendThread() override;

    // Waits until the backend listens: its base URL, or nullopt when it could not listen.
    std::optional<QString> baseUrl();
    const QString &apiKey() const { return m_apiKey; }

    // Runs `work` on the backend's thread and waits for it; false when the backend is not
    // listening.
    bool onBackend(const std::function<void(DemoBackend &)> &work);

private:
    void run() override;

    const QString m_apiKey;
    const quint16 m_port;
    std::promise<std::optional<QString>> m_listening;
    std::shared_future<std::optional<QString>> m_url;
    DemoBackend *m_backend = nullptr; // set before m_url is ready, while the thread runs
};

} // namespace nuvra::demo
