/*
 * Carries the outcome of a call across a channel: answerCall() turns a handler's returned value or
 * thrown exception into a MethodReply, and replyValueOrThrow() turns a reply back into a value or
 * an exception for the caller. Both exception types build their text at construction, so what()
 * only hands out a pointer.
 */
#include "platform/method_channel.h"

namespace nuvra {

PlatformException::PlatformException(QString code, std::optional<QString> message, QVariant details)
    : PlatformException(MethodError{std::move(code), std::move(message), std::move(details)}) {}

// The text is built from m_error, not from the moved-from parameter, which relies on m_error being
// declared before m_what.
PlatformException::PlatformException(MethodError error)
    : m_error(std::move(error))
    , m_what(QStringLiteral("PlatformException(%1, %2)")
                 .arg(m_error.code, m_error.message.value_or(QStringLiteral("null")))
                 .toStdString()) {}

MissingPluginException::MissingPluginException(QString method)
    : m_method(std::move(method))
    , m_what(
          QStringLiteral("No handler for method %1 on the channel").arg(m_method).toStdString()) {}

QCoro::Task<MethodReply> answerCall(MethodCallHandler handler, MethodCall call) {
    if (!handler)
        co_return MethodReply::notImplemented();
    try {
        QVariant value = co_await handler(std::move(call));
        co_return MethodReply::success(std::move(value));
    } catch (const PlatformException &e) {
        co_return MethodReply::failure(e.error());
    } catch (const MissingPluginException &) {
        co_return MethodReply::notImplemented();
    } catch (const std::exception &e) {
        // This catch must stay below the two above: both types derive from std::exception and
        // would lose their own reply here.
        co_return MethodReply::failure({QStringLiteral("error"), QString::fromUtf8(e.what()), {}});
    } catch (...) {
        co_return MethodReply::failure(
            {QStringLiteral("error"), QStringLiteral("unknown error"), {}});
    }
}

QVariant replyValueOrThrow(const MethodReply &reply, const QString &method) {
    switch (reply.kind) {
    case MethodReply::Kind::Success:
        return reply.value;
    case MethodReply::Kind::Error:
        throw PlatformException(reply.error);
    case MethodReply::Kind::NotImplemented:
        break;
    }
    throw MissingPluginException(method);
}

} // namespace nuvra
