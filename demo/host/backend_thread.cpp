/*
 * Runs the backend in a thread with its own event loop and lets other threads wait for it. The
 * `m_listening` promise is the handshake: `run` stores the backend pointer and then fulfils it,
 * and `baseUrl` and `onBackend` wait for that.
 */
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
    // `quit` ends the event loop, and `wait` keeps the members alive until `run` has returned.
    quit();
    wait();
}

std::optional<QString> BackendThread::baseUrl() {
    return m_url.get();
}

QStringList BackendThread::requestLog() const {
    const QMutexLocker lock(&m_logLock);
    return m_log;
}

bool BackendThread::onBackend(const std::function<void(DemoBackend &)> &work) {
    if (!baseUrl())
        return false;
    DemoBackend *backend = m_backend;
    // Blocking lets `work` be captured by reference. Called from the backend's own thread, this
    // would deadlock.
    QMetaObject::invokeMethod(
        backend, [backend, &work] { work(*backend); }, Qt::BlockingQueuedConnection);
    return true;
}

void BackendThread::run() {
    DemoBackend backend(m_apiKey);
    // On the backend's thread, as each request arrives.
    QObject::connect(&backend, &DemoBackend::requestReceived, &backend,
                     [this](const RecordedRequest &request) {
                         QString line = QString::fromLatin1(request.method) + u' ' + request.path;
                         if (!request.query.isEmpty())
                             line += u'?' + request.query.toString(QUrl::FullyDecoded);
                         const QMutexLocker lock(&m_logLock);
                         m_log << line;
                     });
    const bool listening = backend.listen(m_port);
    m_backend = &backend;
    m_listening.set_value(listening ? std::optional(backend.baseUrl()) : std::nullopt);
    // Without a listener the thread ends here, and `onBackend` returns false before using the
    // pointer.
    if (listening)
        exec();
}

} // namespace nuvra::demo
