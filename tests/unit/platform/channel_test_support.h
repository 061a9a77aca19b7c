/*
 * Lets a test run a coroutine task to its end and get a plain value or exception, and supplies one
 * table of handler behaviours with the reply expected for them. await() starts settle(), which
 * records the ending in a shared Outcome, and runs the event loop until the record is marked done.
 * Data-driven tests fill their rows with addHandlerOutcomeRows(), install handlerOf(kind) on one
 * end of a channel and compare what the other end sees.
 */
#pragma once

// Readable QCOMPARE output for channel records, and a way to wait for a task in a test.

#include "platform/method_channel.h"

#include <QDateTime>

#include <QCoroTask>
#include <QTest>

#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>

namespace nuvra {

inline char *toString(const MethodReply &reply) {
    return QTest::toString(reply.toString());
}
inline char *toString(const MethodCall &call) {
    return QTest::toString(call.toString());
}

namespace testing {

// Once done is set, exactly one of value and error is filled in.
template <class T> struct Outcome {
    std::optional<T> value;
    std::exception_ptr error;
    bool done = false;
};

template <class T> QCoro::Task<> settle(QCoro::Task<T> task, std::shared_ptr<Outcome<T>> outcome) {
    try {
        outcome->value.emplace(co_await std::move(task));
    } catch (...) {
        outcome->error = std::current_exception();
    }
    outcome->done = true;
}

// Runs the event loop until `task` finishes and gives its value or rethrows its exception.
// (QCoro::waitFor never returns when the task throws.)
template <class T> T await(QCoro::Task<T> task, int timeoutMs = 5000) {
    // Shared with settle(), because on a timeout this function leaves while the task is still
    // running, and the task writes its ending later.
    auto outcome = std::make_shared<Outcome<T>>();
    settle(std::move(task), outcome);
    if (!QTest::qWaitFor([&] { return outcome->done; }, timeoutMs))
        throw std::runtime_error("the task did not finish in time");
    if (outcome->error)
        std::rethrow_exception(outcome->error);
    return std::move(*outcome->value);
}

// Handlers for each way a call can end, and the reply each must produce.
enum class HandlerKind {
    None,
    ReturnsNothing,
    ReturnsValue,
    ThrowsPlatformException,
    ThrowsStdException,
    ThrowsMissingPlugin,
    ThrowsSomethingElse,
    ReturnsUnsupportedValue,
};

inline MethodCallHandler handlerOf(HandlerKind kind) {
    if (kind == HandlerKind::None)
        return {};
    // The co_return paths make this a coroutine, so the throws below end up in the returned task
    // and reach whoever awaits it, not the code that called the handler.
    return [kind](MethodCall call) -> QCoro::Task<QVariant> {
        switch (kind) {
        case HandlerKind::ReturnsValue:
            co_return QVariantMap{{"echo", call.arguments}, {"n", 7}};
        case HandlerKind::ThrowsPlatformException:
            throw PlatformException("oops", QStringLiteral("it broke"), QVariantList{1, "x"});
        case HandlerKind::ThrowsStdException:
            throw std::runtime_error("plain failure");
        case HandlerKind::ThrowsMissingPlugin:
            throw MissingPluginException(call.method);
        case HandlerKind::ThrowsSomethingElse:
            throw 42;
        case HandlerKind::ReturnsUnsupportedValue:
            co_return QDateTime::fromSecsSinceEpoch(0);
        // ReturnsNothing lands here; None was turned into an empty handler above.
        default:
            co_return QVariant();
        }
    };
}

inline void addHandlerOutcomeRows() {
    QTest::addColumn<HandlerKind>("kind");
    QTest::addColumn<MethodReply>("expected");
    QTest::newRow("no handler") << HandlerKind::None << MethodReply::notImplemented();
    QTest::newRow("returns nothing") << HandlerKind::ReturnsNothing << MethodReply::success();
    // The handler puts an int 7 in the map, but integers are expected on the other side as qint64.
    QTest::newRow("returns a value")
        << HandlerKind::ReturnsValue
        << MethodReply::success(
               QVariantMap{{"echo", QStringLiteral("{}")}, {"n", QVariant::fromValue<qint64>(7)}});
    QTest::newRow("platform exception")
        << HandlerKind::ThrowsPlatformException
        << MethodReply::failure(
               {"oops", QStringLiteral("it broke"),
                QVariantList{QVariant::fromValue<qint64>(1), QStringLiteral("x")}});
    QTest::newRow("std exception")
        << HandlerKind::ThrowsStdException << MethodReply::failure({"error", "plain failure", {}});
    QTest::newRow("missing plugin")
        << HandlerKind::ThrowsMissingPlugin << MethodReply::notImplemented();
    // An int carries no text to pass on, so the message is a fixed one.
    QTest::newRow("anything else")
        << HandlerKind::ThrowsSomethingElse << MethodReply::failure({"error", "unknown error", {}});
}

} // namespace testing
} // namespace nuvra
