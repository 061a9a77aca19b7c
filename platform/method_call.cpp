/*
 * Turns channel values, calls and replies into readable text and builds the three kinds of reply.
 * The toString() methods pass the values they hold to channelValueToString(), which calls itself
 * for the elements of lists and the values of maps. No value is refused here: a type without a
 * case of its own gets QVariant's string conversion.
 */
#include "platform/method_call.h"

#include <QStringList>

namespace nuvra {

namespace {
QString quoted(const QString &text) {
    // Quotes inside the text are not escaped, so the result is for reading, not for parsing back.
    return u'"' + text + u'"';
}
} // namespace

QString channelValueToString(const QVariant &value) {
    switch (value.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
        return QStringLiteral("null");
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QMetaType::QString:
        return quoted(value.toString());
    case QMetaType::QByteArray:
        // Shows only the length: three bytes print as bytes(3), whatever they hold.
        return QStringLiteral("bytes(%1)").arg(value.toByteArray().size());
    case QMetaType::QVariantList:
    case QMetaType::QStringList: {
        QStringList parts;
        for (const auto &element : value.toList())
            parts << channelValueToString(element);
        return u'[' + parts.join(QStringLiteral(", ")) + u']';
    }
    case QMetaType::QVariantMap: {
        QStringList parts;
        const auto map = value.toMap();
        // QVariantMap iterates in key order, so the text does not depend on the order of
        // insertion.
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            parts << quoted(it.key()) + QStringLiteral(": ") + channelValueToString(it.value());
        return u'{' + parts.join(QStringLiteral(", ")) + u'}';
    }
    default:
        return value.toString();
    }
}

QString MethodCall::toString() const {
    // Both texts go into a single arg() call; chained calls would also replace a %1 or %2 that
    // occurs inside the method name.
    return QStringLiteral("MethodCall(method: %1, arguments: %2)")
        .arg(quoted(method), channelValueToString(arguments));
}

QString MethodError::toString() const {
    return QStringLiteral("MethodError(code: %1, message: %2, details: %3)")
        .arg(quoted(code), message ? quoted(*message) : QStringLiteral("null"),
             channelValueToString(details));
}

MethodReply MethodReply::success(QVariant value) {
    return MethodReply{.kind = Kind::Success, .value = std::move(value)};
}

MethodReply MethodReply::failure(MethodError error) {
    return MethodReply{.kind = Kind::Error, .error = std::move(error)};
}

MethodReply MethodReply::notImplemented() {
    return MethodReply{.kind = Kind::NotImplemented};
}

QString MethodReply::toString() const {
    switch (kind) {
    case Kind::Success:
        return QStringLiteral("MethodReply(success: %1)").arg(channelValueToString(value));
    case Kind::Error:
        return QStringLiteral("MethodReply(error: %1)").arg(error.toString());
    case Kind::NotImplemented:
        break;
    }
    return QStringLiteral("MethodReply(notImplemented)");
}

} // namespace nuvra
