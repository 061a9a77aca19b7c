#include "platform/pending_reply.h"

#include <QTimer>

namespace nuvra::detail {

void PendingReply::complete(MethodReply reply) {
    if (isDone())
        return;
    m_reply = std::move(reply);
    resumeLater();
}

void PendingReply::fail(std::exception_ptr error) {
    if (isDone())
        return;
    m_error = std::move(error);
    resumeLater();
}

void PendingReply::closeNow(std::exception_ptr error) {
    if (!isDone())
        m_error = std::move(error);
    resume();
}

void PendingReply::resumeLater() {
    // No context object: the adapter may be gone by then; the state itself is kept alive here.
    QTimer::singleShot(0, [self = shared_from_this()] { self->resume(); });
}

void PendingReply::resume() {
    if (std::exchange(m_ready, true))
        return;
    if (auto waiter = std::exchange(m_waiter, {}))
        waiter.resume();
}

} // namespace nuvra::detail
