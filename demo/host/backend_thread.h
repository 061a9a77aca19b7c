#pragma once

// The embedded demo backend on a thread of its own. Setting up its HTTP server (TLS support
// included) takes longer than the module's first frame would wait, so the host starts it first
// and asks for its address only when it needs it. It is reached over HTTP, and through
// `onBackend`, which runs on its thread.

#include <QMutex>
#include <QString>
#include <QStringList>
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
    // Every request the backend received so far, in order: the method, the path and the query
    // as received ("GET /api/v1/x?user_id=u"), for tests that check what the module sent.
    QStringList requestLog() const;

    // Runs `work` on the backend's thread and waits for it; false when the backend is not
    // listening.
    bool onBackend(const std::function<void(DemoBackend &)> &work);

private:
    void run() override;

    const QString m_apiKey;
    const quint16 m_port;
    std::promise<std::optional<QString>> m_listening;
    std::shared_future<std::optional<QString>> m_url;
    mutable QMutex m_logLock;
    QStringList m_log;
    DemoBackend *m_backend = nullptr; // set before m_url is ready, while the thread runs
};

} // namespace nuvra::demo
