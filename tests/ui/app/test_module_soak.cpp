// A host that opens and closes the module many times in one process: each visit is shown,
// configured by "getResult" and left through the way out, and everything of it is freed.
// Resident memory after the last visit stays within 5 MiB of its level after the first.

#include "module_harness.h"

#include <QtTest>

#include <malloc.h>

using namespace nuvra;

namespace {

// Resident memory in bytes, after handing freed memory back to the system (so that what is
// measured is what is held, not what the allocator keeps cached).
qint64 residentBytes() {
    malloc_trim(0);
    QFile statm("/proc/self/statm");
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLongLong() * sysconf(_SC_PAGESIZE) : -1;
}

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer holds freed memory back on purpose: it checks the frees, not the level.
constexpr bool kMeasures = false;
#else
constexpr bool kMeasures = true;
#endif

} // namespace

class TestModuleSoak : public QObject {
    Q_OBJECT

private:
    // One visit: a fresh module in a window, "getResult", the dashboard, the way out.
    static void visit() {
        testing::ModuleScreen screen;
        QVERIFY(screen.show());
        screen.getResult(Json{{"apiKey", "k"},
                              {"userId", "u"},
                              {"startingPage", "movement-health-dashboard"},
                              {"theme", {{"colors", {{"nuvra_navy", "#172957"}}}}}});
        QTRY_VERIFY(screen.find("healthDashboardPage"));
        screen.scope().exitModule();
        QTRY_COMPARE(screen.hostMethods(), QStringList{"receiveResult"});
        QCOMPARE(screen.closer->closeCount, 1);
    }

private Q_SLOTS:
    void hundredVisitsFreeWhatTheyTake() {
        const int visits = kMeasures ? 100 : 10;
        visit();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const qint64 afterFirst = residentBytes();
        for (int i = 2; i <= visits; ++i) {
            visit();
            if (QTest::currentTestFailed())
                return;
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            if (i % 10 == 0)
                qInfo("after visit %d: %.2f MiB resident (%+.2f MiB since the first)", i,
                      residentBytes() / 1048576.0, (residentBytes() - afterFirst) / 1048576.0);
        }
        if (!kMeasures)
            QSKIP("visits checked for leaks; the sanitizer's own memory makes the level moot");
        const qint64 growth = residentBytes() - afterFirst;
        QVERIFY2(growth <= 5 * 1048576,
                 qPrintable(QStringLiteral("grew by %1 MiB").arg(growth / 1048576.0)));
    }
};

QTEST_MAIN(TestModuleSoak)
#include "test_module_soak.moc"
