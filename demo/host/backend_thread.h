#pragma once

// The embedded demo backend on a thread of its own. Setting up its HTTP server (TLS support
// included) takes longer than the module's first frame would wait, so the host starts it first
// and asks for its address only when it needs it. It is reached over HTTP only: nothing else
// touches it from the window's thread.

#include <QMutex>
#include <QString>
#include <QStringList>
#include <QThread>

#include <future>
#include <optional>

namespace nuvra::demo {

class BackendThread final : public QThread {
public:
    // Starts the thread, which builds the backend and makes it listen on 127.0.0.1.
    explicit BackendThread(QString apiKey);
    // Stops the backend on its thread and waits for the thread.
    ~BackendThread() override;

    // Waits until the backend listens: its base URL, or nullopt when it could not listen.
    std::optional<QString> baseUrl();
    const QString &apiKey() const { return m_apiKey; }
    // Every request the backend received so far, in order: the method, the path and the query
    // as received ("GET /api/v1/x?user_id=u"), for tests that check what the module sent.
    QStringList requestLog() const;

private:
    void run() override;

    const QString m_apiKey;
    std::promise<std::optional<QString>> m_listening;
    std::shared_future<std::optional<QString>> m_url;
    mutable QMutex m_logLock;
    QStringList m_log;
};

} // namespace nuvra::demo
