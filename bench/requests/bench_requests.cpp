// Requests and bytes per journey: the whole module (real file cache in a fresh folder, Qt
// Multimedia players and audio) against the demo backend, one visit to each feature. Prints one
// JSON line per journey with what the backend answered, and fails on a request a careful
// module would not make:
// - the same GET of the backend's API twice in one journey;
// - a media file sent more than once in full in one journey (a video fetched again while the
//   first showing loops, a spoken cue fetched on every visit);
// - a request that the journey never uses (the relief flow's prescription and the list of all
//   prescriptions).
// Problems of the areas in kExpectedFailures are reported as "expected" and do not fail; empty
// the list once those areas are fixed (a problem gone from such an area is reported too).
//
//   QT_QPA_PLATFORM=offscreen build/default/bench/requests/bench_requests [-v2]

#include "app/route_table.h"
#include "demo/backend/demo_backend.h"
#include "demo/backend/media_files.h"
#include "module_harness.h"
#include "relief_flow_controller.h"

#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <map>
#include <set>

using namespace nuvra;
using namespace std::chrono_literals;

namespace {

// Areas whose unneeded requests are being removed elsewhere: reported, not failed.
const std::set<QString> kExpectedFailures = {};

QString areaOf(const QString &path) {
    if (path.startsWith("/media/audio/"))
        return QStringLiteral("audio");
    if (path.startsWith("/media/"))
        return QStringLiteral("media");
    if (path.startsWith("/api/v1/assessment"))
        return QStringLiteral("assessment");
    return QStringLiteral("api");
}

// The module keeps its file cache under the user's cache location: each journey gets a fresh
// one (XDG_CACHE_HOME is set before the module is made).
struct Journey : testing::ModuleScreen {
    demo::DemoBackend backend;

    void open(const QString &startingPage, Json extra = Json::object()) {
        QVERIFY(backend.listen());
        QVERIFY(show());
        Json payload{{"apiKey", backend.apiKey().toStdString()},
                     {"userId", "requests-user"},
                     {"apiBaseUrl", backend.baseUrl().toStdString()},
                     {"startingPage", startingPage.toStdString()}};
        for (auto it = extra.begin(); it != extra.end(); ++it)
            payload[it.key()] = it.value();
        getResult(payload);
    }
    QQuickItem *shown(const QString &objectName) {
        for (auto *item : testing::descendants(view.rootObject()))
            if (item->objectName() == objectName && item->isVisible())
                return item;
        return nullptr;
    }
    bool waitFor(const QString &objectName, int ms = 15000) {
        return QTest::qWaitFor([&] { return shown(objectName) != nullptr; }, ms);
    }
    void stay(std::chrono::milliseconds ms) { QTest::qWait(int(ms.count())); }
    void back() {
        module.navigator().pop();
        stay(500ms);
    }
};

struct Problem {
    QString area;
    QString text;
};

// What the backend answered during the journey, and what should not have been asked.
std::vector<Problem> report(const char *name, Journey &j, const QStringList &unused = {}) {
    std::map<QString, int> gets;
    std::map<QString, int> mediaRequests;
    int requests = 0;
    for (const auto &request : j.backend.requests()) {
        ++requests;
        const QString query = request.query.toString(QUrl::FullyEncoded);
        const QString key = query.isEmpty() ? request.path : request.path + '?' + query;
        if (request.path.startsWith("/media/"))
            ++mediaRequests[request.path];
        else if (request.method == "GET")
            ++gets[key];
    }
    std::vector<Problem> problems;
    for (const auto &[key, n] : gets)
        if (n > 1)
            problems.push_back({areaOf(key), QString("GET %1 %2 times").arg(key).arg(n)});
    qint64 mediaBytes = 0;
    for (const auto &[path, n] : mediaRequests) {
        const QString file = path.mid(int(qstrlen("/media/")));
        const qint64 sent = j.backend.mediaBytesServed(file);
        mediaBytes += sent;
        const auto bytes = demo::mediaFile(file);
        // The player's stream and the cache's download before the player moves to the copy.
        const qint64 allowed = bytes ? 2 * bytes->size() : 0;
        if (bytes && sent > allowed)
            problems.push_back({areaOf(path), QString("%1: %2 bytes of %3 in %4 requests")
                                                  .arg(path)
                                                  .arg(sent)
                                                  .arg(bytes->size())
                                                  .arg(n)});
    }
    // A record fetched by id after a list that holds such records was fetched in the journey.
    const std::pair<QString, QString> listed[] = {
        {"/api/v1/assessments", "/api/v1/assessments/"},
        {"/api/v1/body_segments/body_segment_exercises", "/api/v1/partner_exercises/"}};
    std::set<QString> listsSeen;
    QStringList api;
    for (const auto &request : j.backend.requests()) {
        if (request.path.startsWith("/media/"))
            continue;
        const QString query = request.query.toString(QUrl::FullyEncoded);
        api << QString("\"%1 %2%3\"")
                   .arg(QString::fromLatin1(request.method), request.path,
                        query.isEmpty() ? QString() : '?' + query);
        for (const auto &[list, record] : listed) {
            if (request.path == list)
                listsSeen.insert(list);
            else if (request.method == "GET" && request.path.startsWith(record) &&
                     listsSeen.count(list))
                problems.push_back({areaOf(request.path),
                                    QString("GET %1 though %2 holds it").arg(request.path, list)});
        }
    }
    for (const auto &request : j.backend.requests())
        for (const QString &prefix : unused)
            if (request.path.startsWith(prefix))
                problems.push_back(
                    {areaOf(request.path), QString("%1 is not used here").arg(request.path)});

    QStringList found;
    for (const auto &p : problems)
        found
            << QString("\"%1%2\"").arg(kExpectedFailures.count(p.area) ? "expected: " : "", p.text);
    int media = 0;
    for (const auto &[path, n] : mediaRequests)
        media += n;
    std::printf("{\"journey\":\"%s\",\"apiRequests\":%d,\"mediaRequests\":%d,"
                "\"mediaBytes\":%lld,\"problems\":[%s],\"api\":[%s]}\n",
                name, requests - media, media, (long long)mediaBytes, qPrintable(found.join(',')),
                qPrintable(api.join(',')));
    std::fflush(stdout);
    return problems;
}

void judge(const std::vector<Problem> &problems) {
    QStringList failing;
    for (const auto &p : problems)
        if (!kExpectedFailures.count(p.area))
            failing << p.text;
    QVERIFY2(failing.isEmpty(), qPrintable(failing.join("; ")));
}

} // namespace

