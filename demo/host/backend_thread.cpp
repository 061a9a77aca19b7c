#include "demo/host/backend_thread.h"

#include "demo/backend/demo_backend.h"

namespace nuvra::demo {

BackendThread::BackendThread(QString apiKey, quint16 port)
    : m_apiKey(std::move(apiKey))
    , m_port(port)
    , m_url(m_listening.get_future().share()) {
    setObjectName(QStringLiteral("demo backend"));
    start();
}

BackendThread::~BackendThread() {
    quit();
    wait();
}

std::optional<QString> BackendThread::baseUrl() {
    return m_url.get();
}

bool BackendThread::onBackend(const std::function<void(DemoBackend &)> &work) {
    if (!baseUrl())
        return false;
    DemoBackend *backend = m_backend;
    QMetaObject::invokeMethod(
        backend, [backend, &work] { work(*backend); }, Qt::BlockingQueuedConnection);
    return true;
}

void BackendThread::run() {
    DemoBackend backend(m_apiKey);
    const bool listening = backend.listen(m_port);
    m_backend = &backend;
    m_listening.set_value(listening ? std::optional(backend.baseUrl()) : std::nullopt);
    if (listening)
        exec();
}

} // namespace nuvra::demo
