// The health score page's view model in a whole module on a manual clock, against the demo
// backend: what the page shows while loading, on failure and with data; the gauge's and the
// list's animations, stepped by hand.

#include "app/module.h"
#include "bridge/module_keys_manager.h"
#include "demo/backend/demo_backend.h"
#include "features/health_score/health_score_controller.h"
#include "features/health_score/health_score_page_model.h"
#include "platform/fakes/fake_view_closer.h"
#include "platform/in_process_channel.h"
#include "ui/module_scope.h"

#include <QQmlEngine>
#include <QSignalSpy>
#include <QTest>

using namespace nuvra;
using Phase = PagePhase;

namespace {

// Shared by the override below and by the rows that vary the score, so they all replace the same
// answer of the demo backend.
const QString kScorePath = "/api/v1/movement_health/score";

// A module whose clock moves only when the test says so, pointed at a demo backend.
struct ManualModule {
    // The members are built in the order of their declaration, so the clock and the channel pair
    // are ready when the module takes them. The channel pointer points at one end of the pair but
    // shares ownership of the whole pair, which therefore lives as long as the module holds the
    // channel.
    ManualModule()
        : clock(std::make_shared<ManualClock>())
        , pair(std::make_shared<InProcessChannelPair>())
        , module({.hostChannel = std::shared_ptr<MethodChannel>(pair, &pair->moduleChannel()),
                  .viewCloser = std::make_shared<FakeViewCloser>(),
                  .clock = clock}) {
        // The backend listens before the keys are set, because its base URL goes into them.
        backend.listen();
        module.container()
            .notifier(moduleKeysManagerProvider)
            .updateModuleKeys({.apiBaseUrl = backend.baseUrl(),
                               .apiKey = demo::DemoBackend::defaultApiKey,
                               .userId = "demo-user"});
    }
    ModuleScope &scope() { return *ModuleScope::fromEngine(&module.engine()); }
    // The score is spliced in as raw JSON, so null and -5 can be passed as well as ordinary
    // numbers. Call it before openPage(), which is when the score is fetched.
    void scoreIs(const QByteArray &score) {
        backend.setOverride("GET", kScorePath, 200,
                            R"({"success":true,"result":{"movement_health_score":)" + score + "}}");
    }
    // A model on its page, once the answers are in (the network runs on the event loop, not on
    // the manual clock).
    std::unique_ptr<HealthScorePageModel> openPage() {
        // Returns null when the page is still loading after ten seconds, so callers check the
        // pointer first. Both content and error count as loaded. The manual clock does not move in
        // here, so the animations of the returned model are still at their start.
        auto model = std::make_unique<HealthScorePageModel>();
        model->attach(scope());
        if (!QTest::qWaitFor([&] { return model->phase() != Phase::Loading; }, 10000))
            return nullptr;
        return model;
    }

    // The module holds this same clock, so advancing it here steps the animations in there.
    std::shared_ptr<ManualClock> clock;
    std::shared_ptr<InProcessChannelPair> pair;
    demo::DemoBackend backend;
    // Declared last so that it is destroyed first, while the backend it talks to is still there.
    Module module;
};

} // namespace

