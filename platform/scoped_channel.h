#pragma once

// One module's view of a channel that outlives it (a host may open the module again and again
// on the same channel). When the view goes away, the module's calls still waiting for the host
// end at once with kChannelClosedCode, and the handler it set is released: nothing of a closed
// module waits on, or is kept by, the channel. Calls from the host after that are answered with
// an error saying that the module has closed.

#include "platform/method_channel.h"

#include <memory>
#include <vector>

namespace nuvra {

namespace detail {
class PendingReply;
}

class ScopedMethodChannel final : public MethodChannel {
public:
    explicit ScopedMethodChannel(std::shared_ptr<MethodChannel> channel);
    ~ScopedMethodChannel() override;
    ScopedMethodChannel(const ScopedMethodChannel &) = delete;
    ScopedMethodChannel &operator=(const ScopedMethodChannel &) = delete;

    QString name() const override { return m_channel->name(); }
    void setMethodCallHandler(MethodCallHandler handler) override;
    bool hasMethodCallHandler() const override { return static_cast<bool>(*m_handler); }
    QCoro::Task<QVariant> invokeMethod(QString method, QVariant arguments = {}) override;

private:
    std::shared_ptr<MethodChannel> m_channel;
    // Shared with the handler registered on the channel, which reaches it only while it lives.
    std::shared_ptr<MethodCallHandler> m_handler = std::make_shared<MethodCallHandler>();
    std::vector<std::shared_ptr<detail::PendingReply>> m_calls;
};

} // namespace nuvra
