// The health score page rendered in a phone-sized window, reached from the dashboard's tile and
// driven by real clicks, against the demo backend.

#include "tests/integration/api/test_servers.h"

#include "bridge/client_providers.h"
#include "demo/backend/demo_backend.h"
#include "features/health_score/dashed_progress_ring.h"
#include "features/health_score/health_score_controller.h"
#include "module_harness.h"
#include "ui/drop_shadow_box.h"

#include <QQuickItem>
#include <QtTest>

using namespace nuvra;
using testing::descendants;
using namespace std::chrono_literals;

namespace {

// The list cases and the failure case replace the answer at this same path, so the page takes
// either a good list or an error through one request.
const QString kFlagsPath = "/api/v1/body_segments/user_body_flags";

// Joins the module's test window to a demo backend of its own, so overrides and counted requests
// start fresh with each Screen. A test first sets the answers it wants, then calls
// openFromTheDashboard, since the page asks for its data once opened. After that it finds items by
// objectName through visible, one, texts and rows, which all search below the top route's slot.
struct Screen : testing::ModuleScreen {
    // `locale`: the language of the module's texts ("en_XA": the pseudo-translation).
    explicit Screen(const QString &locale = {})
        : ModuleScreen(nullptr, locale) {
        // Listening starts before openFromTheDashboard hands the base URL to the module, so the
        // first request finds a server.
        backend.listen();
    }

    // An empty `apiBaseUrl` means the demo backend, and null `colors` leaves the theme out of the
    // payload. A failed check in here returns from this helper, not from the test that called it.
    void openFromTheDashboard(const QString &apiBaseUrl = {}, const Json &colors = nullptr) {
        Json payload{
            {"startingPage", "movement-health-dashboard"},
            {"apiKey", backend.apiKey().toStdString()},
            {"userId", "demo-user"},
            {"apiBaseUrl", (apiBaseUrl.isEmpty() ? backend.baseUrl() : apiBaseUrl).toStdString()}};
        if (!colors.is_null())
            payload["theme"] = Json{{"colors", colors}};
        getResult(payload);
        QVERIFY(show());
        QTRY_VERIFY(find("dashboard-tile-health-score"));
        tap(find("dashboard-tile-health-score"));
        // Both routes must be there: the page lies on top of the dashboard, which the back buttons
        // rely on later.
        QTRY_COMPARE(routes(), (QStringList{"movement-health-dashboard", "health-score"}));
    }
    // The flags as the backend sends them, with these statuses and labels "Segment 1", ...
    void flagsAre(const QStringList &statuses) {
        // Starting from an explicit array makes an empty `statuses` go out as [] and not as null.
        Json flags = Json::array();
        for (int i = 0; i < statuses.size(); ++i)
            flags.push_back({{"body_segment_id", i + 1},
                             {"status", statuses[i].toStdString()},
                             {"label", QString("Segment %1").arg(i + 1).toStdString()}});
        backend.setOverride(
            "GET", kFlagsPath, 200,
            QByteArray::fromStdString(Json{{"success", true}, {"result", flags}}.dump()));
    }
    // isVisible is also false when a parent is hidden, so items inside a hidden part of the page
    // don't count.
    QList<QQuickItem *> visible(const QString &objectName) {
        QList<QQuickItem *> found;
        for (auto *item : descendants(topSlot()))
            if (item->objectName() == objectName && item->isVisible())
                found << item;
        return found;
    }
    // Null both when nothing matches and when several items do, so a duplicate fails a check just
    // as a missing item does. Wait for the item before using the pointer.
    QQuickItem *one(const QString &objectName) {
        const auto found = visible(objectName);
        return found.size() == 1 ? found.first() : nullptr;
    }
    QStringList texts() {
        QStringList all;
        for (auto *item : descendants(topSlot())) {
            const QVariant text = item->property("text");
            // An item without a text property gives an invalid QVariant, which the type check
            // drops.
            if (item->isVisible() && text.typeId() == QMetaType::QString)
                all << text.toString();
        }
        return all;
    }
    // The page's rows, top to bottom: each row's card colour and its square's colour.
    QList<QPair<QColor, QColor>> rows() {
        QList<QPair<QColor, QColor>> out;
        for (auto *row : visible("bodyFlagRow")) {
            // A colour that isn't found stays an invalid QColor, which equals none of the expected
            // colours, not even black.
            QColor card, square;
            for (auto *item : descendants(row)) {
                if (item->objectName() == "card")
                    card = item->property("color").value<QColor>();
                if (item->objectName() == "bodyFlagStatus")
                    square = item->property("color").value<QColor>();
            }
            out << qMakePair(card, square);
        }
        return out;
    }
    // Checks that follow a call to save rely on its wait too: they compare sizes with a plain
    // QCOMPARE because the movement is over by then.
    void save(const QString &name) {
        QTest::qWait(600); // the gauge and the sizes move for 500 ms
        ModuleScreen::save("health_score", name);
    }