class BenchRequests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { testing::finishPostedWork(); }

    // The list, a prescription played for 12 s (its video loops three times), back, and the
    // same prescription again.
    void prescriptions() {
        QTemporaryDir fresh;
        qputenv("XDG_CACHE_HOME", fresh.path().toUtf8());
        Journey j;
        j.open("prescriptions");
        QVERIFY(j.waitFor("prescription-tile-0"));
        j.tap(j.shown("prescription-tile-0"));
        QVERIFY(j.waitFor("prescriptionContent"));
        j.stay(12s);
        j.back();
        QVERIFY(j.waitFor("prescription-tile-0"));
        j.tap(j.shown("prescription-tile-0"));
        QVERIFY(j.waitFor("prescriptionContent"));
        j.stay(3s);
        j.back();
        judge(report("prescriptions", j));
    }

    // The relief flow from its first page to the end, each page answered as the user would.
    void relief() {
        QTemporaryDir fresh;
        qputenv("XDG_CACHE_HOME", fresh.path().toUtf8());
        Journey j;
        j.open("relief", Json{{"reliefId", 1}});
        QVERIFY(j.waitFor("reliefPage"));
        j.module.navigator().replace(routes::reliefFlowPage(1));
        Container &c = j.module.container();
        for (int page = 0; page < 12; ++page) {
            QTRY_VERIFY_WITH_TIMEOUT(!c.read(reliefFlowControllerProvider(1)).isLoading(), 15000);
            const auto state = c.read(reliefFlowControllerProvider(1));
            QVERIFY(state.hasData());
            if (!state.value()->nodeId || !state.value()->page)
                break;
            const Page shown = *state.value()->page;
            auto &flow = c.notifier(reliefFlowControllerProvider(1));
            if (shown.type == PageType::assessment) {
                QVERIFY(j.waitFor("assessmentContent"));
                j.stay(2s);
                flow.fetchNextPage(Json{{std::to_string(shown.id), "1"}});
            } else if (shown.type == PageType::prescription) {
                QVERIFY(j.waitFor("prescriptionContent"));
                j.stay(8s);
                flow.fetchNextPage();
            } else {
                j.stay(1s);
                flow.fetchNextPage();
            }
        }
        judge(report("relief", j, {"/api/v1/body_segments/"}));
    }

    // The list, and the first single assessment on it (not a series) opened from it.
    void assessments() {
        QTemporaryDir fresh;
        qputenv("XDG_CACHE_HOME", fresh.path().toUtf8());
        Journey j;
        j.open("assessments");
        QVERIFY(j.waitFor("assessmentCard"));
        QList<QQuickItem *> cards;
        for (auto *item : testing::descendants(j.view.rootObject()))
            if (item->objectName() == "assessmentCard" && item->isVisible() &&
                item->mapToScene(QPointF(0, item->height())).y() < j.view.height())
                cards << item;
        bool opened = false;
        for (int i = 0; i < cards.size() && !opened; ++i) {
            j.tap(cards[i]);
            QTRY_COMPARE_WITH_TIMEOUT(j.module.navigator().depth(), 2, 5000);
            opened = j.module.navigator().topRouteName() == "assessment";
            if (opened)
                j.stay(6s);
            j.back();
        }
        QVERIFY(opened);
        judge(report("assessments", j));
    }

    // Screens that only show what they load: a start page, or a page pushed over the
    // directory.
    void hubScreens_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<bool>("pushed");
        QTest::newRow("dashboard") << "movement-health-dashboard" << false;
        QTest::newRow("health score") << "health-score" << true;
        QTest::newRow("minis") << "minis" << false;
        QTest::newRow("session builder") << "session-builder" << false;
    }
    void hubScreens() {
        QFETCH(QString, page);
        QFETCH(bool, pushed);
        QTemporaryDir fresh;
        qputenv("XDG_CACHE_HOME", fresh.path().toUtf8());
        Journey j;
        j.open(pushed ? QStringLiteral("directory") : page);
        if (pushed) {
            QTRY_COMPARE(j.module.navigator().topRouteName(), QString("directory"));
            j.module.navigator().push(routes::healthScorePage());
        }
        j.stay(5s);
        judge(report(QTest::currentDataTag(), j));
    }
};

QTEST_MAIN(BenchRequests)
#include "bench_requests.moc"
