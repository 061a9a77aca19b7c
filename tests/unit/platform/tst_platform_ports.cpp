/*
 * Drives two desktop adapters through the signals they emit. One must announce a close request
 * from the event loop instead of inside the call; the other must turn a stream of application
 * states into alternating paused and resumed notifications. The lifecycle is fed states directly,
 * so no real window has to change.
 */
#include "platform/app_lifecycle.h"
#include "platform/view_closer.h"

#include <QSignalSpy>
#include <QTest>

using namespace nuvra;

class TestPlatformPorts : public QObject {
    Q_OBJECT

private slots:
    void desktopViewCloserSignalsFromTheEventLoop();
    void desktopLifecycleFollowsApplicationState_data();
    void desktopLifecycleFollowsApplicationState();
};

void TestPlatformPorts::desktopViewCloserSignalsFromTheEventLoop() {
    DesktopViewCloser closer;
    QSignalSpy requests(&closer, &DesktopViewCloser::closeRequested);
    closer.closeView();
    QCOMPARE(requests.count(), 0); // a host that deletes the module in its slot must not do so here
    QVERIFY(requests.wait(1000));
    // A second request must be announced too, so the closer cannot be good for one use only.
    closer.closeView();
    QTRY_COMPARE(requests.count(), 2);
}

void TestPlatformPorts::desktopLifecycleFollowsApplicationState_data() {
    QTest::addColumn<QList<Qt::ApplicationState>>("states");
    QTest::addColumn<QStringList>("notifications");
    QTest::newRow("hidden and back")
        << QList{Qt::ApplicationHidden, Qt::ApplicationActive} << QStringList{"paused", "resumed"};
    QTest::newRow("suspended") << QList{Qt::ApplicationSuspended} << QStringList{"paused"};
    QTest::newRow("losing focus is not a pause")
        << QList{Qt::ApplicationInactive, Qt::ApplicationActive} << QStringList{};
    // Hidden pauses; Inactive then neither resumes nor pauses again, Suspended adds nothing, and
    // only the first Active resumes.
    QTest::newRow("no repeats") << QList{Qt::ApplicationHidden, Qt::ApplicationInactive,
                                         Qt::ApplicationSuspended, Qt::ApplicationActive,
                                         Qt::ApplicationActive}
                                << QStringList{"paused", "resumed"};
}

void TestPlatformPorts::desktopLifecycleFollowsApplicationState() {
    QFETCH(QList<Qt::ApplicationState>, states);
    QFETCH(QStringList, notifications);
    DesktopAppLifecycle lifecycle;
    QStringList seen;
    connect(&lifecycle, &AppLifecycle::paused, this, [&] { seen << "paused"; });
    connect(&lifecycle, &AppLifecycle::resumed, this, [&] { seen << "resumed"; });
    for (const auto state : states)
        lifecycle.applyApplicationState(state);
    QCOMPARE(seen, notifications);
    // Notifications alternate starting with paused, so an odd count ends paused: one for
    // "suspended", two for "hidden and back".
    QCOMPARE(lifecycle.isPaused(), notifications.size() % 2 == 1);
}

QTEST_MAIN(TestPlatformPorts)
#include "tst_platform_ports.moc"
