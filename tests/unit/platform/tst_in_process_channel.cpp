/*
 * Exercises a connected pair of channel ends living in one process: a call made on one end runs
 * the other end's handler from the event loop, and the outcome travels back. The two directions
 * report differently: the host end gives a MethodReply for handler outcomes, the module channel
 * gives the bare value or throws. The remaining tests cover handlers swapped during a call,
 * delivery order, and what becomes of open calls when the pair or a ScopedMethodChannel goes away.
 * Their short sleeps and waits are tuned to each other, so change them together.
 */
#include "platform/in_process_channel.h"
#include "platform/scoped_channel.h"
#include "platform/standard_method_codec.h"

#include "channel_test_support.h"

#include <QCoroTimer>
#include <QTest>

#include <chrono>

using namespace nuvra;
using namespace nuvra::testing;
using namespace std::chrono_literals;

class TestInProcessChannel : public QObject {
    Q_OBJECT

private slots:
    void hostCallReachesModuleHandlerLater();
    void moduleHandlerOutcomeBecomesHostReply_data() { addHandlerOutcomeRows(); }
    void moduleHandlerOutcomeBecomesHostReply();
    void unsupportedResultBecomesErrorReply();
    void moduleCallReachesHostHandler();
    void hostReplyBecomesResultOrException_data() { addHandlerOutcomeRows(); }
    void hostReplyBecomesResultOrException();
    void argumentsThatAreNotChannelValuesFailTheCaller();
    void newHandlerReplacesTheOldOneButCallsInProgressFinish();
    void callsArriveInTheOrderSent();
    void destroyingThePairFailsWaitingCallsAndDropsLateReplies();
    void aScopeThatGoesEndsItsCallsAndReleasesItsHandler();
};

void TestInProcessChannel::hostCallReachesModuleHandlerLater() {
    InProcessChannelPair pair;
    QCOMPARE(pair.moduleChannel().name(), QStringLiteral("health.nuvra.test_nuvra_module/result"));
    QCOMPARE(pair.hostEnd().name(), pair.moduleChannel().name());

    QList<MethodCall> received;
    pair.moduleChannel().setMethodCallHandler([&](MethodCall call) -> QCoro::Task<QVariant> {
        received.append(call);
        co_return QVariant();
    });
    const QString payload = QStringLiteral("{\"apiKey\":\"k\",\"startingPage\":\"assessment\"}");
    auto reply = pair.hostEnd().invokeMethod("getResult", payload);
    // No event loop has run since the call, so an entry here could only come from direct delivery.
    QVERIFY2(received.isEmpty(), "delivered inside the caller's own call");

    QCOMPARE(await(std::move(reply)), MethodReply::success());
    QCOMPARE(received, (QList<MethodCall>{{"getResult", payload}}));
}

void TestInProcessChannel::moduleHandlerOutcomeBecomesHostReply() {
    QFETCH(HandlerKind, kind);
    QFETCH(MethodReply, expected);
    InProcessChannelPair pair;
    pair.moduleChannel().setMethodCallHandler(handlerOf(kind));
    // The empty handler given for None must count as no handler at all.
    QCOMPARE(pair.moduleChannel().hasMethodCallHandler(), kind != HandlerKind::None);
    QCOMPARE(await(pair.hostEnd().invokeMethod("getResult", QStringLiteral("{}"))), expected);
}

void TestInProcessChannel::unsupportedResultBecomesErrorReply() {
    InProcessChannelPair pair;
    pair.moduleChannel().setMethodCallHandler(handlerOf(HandlerKind::ReturnsUnsupportedValue));
    const MethodReply reply = await(pair.hostEnd().invokeMethod("getResult"));
    QCOMPARE(reply.kind, MethodReply::Kind::Error);
    QCOMPARE(reply.error.code, QStringLiteral("error"));
}

void TestInProcessChannel::moduleCallReachesHostHandler() {
    InProcessChannelPair pair;
    QList<MethodCall> received;
    pair.hostEnd().setMethodCallHandler([&](MethodCall call) -> QCoro::Task<QVariant> {
        received.append(call);
        co_return QStringLiteral("thanks");
    });
    const QString usage = QStringLiteral("{\"assessmentsStarted\":1}");
    QCOMPARE(await(pair.moduleChannel().invokeMethod("receiveResult", usage)),
             QVariant(QStringLiteral("thanks")));
    QCOMPARE(received, (QList<MethodCall>{{"receiveResult", usage}}));
}

