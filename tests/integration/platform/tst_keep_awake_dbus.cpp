// DesktopKeepAwake against a screensaver service of our own on a private session bus (the test
// runs under dbus-run-session): it inhibits once, with the application's name, and gives the
// same cookie back on release.

#include "platform/keep_awake.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QtTest>

using namespace nuvra;

class FakeScreenSaver : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")

public:
    QStringList calls;

public Q_SLOTS:
    uint Inhibit(const QString &application, const QString &reason) {
        calls << QStringLiteral("Inhibit %1: %2").arg(application, reason);
        return 42;
    }
    void UnInhibit(uint cookie) { calls << QStringLiteral("UnInhibit %1").arg(cookie); }
};

class TestKeepAwakeDbus : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void inhibitsWhileHeld() {
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.isConnected())
            QSKIP("no session bus");
        // The service lives on its own connection, as another process's would.
        QDBusConnection service =
            QDBusConnection::connectToBus(QDBusConnection::SessionBus, "screensaver");
        FakeScreenSaver saver;
        QVERIFY(service.registerObject("/org/freedesktop/ScreenSaver", &saver,
                                       QDBusConnection::ExportAllSlots));
        QVERIFY(service.registerService("org.freedesktop.ScreenSaver"));

        DesktopKeepAwake keepAwake("NUVRA SDK Module");
        bool done = false;
        // The adapter's call blocks; the service answers on a thread of its own connection only
        // when this thread's loop runs, so the call is made from a worker.
        QThread *worker = QThread::create([&] {
            keepAwake.acquire("An exercise is playing");
            keepAwake.acquire("again");
            done = true;
        });
        worker->start();
        QTRY_VERIFY(done);
        worker->wait();
        delete worker;
        QVERIFY(keepAwake.held());
        keepAwake.release();
        QVERIFY(!keepAwake.held());
        QTRY_COMPARE(saver.calls, (QStringList{"Inhibit NUVRA SDK Module: An exercise is playing",
                                               "UnInhibit 42"}));
        QDBusConnection::disconnectFromBus("screensaver");
    }
};

QTEST_GUILESS_MAIN(TestKeepAwakeDbus)
#include "tst_keep_awake_dbus.moc"
