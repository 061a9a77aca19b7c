#pragma once

// The module's end of a named method channel to the host application.
//
// Incoming calls go to the one handler set on the channel. The handler's outcome becomes the
// reply: a returned value is a success (an invalid QVariant is the empty, null reply); a thrown
// PlatformException is an error reply with its code, message and details; a thrown
// MissingPluginException answers "not implemented"; any other exception is an error reply with
// code "error" and the exception's text. Without a handler every call is answered "not
// implemented".
//
// invokeMethod() calls the host and throws PlatformException for an error reply,
// MissingPluginException when the host has no handler for the method, and CodecError when the
// arguments are not channel values (see method_call.h). When the channel goes away before the
// host answers, the call fails with PlatformException code kChannelClosedCode.

#include "platform/method_call.h"

#include <QCoroTask>
#include <QString>
#include <QVariant>

#include <exception>
#include <functional>
#include <optional>
#include <string>

namespace nuvra {

// Reverse-domain prefix "health.nuvra" followed by the module's channel suffix. Host and module
// must both use this name.
inline constexpr char kHostChannelName[] = "health.nuvra.test_nuvra_module/result";

// Code of the PlatformException that pending calls fail with when their channel closes.
inline constexpr char kChannelClosedCode[] = "channel-closed";

class PlatformException : public std::exception {
public:
    PlatformException(QString code, std::optional<QString> message = std::nullopt,
                      QVariant details = {});
    explicit PlatformException(MethodError error);

    const MethodError &error() const { return m_error; }
    const QString &code() const { return m_error.code; }
    const std::optional<QString> &message() const { return m_error.message; }
    const QVariant &details() const { return m_error.details; }

    const char *what() const noexcept override { return m_what.c_str(); }

private:
    MethodError m_error;
    std::string m_what;
};

// The peer has no handler for the method.
class MissingPluginException : public std::exception {
public:
    explicit MissingPluginException(QString method);

    const QString &method() const { return m_method; }
    const char *what() const noexcept override { return m_what.c_str(); }

private:
    QString m_method;
    std::string m_what;
};

// Handles one incoming call. The handler object is copied for each call and the copy is kept
// until that call is answered, so replacing the handler never cuts off a call in progress.
using MethodCallHandler = std::function<QCoro::Task<QVariant>(MethodCall call)>;

class MethodChannel {
public:
    virtual ~MethodChannel() = default;

    virtual QString name() const = 0;

    // Replaces the current handler; a null handler removes it.
    virtual void setMethodCallHandler(MethodCallHandler handler) = 0;
    virtual bool hasMethodCallHandler() const = 0;

    virtual QCoro::Task<QVariant> invokeMethod(QString method, QVariant arguments = {}) = 0;
};

// Runs `handler` on `call` and turns its outcome into a reply as described at the top.
QCoro::Task<MethodReply> answerCall(MethodCallHandler handler, MethodCall call);

// The value of a success reply; throws PlatformException or MissingPluginException otherwise.
QVariant replyValueOrThrow(const MethodReply &reply, const QString &method);

} // namespace nuvra