    demo::DemoBackend backend;
};

const QColor kBeige(0xF9, 0xF7, 0xF4);
const QColor kWhite(Qt::white);
const QColor kRed(0xF0, 0x54, 0x49);
const QColor kGreen(0x38, 0xBF, 0xA7);
const QColor kYellow(0xF1, 0xE6, 0x43);
// The square's colour for a status the page doesn't recognise.
const QColor kBlack(Qt::black);

} // namespace

// Each test builds its own Screen, opens the page and waits with QTRY macros for what arrives
// later. The cases cover the list's two lengths, the score's ends, theming, failure and a backend
// that stalls.
class TestHealthScorePage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void listStates_data() {
        QTest::addColumn<QStringList>("statuses");
        QTest::addColumn<QList<QColor>>("squares");
        QTest::newRow("four flags: all shown, no SEE ALL")
            << QStringList{"RED", "GREEN", "YELLOW", "RED"}
            << QList<QColor>{kRed, kGreen, kYellow, kRed};
        // Statuses match by exact case: "red" and "Green" come out black, just like the unknown
        // "BLUE".
        QTest::newRow("five flags: three, then all")
            << QStringList{"GREEN", "red", "YELLOW", "Green", "BLUE"}
            << QList<QColor>{kGreen, kBlack, kYellow, kBlack, kBlack};
    }
    // A longer language on a small phone: "Body Segments" wraps beside "SEE ALL" instead of
    // running under it.
    void headingBesideSeeAllInALongerLanguage() {
        Screen s("en_XA");
        s.flagsAre({"RED", "GREEN", "YELLOW", "RED", "GREEN"});
        s.openFromTheDashboard();
        // The window shrinks after the page is open, so the layout has to adapt to the new width.
        s.view.resize(320, 568);
        QTRY_VERIFY(s.one("seeAllButton"));
        QQuickItem *heading = nullptr;
        // The heading is found by a piece of its pseudo-translated text, which also proves that
        // the "en_XA" texts are in use.
        for (auto *item : descendants(s.one("bodySegmentsHeading")))
            if (item->property("text").toString().contains(u"Šéĝméñţš"))
                heading = item;
        QVERIFY(heading);
        QQuickItem *seeAll = s.one("seeAllButton");
        QTRY_VERIFY(seeAll->width() > 0);
        // contentWidth measures the text as drawn. The item itself may be wider than its text, and
        // its own width could then report an overlap that nobody sees.
        const QRectF drawn = heading->mapRectToScene(
            QRectF(0, 0, heading->property("contentWidth").toReal(), heading->height()));
        const QRectF button = seeAll->mapRectToScene(seeAll->boundingRect());
        QVERIFY2(drawn.right() <= button.left(),
                 qPrintable(QStringLiteral("heading to %1, button from %2")
                                .arg(drawn.right())
                                .arg(button.left())));
        s.save("see_all_pseudo_320x568");
    }

    void listStates() {
        QFETCH(QStringList, statuses);
        QFETCH(QList<QColor>, squares);
        Screen s;
        s.flagsAre(statuses);
        s.openFromTheDashboard();
        QTRY_VERIFY(s.one("healthScoreScreenContent"));
        // Four flags are all shown. With five, the page starts with three rows and offers the
        // button.
        const bool long_ = statuses.size() > 4;
        const int preview = long_ ? 3 : int(statuses.size());

        // The size is compared first, and a mismatch returns from the lambda, so the loop never
        // indexes past the end of `rows`.
        const auto checkRows = [&](int count) {
            const auto rows = s.rows();
            QCOMPARE(rows.size(), count);
            for (int i = 0; i < count; ++i) {
                // Cards alternate from beige: rows 0 and 2 are beige, row 1 is white.
                QCOMPARE(rows[i].first, i % 2 == 0 ? kBeige : kWhite);
                QCOMPARE(rows[i].second, squares[i]);
            }
        };
        checkRows(preview);
        QVERIFY(s.texts().contains("Health Score"));
        QVERIFY(s.texts().contains("Body Segments"));
        QVERIFY(s.texts().contains("/100"));
        // flagsAre leaves the score alone, so this is the demo backend's own 60, and the ring's
        // fraction below is 60 / 100 = 0.6.
        QVERIFY(s.texts().contains("60"));
        QCOMPARE(s.one("seeAllButton") != nullptr, long_);
        QCOMPARE(s.texts().contains("SEE ALL"), long_);
        s.save(long_ ? "five_preview" : "four");
        QCOMPARE(s.one("gauge")->width(), 180.0);
        QCOMPARE(s.one("scoreCard")->width(), 275.0);
        QCOMPARE(s.one("gaugeRing")->property("strokeWidth").toDouble(), 36.0);
        QCOMPARE(s.one("scoreText")->property("style").toInt(), 2); // Text.Raised: soft shadow
        QCOMPARE(qobject_cast<DashedProgressRing *>(s.one("gaugeRing"))->fraction(), 0.6);
        if (!long_)
            return;

        s.tap(s.one("seeAllButton"));
        QTRY_VERIFY(s.texts().contains("SEE LESS"));
        checkRows(int(statuses.size()));
        // The expanded list folds the title away: texts skips it as not visible, and its height is
        // checked to be 0 below.
        QVERIFY(!s.texts().contains("Health Score"));
        s.save("five_all");
        QCOMPARE(s.one("gauge")->width(), 130.0);
        QCOMPARE(s.one("scoreCard")->width(), 200.0);
        QCOMPARE(s.one("scoreCard")->height(), 180.0);
        QCOMPARE(s.one("healthScoreTitle")->height(), 0.0);
        QCOMPARE(s.one("gaugeRing")->property("strokeWidth").toDouble(), 24.0);

        s.tap(s.one("seeAllButton"));
        QTRY_VERIFY(s.texts().contains("SEE ALL"));
        checkRows(preview);
        // No save comes before this check, so it has to wait while the gauge grows back from 130
        // to 180.
        QTRY_COMPARE(s.one("gauge")->width(), 180.0);
        QVERIFY(s.texts().contains("Health Score"));
        // Still two requests after expanding and collapsing: the button works on flags already
        // loaded.
        QCOMPARE(s.backend.requests().size(), 2);
    }

    void ringAtTheEnds_data() {
        QTest::addColumn<QByteArray>("score");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("fraction");
        QTest::newRow("0: empty") << QByteArray("0") << "0" << 0.0;
        QTest::newRow("100: full") << QByteArray("100") << "100" << 1.0;
        // The ring stops at full while the text still shows the score as sent: 130 gives a
        // fraction of 1.0 and the text "130".
        QTest::newRow("above 100: full") << QByteArray("130") << "130" << 1.0;
    }
    void ringAtTheEnds() {
        QFETCH(QByteArray, score);
        QFETCH(QString, text);
        QFETCH(double, fraction);
        Screen s;
        // The score goes in without quotes, so the page receives a JSON number.
        s.backend.setOverride("GET", "/api/v1/movement_health/score", 200,
                              R"({"success":true,"result":{"movement_health_score":)" + score +
                                  "}}");
        s.openFromTheDashboard();
        QTRY_VERIFY(s.one("gaugeRing"));
        auto *ring = qobject_cast<DashedProgressRing *>(s.one("gaugeRing"));
        // Waits, because the ring moves towards its fraction over time.
        QTRY_COMPARE(ring->fraction(), fraction);
        QCOMPARE(s.one("scoreText")->property("text").toString(), text);
        s.save("score_" + text);
    }

    void followsTheTheme() {
        Screen s;
        s.openFromTheDashboard({}, Json{{"hide_drop_shadow", true},
                                        {"health_score_light", "#FFF3E0"},
                                        {"health_score_background", "#E8F5E9"},
                                        {"nuvra_beige", "#EDE7F6"},
                                        {"nuvra_navy", "#4A148C"}});
        QTRY_VERIFY(s.one("healthScoreScreenContent"));
        s.save("themed");
        auto *content = s.one("healthScoreScreenContent");
        QCOMPARE(content->property("backgroundColor").value<QColor>(), QColor("#FFF3E0"));
        QTRY_COMPARE(s.one("panel")->property("color").value<QColor>(), QColor("#E8F5E9"));
        QCOMPARE(s.rows()[0].first, QColor("#EDE7F6"));
        // The theme replaces nuvra_beige, so odd rows keep their white.
        QCOMPARE(s.rows()[1].first, kWhite);
        QCOMPARE(s.one("gaugeRing")->property("color").value<QColor>(), QColor("#4A148C"));
        for (auto *item : descendants(s.topSlot())) {
            QVERIFY(!(qobject_cast<DropShadowBox *>(item) && item->isVisible()));
            // Items without a style property pass as well: an invalid QVariant converts to 0.
            QVERIFY(item->property("style").toInt() == 0); // Text.Normal: no text shadow
        }
    }

    // What went wrong is never shown: the shared error screen, whose "GO BACK" leads back.
    void failureShowsTheErrorScreen() {
        Screen s;
        // The HTTP status is 200, so the page has to notice the failure from `success` in the
        // body.
        s.backend.setOverride("GET", kFlagsPath, 200,
                              R"({"success":false,"error_message":"flags service at db-7 down"})");
        s.openFromTheDashboard();
        QTRY_VERIFY(s.one("errorScreen"));
        QVERIFY(s.texts().contains("Something went wrong."));
        for (const auto &text : s.texts())
            QVERIFY2(!text.contains("db-7") && !text.contains("Error"), qPrintable(text));
        s.save("error");
        s.tap(s.one("goBackButton"));
        QTRY_COMPARE(s.routes(), QStringList{"movement-health-dashboard"});
        // Leaving the page drops its state: coming back asks again.
        QTRY_VERIFY(!s.module.container().exists(healthScoreControllerProvider));
        // Without this the second visit would get the failing answer again.
        s.backend.clearOverrides();
        s.tap(s.find("dashboard-tile-health-score"));
        QTRY_VERIFY(s.one("healthScoreScreenContent"));
        // Two requests for each visit: the second one loads everything anew and reuses nothing
        // from the failed one.
        QCOMPARE(s.backend.requests().size(), 4);
    }

    // A backend that never answers: the loading view stays, and the back button leaves it.
    void stalledBackendShowsTheLoadingView() {
        // Declared before the Screen, so it is destroyed after it and the module never outlives
        // the server it is waiting on.
        testing::RawServer stalled(testing::RawServer::Behaviour::Stall);
        Screen s;
        s.openFromTheDashboard(stalled.url());
        QTRY_VERIFY(s.one("healthScoreScreenLoading"));
        QTRY_COMPARE(stalled.received.size(), 1);
        // Gives the page time to leave the loading view by mistake before it is checked again.
        QTest::qWait(300);
        QVERIFY(s.one("healthScoreScreenLoading"));
        QVERIFY(s.visible("bodyFlagRow").isEmpty());
        s.save("loading");
        s.tap(s.one("backButton"));
        QTRY_COMPARE(s.routes(), QStringList{"movement-health-dashboard"});
    }

    // Once nothing has moved for the time limit, the stalled request fails: the error view.
    void stalledBackendEndsInTheErrorView() {
        testing::RawServer stalled(testing::RawServer::Behaviour::Stall);
        Screen s;
        // Set before the page opens, so that its requests run under the short limit. The error
        // view then comes after about 300 ms without movement, well within the 5000 ms allowed
        // below.
        s.module.container().overrideWithValue(httpLimitsProvider,
                                               HttpLimits{.stallTimeout = 300ms});
        s.openFromTheDashboard(stalled.url());
        QTRY_VERIFY(s.one("healthScoreScreenLoading"));
        QTRY_VERIFY_WITH_TIMEOUT(s.one("errorScreen"), 5000);
        QVERIFY(!s.one("healthScoreScreenLoading"));
    }
};

// The class uses Q_OBJECT inside a .cpp file, so its moc output has to be included after it, or
// the test won't link.
QTEST_MAIN(TestHealthScorePage)
#include "tst_health_score_page.moc"