void TestInProcessChannel::hostReplyBecomesResultOrException() {
    QFETCH(HandlerKind, kind);
    QFETCH(MethodReply, expected);
    InProcessChannelPair pair;
    pair.hostEnd().setMethodCallHandler(handlerOf(kind));
    auto call = pair.moduleChannel().invokeMethod("receiveResult", QStringLiteral("{}"));
    // The expected reply is written from the host's view, so it is translated here: Success means
    // the bare value, Error a PlatformException with the same error, NotImplemented a
    // MissingPluginException naming the method called.
    switch (expected.kind) {
    case MethodReply::Kind::Success:
        QCOMPARE(await(std::move(call)), expected.value);
        break;
    case MethodReply::Kind::Error:
        try {
            await(std::move(call));
            // QFAIL returns from the test function instead of throwing, so the catch below can't
            // swallow it.
            QFAIL("no PlatformException");
        } catch (const PlatformException &e) {
            QCOMPARE(e.error(), expected.error);
        }
        break;
    case MethodReply::Kind::NotImplemented:
        try {
            await(std::move(call));
            QFAIL("no MissingPluginException");
        } catch (const MissingPluginException &e) {
            QCOMPARE(e.method(), QStringLiteral("receiveResult"));
        }
        break;
    }
}

void TestInProcessChannel::argumentsThatAreNotChannelValuesFailTheCaller() {
    InProcessChannelPair pair;
    int calls = 0;
    pair.hostEnd().setMethodCallHandler([&](MethodCall) -> QCoro::Task<QVariant> {
        ++calls;
        co_return QVariant();
    });
    // A QDateTime has no channel form, so the call ends in a CodecError for the one who made it.
    QVERIFY_THROWS_EXCEPTION(CodecError, await(pair.moduleChannel().invokeMethod(
                                             "receiveResult", QDateTime::currentDateTime())));
    // The host end throws too here, although handler failures reach it as a MethodReply.
    QVERIFY_THROWS_EXCEPTION(
        CodecError, await(pair.hostEnd().invokeMethod("getResult", QVariant::fromValue(this))));
    // Delivery happens from the event loop, so calls would be zero here even for a message that
    // did go out; the wait gives one time to arrive.
    QTest::qWait(10);
    QCOMPARE(calls, 0);
}

void TestInProcessChannel::newHandlerReplacesTheOldOneButCallsInProgressFinish() {
    InProcessChannelPair pair;
    auto &module = pair.moduleChannel();
    module.setMethodCallHandler([](MethodCall) -> QCoro::Task<QVariant> {
        co_await QCoro::sleepFor(20ms);
        co_return QStringLiteral("first");
    });
    auto inProgress = pair.hostEnd().invokeMethod("getResult");
    // 5 ms leaves time to deliver the call and is well inside the handler's 20 ms sleep, so the
    // swap below happens in mid-call.
    QTest::qWait(5); // the first handler is now waiting

    module.setMethodCallHandler([](MethodCall) -> QCoro::Task<QVariant> { co_return "second"; });
    // This call is made later than the sleeping one but can be answered first, so replies must be
    // tied to their own call and not to the order of sending.
    QCOMPARE(await(pair.hostEnd().invokeMethod("getResult")),
             MethodReply::success(QStringLiteral("second")));
    QCOMPARE(await(std::move(inProgress)), MethodReply::success(QStringLiteral("first")));

    module.setMethodCallHandler(nullptr);
    QVERIFY(!module.hasMethodCallHandler());
    QCOMPARE(await(pair.hostEnd().invokeMethod("getResult")), MethodReply::notImplemented());
}

void TestInProcessChannel::callsArriveInTheOrderSent() {
    InProcessChannelPair pair;
    QStringList seen;
    pair.moduleChannel().setMethodCallHandler([&](MethodCall call) -> QCoro::Task<QVariant> {
        seen.append(call.arguments.toString());
        co_return QVariant();
    });
    // All four are sent before any is awaited, so they wait in the queue together.
    std::vector<QCoro::Task<MethodReply>> replies;
    for (const char *text : {"a", "b", "c", "d"})
        replies.push_back(pair.hostEnd().invokeMethod("getResult", QString::fromLatin1(text)));
    for (auto &reply : replies)
        await(std::move(reply));
    QCOMPARE(seen, (QStringList{"a", "b", "c", "d"}));
}

