#pragma once

// Records that travel over a method channel: a call, and the reply to it.
//
// Channel values are QVariants restricted to: null (an invalid QVariant), bool, integer (qint64;
// the smaller integer types are accepted when sending), double (float accepted), QString,
// QByteArray, QVariantList (QStringList accepted) and QVariantMap (string keys). Received values
// always come back in exactly these forms: integers as qint64, lists as QVariantList, null as an
// invalid QVariant. Anything else is refused with a CodecError when sent.

#include <QString>
#include <QVariant>

#include <optional>

namespace nuvra {

struct MethodCall {
    QString method;
    QVariant arguments;

    bool operator==(const MethodCall &) const = default;
    QString toString() const;
};

// The error half of a reply: a code for programs, an optional text for people, and any value.
struct MethodError {
    QString code;
    std::optional<QString> message;
    QVariant details;

    bool operator==(const MethodError &) const = default;
    QString toString() const;
};

struct MethodReply {
    enum class Kind { Success, Error, NotImplemented };

    Kind kind = Kind::NotImplemented;
    QVariant value;    // Success only
    MethodError error; // Error only

    static MethodReply success(QVariant value = {});
    static MethodReply failure(MethodError error);
    static MethodReply notImplemented();

    bool operator==(const MethodReply &) const = default;
    QString toString() const;
};

// Short readable form of a channel value, for messages and test output.
QString channelValueToString(const QVariant &value);

} // namespace nuvra
