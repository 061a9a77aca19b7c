#pragma once

// Both ends of the host channel in one process: the module's MethodChannel and the host's end.
// For embedding the module in a Qt host and for tests.
//
// It behaves like a platform channel: every call and every reply is encoded with
// StandardMethodCodec and crosses as bytes, and each is delivered later from the event loop, never
// inside the caller's own call. Messages in one direction arrive in the order they were sent.
// Destroying the pair fails the calls still waiting for a reply (kChannelClosedCode), resumes
// their callers at once (not from the event loop, which may not run again), and drops replies
// that come later.

#include "platform/method_channel.h"

#include <QString>

#include <memory>

class QObject;

namespace nuvra {

namespace detail {
class ChannelEndpoint;
}

// The host's side of an InProcessChannelPair.
class HostChannelEnd {
public:
    QString name() const;

    // Handles calls from the module (for example "receiveResult"); same rules as
    // MethodChannel::setMethodCallHandler.
    void setMethodCallHandler(MethodCallHandler handler);
    bool hasMethodCallHandler() const;

    // Calls the module and gives its decoded reply, whatever kind it is. Throws CodecError when
    // the arguments are not channel values, PlatformException (kChannelClosedCode) when the pair
    // goes away first.
    QCoro::Task<MethodReply> invokeMethod(QString method, QVariant arguments = {});

private:
    friend class InProcessChannelPair;
    explicit HostChannelEnd(detail::ChannelEndpoint &endpoint)
        : m_endpoint(endpoint) {}
    detail::ChannelEndpoint &m_endpoint;
};

class InProcessChannelPair {
public:
    explicit InProcessChannelPair(QString name = QString::fromLatin1(kHostChannelName));
    ~InProcessChannelPair();
    InProcessChannelPair(const InProcessChannelPair &) = delete;
    InProcessChannelPair &operator=(const InProcessChannelPair &) = delete;

    MethodChannel &moduleChannel();
    HostChannelEnd &hostEnd();

private:
    class ModuleChannel;

    std::unique_ptr<QObject> m_context; // posted deliveries die with it
    std::unique_ptr<detail::ChannelEndpoint> m_moduleEndpoint;
    std::unique_ptr<detail::ChannelEndpoint> m_hostEndpoint;
    std::unique_ptr<ModuleChannel> m_moduleChannel;
    std::unique_ptr<HostChannelEnd> m_hostEnd;
};

} // namespace nuvra
