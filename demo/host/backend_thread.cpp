#include "demo/host/backend_thread.h"

#include "demo/backend/demo_backend.h"

namespace nuvra::demo {

BackendThread::BackendThread(QString apiKey)
    : m_apiKey(std::move(apiKey))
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

void BackendThread::run() {
    DemoBackend backend(m_apiKey);
    const bool listening = backend.listen(0);
    m_listening.set_value(listening ? std::optional(backend.baseUrl()) : std::nullopt);
    if (listening)
        exec();
}

} // namespace nuvra::demo
