#include "platform/keep_awake.h"

#include <QElapsedTimer>
#include <QtTest>

using namespace nuvra;

class TestKeepAwake : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Without a session bus (or a screensaver on it) the desktop adapter holds nothing, says
    // so, and does not hold up the screen that asks.
    void withoutABusHoldsNothing() {
        DesktopKeepAwake keepAwake;
        QElapsedTimer t;
        t.start();
        keepAwake.acquire("An exercise is playing");
        QVERIFY(!keepAwake.held());
        keepAwake.release();
        keepAwake.release();
        QVERIFY(!keepAwake.held());
        QVERIFY(t.elapsed() < 2000);
    }
};

QTEST_GUILESS_MAIN(TestKeepAwake)
#include "tst_keep_awake.moc"
