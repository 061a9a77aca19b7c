#include "platform/in_process_channel.h"

#include "platform/pending_reply.h"
#include "platform/standard_method_codec.h"

#include <QObject>
#include <QPointer>

#include <set>

namespace nuvra {

namespace detail {

// One side of the pair: its handler, and the calls it sent that still wait for their reply.
class ChannelEndpoint {
public:
    ChannelEndpoint(QString name, QObject &context)
        : m_name(std::move(name))
        , m_context(context) {}

    // The calls whose callers have not had their outcome yet, for the pair to close.
    std::set<std::shared_ptr<PendingReply>> takePending() { return std::exchange(m_pending, {}); }

    void connectTo(ChannelEndpoint &peer) { m_peer = &peer; }

    const QString &name() const { return m_name; }
    void setHandler(MethodCallHandler handler) { m_handler = std::move(handler); }
    bool hasHandler() const { return static_cast<bool>(m_handler); }

    // Encodes the call now (so bad arguments fail the caller at once) and posts it to the peer.
    std::shared_ptr<PendingReply> send(const MethodCall &call) {
        QByteArray message = StandardMethodCodec::encodeMethodCall(call);
        std::erase_if(m_pending, [](const auto &p) { return p->isSettled(); });
        auto pending = std::make_shared<PendingReply>();
        m_pending.insert(pending);
        QMetaObject::invokeMethod(
            &m_context,
            [this, message = std::move(message), pending] {
                m_peer->receive(message, [this, pending](QByteArray reply) {
                    deliverReply(pending, std::move(reply));
                });
            },
            Qt::QueuedConnection);
        return pending;
    }

private:
    void receive(const QByteArray &message, std::function<void(QByteArray)> respond) {
        // Detached: the context pointer tells the reply whether the pair still exists.
        serve(m_handler, message,
              [context = QPointer<QObject>(&m_context),
               respond = std::move(respond)](QByteArray reply) {
                  if (context)
                      respond(std::move(reply));
              });
    }

    static QCoro::Task<> serve(MethodCallHandler handler, QByteArray message,
                               std::function<void(QByteArray)> respond) {
        MethodReply reply;
        try {
            MethodCall call = StandardMethodCodec::decodeMethodCall(message);
            reply = co_await answerCall(std::move(handler), std::move(call));
        } catch (const CodecError &e) {
            reply = MethodReply::failure(
                {QStringLiteral("bad-message"), QString::fromUtf8(e.what()), {}});
        }
        QByteArray bytes;
        try {
            bytes = StandardMethodCodec::encodeReply(reply);
        } catch (const CodecError &e) {
            // The handler returned something that is not a channel value.
            bytes = StandardMethodCodec::encodeReply(
                MethodReply::failure({QStringLiteral("error"), QString::fromUtf8(e.what()), {}}));
        }
        respond(std::move(bytes));
    }

    void deliverReply(std::shared_ptr<PendingReply> pending, QByteArray bytes) {
        QMetaObject::invokeMethod(
            &m_context,
            // The call stays among m_pending until its caller is resumed: a pair destroyed in
            // between still resumes it.
            [pending = std::move(pending), bytes = std::move(bytes)] {
                try {
                    pending->complete(StandardMethodCodec::decodeReply(bytes));
                } catch (const CodecError &) {
                    pending->fail(std::current_exception());
                }
            },
            Qt::QueuedConnection);
    }

    QString m_name;
    QObject &m_context;
    ChannelEndpoint *m_peer = nullptr;
    MethodCallHandler m_handler;
    std::set<std::shared_ptr<PendingReply>> m_pending;
};

} // namespace detail

class InProcessChannelPair::ModuleChannel final : public MethodChannel {
public:
    explicit ModuleChannel(detail::ChannelEndpoint &endpoint)
        : m_endpoint(endpoint) {}

    QString name() const override { return m_endpoint.name(); }
    void setMethodCallHandler(MethodCallHandler handler) override {
        m_endpoint.setHandler(std::move(handler));
    }
    bool hasMethodCallHandler() const override { return m_endpoint.hasHandler(); }

    QCoro::Task<QVariant> invokeMethod(QString method, QVariant arguments) override {
        auto pending = m_endpoint.send(MethodCall{method, std::move(arguments)});
        // Nothing below touches `this`: the channel may be gone when the reply comes.
        const MethodReply reply = co_await detail::PendingReply::wait(std::move(pending));
        co_return replyValueOrThrow(reply, method);
    }

private:
    detail::ChannelEndpoint &m_endpoint;
};

QString HostChannelEnd::name() const {
    return m_endpoint.name();
}

void HostChannelEnd::setMethodCallHandler(MethodCallHandler handler) {
    m_endpoint.setHandler(std::move(handler));
}

bool HostChannelEnd::hasMethodCallHandler() const {
    return m_endpoint.hasHandler();
}

QCoro::Task<MethodReply> HostChannelEnd::invokeMethod(QString method, QVariant arguments) {
    auto pending = m_endpoint.send(MethodCall{std::move(method), std::move(arguments)});
    co_return co_await detail::PendingReply::wait(std::move(pending));
}

InProcessChannelPair::InProcessChannelPair(QString name)
    : m_context(std::make_unique<QObject>())
    , m_moduleEndpoint(std::make_unique<detail::ChannelEndpoint>(name, *m_context))
    , m_hostEndpoint(std::make_unique<detail::ChannelEndpoint>(name, *m_context))
    , m_moduleChannel(std::make_unique<ModuleChannel>(*m_moduleEndpoint))
    , m_hostEnd(new HostChannelEnd(*m_hostEndpoint)) {
    m_moduleEndpoint->connectTo(*m_hostEndpoint);
    m_hostEndpoint->connectTo(*m_moduleEndpoint);
}

InProcessChannelPair::~InProcessChannelPair() {
    // The context first, so no posted delivery can reach an endpoint that is being destroyed.
    m_context.reset();
    auto pending = m_moduleEndpoint->takePending();
    pending.merge(m_hostEndpoint->takePending());
    m_hostEnd.reset();
    m_moduleChannel.reset();
    m_hostEndpoint.reset();
    m_moduleEndpoint.reset();
    // Callers resume once nothing of the pair is left for them to reach; now, because the event
    // loop may not run again.
    const auto closed = std::make_exception_ptr(PlatformException(
        QString::fromLatin1(kChannelClosedCode), QStringLiteral("the channel was closed")));
    for (const auto &call : pending)
        call->closeNow(closed);
}

MethodChannel &InProcessChannelPair::moduleChannel() {
    return *m_moduleChannel;
}

HostChannelEnd &InProcessChannelPair::hostEnd() {
    return *m_hostEnd;
}

} // namespace nuvra