// Two kinds of time run side by side: answers arrive in real time through the event loop, while
// animations move only when the manual clock is advanced. That is what makes exact values at 250
// or 499 ms possible.
class TestHealthScorePageModel : public QObject {
    Q_OBJECT

private slots:
    void statusColours_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("RED") << "RED" << QColor(0xF0, 0x54, 0x49);
        QTest::newRow("GREEN") << "GREEN" << QColor(0x38, 0xBF, 0xA7);
        QTest::newRow("YELLOW") << "YELLOW" << QColor(0xF1, 0xE6, 0x43);
        // Only the exact upper-case words have a colour. There is no trimming or change of case,
        // and anything else falls back to black.
        QTest::newRow("lower case") << "red" << QColor(Qt::black);
        QTest::newRow("capitalised") << "Green" << QColor(Qt::black);
        QTest::newRow("surrounding space") << " YELLOW" << QColor(Qt::black);
        QTest::newRow("empty") << "" << QColor(Qt::black);
        QTest::newRow("other word") << "ORANGE" << QColor(Qt::black);
    }
    void statusColours() {
        QFETCH(QString, status);
        QFETCH(QColor, colour);
        QCOMPARE(bodyFlagStatusColor(status), colour);
    }

    void gaugeFillsOverHalfASecondEasingOut_data() {
        QTest::addColumn<QByteArray>("score");
        QTest::addColumn<int>("shown");
        QTest::addColumn<double>("gauge");
        QTest::newRow("72") << QByteArray("72") << 72 << 72.0;
        QTest::newRow("100: a full ring") << QByteArray("100") << 100 << 100.0;
        QTest::newRow("0: an empty ring") << QByteArray("0") << 0 << 0.0;
        QTest::newRow("null: 0") << QByteArray("null") << 0 << 0.0;
        // The number shown and the ring part ways out of range: 150 is shown as 150 while the ring
        // stops at 100, and -5 is shown as -5 with the ring at 0.
        QTest::newRow("above 100: a full ring") << QByteArray("150") << 150 << 100.0;
        QTest::newRow("negative: an empty ring") << QByteArray("-5") << -5 << 0.0;
    }
    void gaugeFillsOverHalfASecondEasingOut() {
        QFETCH(QByteArray, score);
        QFETCH(int, shown);
        QFETCH(double, gauge);
        ManualModule m;
        m.scoreIs(score);
        const auto model = m.openPage();
        QVERIFY(model);
        QCOMPARE(model->phase(), Phase::Content);
        QCOMPARE(model->score(), shown);
        // The score is there in full at once; only the ring starts from empty.
        QCOMPARE(model->gaugeValue(), 0.0);

        // The spy is set up after loading, so it counts the steps of the animation and nothing
        // earlier.
        QSignalSpy steps(model.get(), &HealthScorePageModel::gaugeValueChanged);
        // Half of the 500 ms. For a score of 72 the ring should stand near 72 * 0.6846 = 49.29,
        // give or take 0.05.
        m.clock->advance(Milliseconds(250));
        // Ease-out, the Bézier (0, 0) (0.58, 1): about 68.5 % of the way at half the time.
        QVERIFY2(qAbs(model->gaugeValue() - gauge * 0.6846) < 0.05,
                 qPrintable(QString::number(model->gaugeValue())));
        // 499 ms in all: one millisecond before the end the ring must still fall short. A target
        // of 0 is let through, since nothing lies between 0 and 0.
        m.clock->advance(Milliseconds(249));
        QVERIFY(gauge == 0 || model->gaugeValue() < gauge);
        m.clock->advance(Milliseconds(1));
        QCOMPARE(model->gaugeValue(), gauge);
        // A ring that stays at 0 reports no change at all, which covers the scores 0, null and -5.
        QCOMPARE(steps.isEmpty(), gauge == 0.0);
        // No timer may be left on the clock: a finished animation stops asking for steps.
        QCOMPARE(m.clock->pending(), std::size_t(0));
    }

    void seeAllAndSeeLess() {
        ManualModule m;
        const auto model = m.openPage();
        QVERIFY(model);
        QCOMPARE(model->totalBodyFlags(), 7);
        QCOMPARE(int(model->flagRows().size()), 3);
        QVERIFY(model->canSeeAll());
        QCOMPARE(model->seeAllLabel(), QString("SEE ALL"));
        QCOMPARE(model->seeAllIcon(), QString("assets/icon_arrow_down.svg"));
        // Lets the gauge run out first, so that the steps below show the list's animation alone.
        m.clock->advance(Milliseconds(500));

        QVERIFY(model->toggleList());
        QVERIFY(model->expanded());
        QCOMPARE(model->seeAllLabel(), QString("SEE LESS"));
        QCOMPARE(model->seeAllIcon(), QString("assets/icon_arrow_up.svg"));
        QCOMPARE(int(model->flagRows().size()), 7);
        // The rows, label and icon have already switched, while the sizes have yet to start:
        // toggling changes the content at once and animates only the expansion.
        QCOMPARE(model->expansion(), 0.0);
        m.clock->advance(Milliseconds(250));
        QCOMPARE(model->expansion(), 0.5); // linear
        m.clock->advance(Milliseconds(250));
        QCOMPARE(model->expansion(), 1.0);
        QCOMPARE(model->gaugeValue(), 60.0); // the value stays; only the sizes change

        // Rows alternate beige and white, starting with beige.
        const auto &rows = model->flagRows();
        for (std::size_t i = 0; i < rows.size(); ++i)
            QCOMPARE(rows[i].beige, i % 2 == 0);
        // The fourth row is the first one that the short list hides.
        QCOMPARE(rows[3].label, QString("Lower Back"));
        QCOMPARE(rows[3].statusColor, QColor(0xF0, 0x54, 0x49));

        // Pressed again half-way back: the sizes turn round from where they are.
        QVERIFY(model->toggleList());
        // The rows are cut back to three on the press, although the expansion is still at 1 and
        // only then begins to shrink.
        QCOMPARE(int(model->flagRows().size()), 3);
        m.clock->advance(Milliseconds(250));
        QCOMPARE(model->expansion(), 0.5);
        QVERIFY(model->toggleList());
        m.clock->advance(Milliseconds(250));
        // Turning round takes a full 500 ms for whatever distance is left. From 0.5 the way to 1
        // is 0.5, and half the time covers half of it: 0.5 + 0.25 = 0.75.
        QCOMPARE(model->expansion(), 0.75);
        QCOMPARE(int(model->flagRows().size()), 7);
        // One request for the score and one for the flags; the three presses added none.
        QCOMPARE(m.backend.requests().size(), 2);
    }

    void fourFlagsHaveNoSeeAll() {
        ManualModule m;
        Json content = m.backend.content("health_score");
        auto &list = content["body_segments"];
        // Leaves the first four segments. Four is the largest count shown without a button, as the
        // list is shortened only from five on.
        list.erase(list.begin() + 4, list.end());
        m.backend.setContent("health_score", content);
        const auto model = m.openPage();
        QVERIFY(model);
        QCOMPARE(int(model->flagRows().size()), 4);
        QVERIFY(!model->canSeeAll());
        // A refused toggle returns false and leaves the list as it was.
        QVERIFY(!model->toggleList());
        QVERIFY(!model->expanded());
    }

    void failureShowsTheErrorView() {
        ManualModule m;
        // Only the flags fail here while the score is answered normally: one failure is enough to
        // put the whole page into the error phase.
        m.backend.setOverride("GET", "/api/v1/body_segments/user_body_flags", 500, "down");
        const auto model = m.openPage();
        QVERIFY(model);
        QCOMPARE(model->phase(), Phase::Error);
        QVERIFY(model->flagRows().empty());
        QVERIFY(!model->canSeeAll());
        QVERIFY(!model->toggleList());
    }

    // Leaving the page drops the controller; reopening it asks the backend again and the gauge
    // fills from empty again.
    void reopeningFetchesAfresh() {
        ManualModule m;
        auto model = m.openPage();
        QVERIFY(model);
        model->toggleList();
        m.clock->advance(Milliseconds(100)); // left while both animate
        model.reset();
        // With the model gone nothing watches the controller any more, and this call removes it;
        // the check after it makes sure of that before the page is opened again.
        m.module.container().dropUnwatched();
        QVERIFY(!m.module.container().exists(healthScoreControllerProvider));
        // Runs the clock well past the end of both animations, so a step left behind by the
        // destroyed model would show itself here.
        m.clock->advance(Milliseconds(1000));

        m.backend.answers().store("demo-user", Json{{"4", "5"}});
        model = m.openPage();
        QVERIFY(model);
        // Two requests for each opening, so nothing was served from the first visit.
        QCOMPARE(m.backend.requests().size(), 4);
        QCOMPARE(model->score(), 65); // Lower Back rated up by the answer
        QVERIFY(!model->expanded());
        QCOMPARE(int(model->flagRows().size()), 3);
        QCOMPARE(model->gaugeValue(), 0.0);
        m.clock->advance(Milliseconds(500));
        QCOMPARE(model->gaugeValue(), 65.0);
    }

    // A new user while the page is open: loading again, then the new user's content, collapsed.
    void userChangeWhileOpen() {
        ManualModule m;
        const auto model = m.openPage();
        QVERIFY(model);
        // Expanded on purpose, so that the collapse caused by the change of user can be seen.
        QVERIFY(model->toggleList());
        m.backend.answers().store("someone else", Json{{"1", "1"}, {"2", "1"}, {"3", "1"}});
        // From here on exactly two changes are expected: content to loading, then loading to
        // content.
        QSignalSpy phases(model.get(), &HealthScorePageModel::phaseChanged);
        m.module.container()
            .notifier(moduleKeysManagerProvider)
            .updateModuleKeys({.apiBaseUrl = m.backend.baseUrl(),
                               .apiKey = demo::DemoBackend::defaultApiKey,
                               .userId = "someone else"});
        // Read before the event loop runs again: the old user's content must be gone as soon as
        // the keys change, not when the new answers arrive.
        QCOMPARE(model->phase(), Phase::Loading);
        QVERIFY(!model->expanded());
        QTRY_COMPARE(model->phase(), Phase::Content);
        QCOMPARE(model->totalBodyFlags(), 7);
        QCOMPARE(int(model->flagRows().size()), 3);
        // 60 is the demo user's score in the test of the list above; the low answers stored for
        // the new user must bring it down.
        QVERIFY(model->score() < 60);
        QCOMPARE(phases.size(), 2);
    }
};

QTEST_MAIN(TestHealthScorePageModel)
#include "tst_health_score_page_model.moc"
