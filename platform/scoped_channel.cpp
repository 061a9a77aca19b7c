#include "platform/scoped_channel.h"

#include "platform/pending_reply.h"

#include <stdexcept>

namespace nuvra {

namespace {

// The channel's own call, run on detached: it belongs to the channel, which ends it when it
// answers or closes. Its outcome reaches the module's caller only while that caller waits.
QCoro::Task<> forward(QCoro::Task<QVariant> call, std::shared_ptr<detail::PendingReply> slot) {
    try {
        slot->complete(MethodReply::success(co_await call));
    } catch (const PlatformException &e) {
        slot->complete(MethodReply::failure(e.error()));
    } catch (const MissingPluginException &) {
        slot->complete(MethodReply::notImplemented());
    } catch (...) {
        slot->fail(std::current_exception());
    }
}

} // namespace

ScopedMethodChannel::ScopedMethodChannel(std::shared_ptr<MethodChannel> channel)
    : m_channel(std::move(channel)) {}

ScopedMethodChannel::~ScopedMethodChannel() {
    m_handler.reset();
    const auto closed = std::make_exception_ptr(PlatformException(
        QString::fromLatin1(kChannelClosedCode), QStringLiteral("the module has closed")));
    for (const auto &call : std::exchange(m_calls, {}))
        call->closeNow(closed);
}

void ScopedMethodChannel::setMethodCallHandler(MethodCallHandler handler) {
    *m_handler = std::move(handler);
    if (!*m_handler) {
        m_channel->setMethodCallHandler(nullptr);
        return;
    }
    m_channel->setMethodCallHandler([weak = std::weak_ptr<MethodCallHandler>(m_handler)](
                                        MethodCall call) -> QCoro::Task<QVariant> {
        // A copy, kept until the call is answered: the module may replace its handler, or
        // go, while the call is in progress.
        MethodCallHandler handler;
        if (const auto current = weak.lock())
            handler = *current;
        if (!handler)
            throw std::runtime_error("the module has closed");
        co_return co_await handler(std::move(call));
    });
}

QCoro::Task<QVariant> ScopedMethodChannel::invokeMethod(QString method, QVariant arguments) {
    std::erase_if(m_calls, [](const auto &call) { return call->isSettled(); });
    auto slot = std::make_shared<detail::PendingReply>();
    m_calls.push_back(slot);
    forward(m_channel->invokeMethod(method, std::move(arguments)), slot);
    // Nothing below touches `this`: the module may be gone when the reply comes.
    const MethodReply reply = co_await detail::PendingReply::wait(std::move(slot));
    co_return replyValueOrThrow(reply, method);
}

} // namespace nuvra