void TestInProcessChannel::destroyingThePairFailsWaitingCallsAndDropsLateReplies() {
    auto pair = std::make_unique<InProcessChannelPair>();
    bool hostHandlerFinished = false;
    pair->hostEnd().setMethodCallHandler([&](MethodCall) -> QCoro::Task<QVariant> {
        co_await QCoro::sleepFor(20ms);
        hostHandlerFinished = true;
        co_return QVariant();
    });
    // Two calls are open when the pair goes, so failing just the first would be noticed.
    auto waiting = pair->moduleChannel().invokeMethod("receiveResult", QStringLiteral("{}"));
    auto neverSent = pair->moduleChannel().invokeMethod("receiveResult", QStringLiteral("{}"));
    QTest::qWait(5); // the first call is with the host, the second too
    pair.reset();
    // Their callers have their outcome at once, not from an event loop that may not run again.
    QVERIFY(waiting.isReady());
    QVERIFY(neverSent.isReady());

    for (auto *task : {&waiting, &neverSent}) {
        try {
            await(std::move(*task));
            QFAIL("the call did not fail");
        } catch (const PlatformException &e) {
            QCOMPARE(e.code(), QString::fromLatin1(kChannelClosedCode));
        }
    }
    // The handler writes to a local of this test, so the test has to stay until the handler has
    // finished.
    QTRY_VERIFY(hostHandlerFinished); // and its reply goes nowhere
    QTest::qWait(10);
}

void TestInProcessChannel::aScopeThatGoesEndsItsCallsAndReleasesItsHandler() {
    auto pair = std::make_shared<InProcessChannelPair>();
    // Shares ownership of the pair but points at its module channel, so holding the channel keeps
    // the whole pair alive.
    auto channel = std::shared_ptr<MethodChannel>(pair, &pair->moduleChannel());
    pair->hostEnd().setMethodCallHandler([](MethodCall call) -> QCoro::Task<QVariant> {
        co_await QCoro::sleepFor(30ms); // answers, but only after the scope has gone
        co_return call.arguments;
    });

    // Through a scope, calls and handlers work as on the channel itself.
    auto scope = std::make_unique<ScopedMethodChannel>(channel);
    QCOMPARE(await(scope->invokeMethod("receiveResult", "a")), QVariant("a"));
    // The handler below captures a copy, so the count stays above 1 for as long as that handler
    // exists anywhere.
    auto alive = std::make_shared<int>(0);
    scope->setMethodCallHandler([alive](MethodCall) -> QCoro::Task<QVariant> { co_return 7; });
    QVERIFY(pair->moduleChannel().hasMethodCallHandler());
    QCOMPARE(await(pair->hostEnd().invokeMethod("getResult")), MethodReply::success(qint64(7)));

    // The host sleeps 30 ms, so 5 ms later this call is delivered but unanswered.
    auto waiting = scope->invokeMethod("receiveResult", "b");
    QTest::qWait(5); // with the host now
    scope.reset();
    QVERIFY(waiting.isReady()); // at once, while the channel lives on
    try {
        await(std::move(waiting));
        QFAIL("the call did not end");
    } catch (const PlatformException &e) {
        QCOMPARE(e.code(), QString::fromLatin1(kChannelClosedCode));
    }
    QCOMPARE(alive.use_count(), 1); // the handler went with the scope
    // The pair still works, but a call from the host now gets an error, unlike after
    // setMethodCallHandler(nullptr), which gives notImplemented.
    const MethodReply after = await(pair->hostEnd().invokeMethod("getResult"));
    QCOMPARE(after.kind, MethodReply::Kind::Error);
    // Longer than the host handler's 30 ms, so its answer to "b" comes while the test is still
    // running.
    QTest::qWait(50); // the host's late answer goes nowhere
}

// The tests need an event loop for timers and delivery, which a QCoreApplication provides without
// a GUI.
QTEST_GUILESS_MAIN(TestInProcessChannel)
#include "tst_in_process_channel.moc"
