// Back and close buttons, error screen "GO BACK" and the dialog: the behaviour behind the
// kit's navigation controls.

#include "kit_harness.h"
#include "ui/back_button_controller.h"
#include "ui/nuvra_dialog.h"

#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

using namespace nuvra;
using nuvra::testing::KitHarness;

namespace {
QCoro::Task<> collect(QCoro::Task<QVariant> task, std::optional<QVariant> *out) {
    *out = co_await std::move(task);
}
} // namespace

class TestKitControllers : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // Whether the button goes back or leaves is decided when it is built, not when tapped.
    void backButtonDecidesWhenBuilt_data() {
        QTest::addColumn<int>("depthWhenBuilt");
        QTest::addColumn<int>("depthWhenTapped");
        QTest::addColumn<bool>("exits");
        QTest::addColumn<int>("depthAfter");
        QTest::newRow("first screen leaves the module") << 1 << 1 << true << 1;
        QTest::newRow("later screen goes one back") << 2 << 2 << false << 1;
        QTest::newRow("first screen, a page pushed after building") << 1 << 2 << true << 2;
        QTest::newRow("deeper screen") << 3 << 3 << false << 2;
    }
    void backButtonDecidesWhenBuilt() {
        QFETCH(int, depthWhenBuilt);
        QFETCH(int, depthWhenTapped);
        QFETCH(bool, exits);
        QFETCH(int, depthAfter);

        KitHarness h;
        h.navigator.reset(KitHarness::page("first"));
        for (int i = 1; i < depthWhenBuilt; ++i)
            h.navigator.push(KitHarness::page(QString("page%1").arg(i)));

        BackButtonController button;
        button.attach(*h.scope);
        QCOMPARE(button.couldGoBack(), depthWhenBuilt > 1);

        while (h.navigator.depth() < depthWhenTapped)
            h.navigator.push(KitHarness::page("later"));
        button.activate();

        QCOMPARE(h.navigator.depth(), depthAfter);
        if (exits) {
            QTRY_VERIFY(h.exited());
        } else {
            QTest::qWait(20); // anything sent to the host would have arrived
            QVERIFY(h.received.isEmpty());
            QCOMPARE(h.closer->closeCount, 0);
        }
    }

    // The close button's onClose runs before the navigation or the exit.
    void closeRunsOnCloseFirst_data() {
        QTest::addColumn<int>("depth");
        QTest::newRow("then back") << 2;
        QTest::newRow("then exit") << 1;
    }
    void closeRunsOnCloseFirst() {
        QFETCH(int, depth);
        KitHarness h;
        h.navigator.reset(KitHarness::page("first"));
        if (depth > 1)
            h.navigator.push(KitHarness::page("second"));

        BackButtonController button;
        button.attach(*h.scope);
        int depthSeen = -1;
        int closesSeen = -1;
        connect(&button, &BackButtonController::closing, this, [&] {
            depthSeen = h.navigator.depth();
            closesSeen = h.closer->closeCount;
        });
        button.activate();

        QCOMPARE(depthSeen, depth);
        QCOMPARE(closesSeen, 0);
        if (depth > 1)
            QCOMPARE(h.navigator.depth(), depth - 1);
        else
            QTRY_VERIFY(h.exited());
    }

    // An onClose that closes the button's own screen is the whole way back: nothing else closes.
    void onCloseThatRemovesTheButtonStopsThere() {
        KitHarness h;
        h.navigator.reset(KitHarness::page("first"));
        h.navigator.push(KitHarness::page("second"));
        h.navigator.push(KitHarness::page("third"));

        QPointer<BackButtonController> button = new BackButtonController;
        button->attach(*h.scope);
        connect(button, &BackButtonController::closing, this, [&] {
            h.navigator.pop();
            delete button.data();
        });
        button->activate();

        QVERIFY(button.isNull());
        QCOMPARE(h.navigator.routeNames(), (QStringList{"first", "second"}));
        QCOMPARE(h.closer->closeCount, 0);
    }

    void dialogRouteIsModal() {
        KitHarness h;
        h.navigator.reset(KitHarness::page("first"));
        auto task = NuvraDialog::show(h.navigator, QUrl("qrc:/child.qml"), {}, {{"n", 3}});
        QCOMPARE(h.navigator.depth(), 2);
        const Route &r = h.navigator.route(1);
        QCOMPARE(r.kind, RouteKind::Dialog);
        QCOMPARE(r.barrierColor, 0x80000000u);
        QVERIFY(!r.barrierDismissible);
        QCOMPARE(r.component, NuvraDialog::componentUrl());

        NuvraDialogModel model;
        model.setRouteArguments(r.arguments);
        QCOMPARE(model.child(), QUrl("qrc:/child.qml"));
        QCOMPARE(model.childArguments().value("n").toInt(), 3);
        h.navigator.pop();
        QCoro::waitFor(task);
    }

    // The close button closes with false, unless onClose is given: then only onClose runs.
    // A result given on pop is what the dialog completes with.
    void dialogResults_data() {
        QTest::addColumn<bool>("withOnClose");
        QTest::addColumn<bool>("tapClose");
        QTest::addColumn<QVariant>("popResult");
        QTest::addColumn<QVariant>("expected");
        QTest::newRow("close button") << false << true << QVariant() << QVariant(false);
        QTest::newRow("popped with a result")
            << false << false << QVariant("leave") << QVariant("leave");
        QTest::newRow("close button with onClose, then popped")
            << true << true << QVariant(true) << QVariant(true);
    }
    void dialogResults() {
        QFETCH(bool, withOnClose);
        QFETCH(bool, tapClose);
        QFETCH(QVariant, popResult);
        QFETCH(QVariant, expected);

        KitHarness h;
        h.navigator.reset(KitHarness::page("first"));
        int onCloseCalls = 0;
        std::function<void()> onClose;
        if (withOnClose)
            onClose = [&] { ++onCloseCalls; };

        std::optional<QVariant> result;
        auto watch =
            collect(NuvraDialog::show(h.navigator, QUrl("qrc:/child.qml"), onClose), &result);

        NuvraDialogModel model;
        model.attach(*h.scope);
        model.setRouteArguments(h.navigator.route(1).arguments);
        if (tapClose)
            model.closeTapped();
        if (withOnClose) {
            QCOMPARE(onCloseCalls, 1);
            QCOMPARE(h.navigator.depth(), 2); // onClose decides; the dialog is still open
            QVERIFY(!result);
        }
        if (h.navigator.depth() == 2)
            h.navigator.pop(popResult);

        QVERIFY(result.has_value());
        QCOMPARE(*result, expected);
        QCOMPARE(h.navigator.routeNames(), QStringList{"first"});
    }

    // A dialog dropped with its stack completes with null and its close action goes with it.
    void dialogDiscardedWithTheStack() {
        KitHarness h;
        h.navigator.reset(KitHarness::page("first"));
        std::optional<QVariant> result;
        auto watch =
            collect(NuvraDialog::show(h.navigator, QUrl("qrc:/child.qml"), [] {}), &result);
        NuvraDialogModel model;
        model.attach(*h.scope);
        model.setRouteArguments(h.navigator.route(1).arguments);

        h.navigator.reset(KitHarness::page("fresh"));
        QVERIFY(result.has_value());
        QVERIFY(!result->isValid());
        model.closeTapped(); // the action is gone: closes nothing but never crashes
        QCOMPARE(h.navigator.routeNames(), QStringList{"fresh"});
    }
};

QTEST_MAIN(TestKitControllers)
#include "tst_kit_controllers.moc"
