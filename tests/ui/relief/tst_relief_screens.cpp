// The relief screens rendered in a phone-sized window over the demo backend, with fake media
// ports and the module's time on a manual clock, driven by taps and drags as a finger drives
// them: the whole flow, what the flow page shows for each answer of the backend, and every way
// out ending the flow. Screenshots go to test-output/relief/.

#include "app/route_table.h"
#include "bridge/playback_ports.h"
#include "demo/backend/demo_backend.h"
#include "features/relief/relief_entrance_model.h"
#include "features/relief/relief_flow_controller.h"
#include "features/relief/relief_flow_page_model.h"
#include "media/media_ports.h"
#include "media_screen.h"
#include "platform/fakes/fake_file_cache.h"
#include "platform/fakes/fake_playback_ports.h"
#include "platform/fakes/fake_video_player.h"
#include "prescription_screen_model.h"
#include "ui/module_scope.h"

#include <QAccessible>
#include <QtTest>

using namespace nuvra;
using namespace std::chrono_literals;

namespace {

struct Screen : testing::MediaScreen {
    using MediaScreen::MediaScreen;

    void open(const QString &startingPage = "relief", std::int64_t reliefId = 1) {
        QVERIFY(show());
        host(startingPage, reliefId);
    }
    void host(const QString &startingPage, std::int64_t reliefId = 1) {
        getResult(Json{{"apiKey", backend.apiKey().toStdString()},
                       {"userId", "relief-user"},
                       {"apiBaseUrl", backend.baseUrl().toStdString()},
                       {"startingPage", startingPage.toStdString()},
                       {"reliefId", reliefId}});
    }

    // Entrances, slides and dialog fades all run on the module's clock.
    void settle() {
        for (int i = 0; i < 5; ++i) {
            QTest::qWait(10);
            clock->advance(160ms);
        }
    }
    bool waitFor(const QString &objectName, int ms = 5000) {
        return QTest::qWaitFor(
            [&] {
                auto *item = find(objectName);
                return item && item->isVisible();
            },
            ms);
    }
    QQuickItem *visible(const std::function<bool(QQuickItem *)> &match) {
        QQuickItem *found = nullptr;
        for (auto *item : testing::descendants(view.rootObject())) {
            bool shown = item->isVisible() && item->opacity() > 0;
            for (auto *p = item->parentItem(); shown && p; p = p->parentItem())
                shown = p->opacity() > 0;
            if (shown && match(item))
                found = item; // the last one drawn is on top
        }
        return found;
    }
    QQuickItem *text(const QString &text) {
        return visible([&](QQuickItem *i) { return i->property("text").toString() == text; });
    }
    QQuickItem *named(const QString &name) {
        return visible([&](QQuickItem *i) {
            QAccessibleInterface *a = QAccessible::queryAccessibleInterface(i);
            return a && a->text(QAccessible::Name) == name;
        });
    }
    // Waits for the control and taps it.
    // Moves the module's time on until `find` gives an item (entrances and fades run on it).
    QQuickItem *appear(const std::function<QQuickItem *()> &find) {
        QQuickItem *item = nullptr;
        (void)QTest::qWaitFor(
            [&] {
                clock->advance(50ms);
                item = find();
                return item != nullptr;
            },
            8000);
        return item;
    }
    void tapText(const QString &label) {
        QVERIFY2(appear([&] { return text(label); }), qPrintable(label));
        settle();
        tap(text(label));
    }
    void tapNamed(const QString &name) {
        QVERIFY2(appear([&] { return named(name); }), qPrintable(name));
        settle();
        tap(named(name));
    }
    // Drags the visible slider's handle one step per `steps` to the right.
    void dragHandle(int steps) {
        settle(); // the input of the side before is gone
        QQuickItem *slider = named("Answer slider");
        QVERIFY(slider);
        QQuickItem *handle = nullptr;
        for (auto *item : testing::descendants(slider))
            if (item->objectName() == "handle")
                handle = item;
        QVERIFY(handle);
        const double travel = slider->width() - handle->width();
        const double maximum = slider->property("maximum").toDouble();
        const QPointF from = handle->mapToScene(QPointF(handle->width() / 2, handle->height() / 2));
        const QPointF to = from + QPointF(steps * travel / (maximum - 1), 0);
        QTest::mousePress(&view, Qt::LeftButton, {}, from.toPoint());
        for (int step = 1; step <= 10; ++step) {
            const QPointF at = from + (to - from) * (step / 10.0);
            QTest::mouseMove(&view, at.toPoint());
            QTest::qWait(5);
        }
        QTest::mouseRelease(&view, Qt::LeftButton, {}, to.toPoint());
    }

    QString flowView() {
        auto *flow = find("reliefFlowPage");
        auto *model = flow ? flow->property("flow").value<ReliefFlowPageModel *>() : nullptr;
        return model ? model->view() : QString();
    }
    AsyncValue<ReliefResponse> flowState() {
        return module.container().read(reliefFlowControllerProvider(1));
    }
    ReliefFlowController &controller() {
        return module.container().notifier(reliefFlowControllerProvider(1));
    }
    std::optional<Page> settledPage() {
        [&] { QTRY_VERIFY(!flowState().isLoading()); }();
        const auto state = flowState();
        return state.value() ? state.value()->page : std::nullopt;
    }
    int nextPageRequests() {
        int n = 0;
        for (const auto &r : backend.requests())
            n += r.path.endsWith("/next_page") ? 1 : 0;
        return n;
    }
    Json lastNextPageBody() {
        for (auto it = backend.requests().rbegin(); it != backend.requests().rend(); ++it)
            if (it->path.endsWith("/next_page"))
                return json::parse(it->body.toStdString());
        return nullptr;
    }
    void shot(const QString &name) {
        settle();
        save("relief", name);
    }
};

} // namespace

class TestReliefScreens : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void viewForEachState_data() {
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("view");
        QTest::newRow("an assessment")
            << R"({"node_id": 3, "page": {"type": "Assessment", "id": 201}})"
            << "assessment";
        QTest::newRow("a prescription")
            << R"({"node_id": 3, "page": {"type": "Prescription", "id": 106}})"
            << "prescription";
        QTest::newRow("an infographic")
            << R"({"node_id": 3, "page": {"type": "Infographic", "id": 1}})"
            << "infographic";
        QTest::newRow("an information page")
            << R"({"node_id": 3, "page": {"type": "InfoPage", "id": 1}})"
            << "infoPage";
        QTest::newRow("the end, even with a page")
            << R"({"node_id": null, "page": {"type": "InfoPage", "id": 1}})"
            << "success";
        QTest::newRow("the end") << R"({"node_id": null})"
                                 << "success";
        QTest::newRow("a node without a page") << R"({"node_id": 3})"
                                               << "error";
    }
    // What the flow page shows for each answer of the backend, in the window.
    void viewForEachState() {
        QFETCH(QString, result);
        QFETCH(QString, view);
        const ReliefResponse response = ReliefResponse::fromJson(json::parse(result.toStdString()));
        QCOMPARE(reliefFlowView(AsyncValue<ReliefResponse>::data(response)), view);
        // Between pages the previous page gives way to the loading state.
        QCOMPARE(reliefFlowView(AsyncValue<ReliefResponse>::loading(response)), QString("loading"));
        QCOMPARE(reliefFlowView(AsyncValue<ReliefResponse>::error(
                     std::make_exception_ptr(std::runtime_error("x")), response)),
                 QString("error"));

        Screen s;
        s.backend.setOverride("POST", "/api/v1/relief/1/next_page", 200,
                              QByteArray(R"({"result": )") + result.toUtf8() + "}");
        s.open("relief");
        s.tapText("Get Started");
        QTRY_COMPARE(s.flowView(), view);
        if (view == "infographic")
            QVERIFY(s.text("Infographic"));
        if (view == "error")
            QVERIFY(s.waitFor("errorScreen"));
    }

    // A page the flow names but cannot load shows the error screen in its place.
    void unloadablePages_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("path");
        QTest::newRow("information page unknown (404)") << R"({"type": "InfoPage", "id": 1})"
                                                        << "/api/v1/info_pages/1";
        QTest::newRow("information page failing") << R"({"type": "InfoPage", "id": 1})"
                                                  << "/api/v1/info_pages/1";
        QTest::newRow("assessment") << R"({"type": "Assessment", "id": 201})"
                                    << "/api/v1/assessments/201";
        QTest::newRow("next page failing") << ""
                                           << "/api/v1/relief/1/next_page";
    }
    void unloadablePages() {
        QFETCH(QString, page);
        QFETCH(QString, path);
        Screen s;
        const bool notFound = QByteArray(QTest::currentDataTag()).contains("404");
        if (!page.isEmpty())
            s.backend.setOverride("POST", "/api/v1/relief/1/next_page", 200,
                                  QByteArray(R"({"result": {"node_id": 1, "page": )") +
                                      page.toUtf8() + "}}");
        s.backend.setOverride(path.startsWith("/api/v1/relief") ? "POST" : "GET", path,
                              notFound ? 404 : 500, R"({"error": "boom"})");
        s.open("relief");
        s.tapText("Get Started");
        QVERIFY(s.waitFor("errorScreen"));
        QVERIFY(s.text("Something went wrong."));
        QVERIFY(!s.text("boom"));
    }

    // Ids beyond 32 bits reach the backend whole: the flow's own and the page's it names.
    void idsBeyondThirtyTwoBits() {
        Screen s;
        const std::int64_t reliefId = 4294967297;
        const QString path = QStringLiteral("/api/v1/relief/%1/next_page").arg(reliefId);
        s.backend.setOverride(
            "POST", path, 200,
            R"({"result": {"node_id": 5000000000, "page": {"type": "InfoPage", "id": 4294967299}}})");
        s.backend.setOverride(
            "GET", "/api/v1/info_pages/4294967299", 200,
            R"({"result": {"id": 4294967299, "header_text": "Far away", "button_label": "On"}})");
        s.open("relief", reliefId);
        s.tapText("Get Started");
        QVERIFY(s.appear([&] { return s.named("Far away"); }));
        s.backend.setOverride("POST", path, 200, R"({"result": {"node_id": null}})");
        s.tapText("On");
        QVERIFY(s.waitFor("reliefFlowSuccessPage"));
        QCOMPARE(s.nextPageRequests(), 2);
        for (const auto &request : s.backend.requests())
            if (request.path.endsWith("/next_page"))
                QCOMPARE(request.path, path);
        QCOMPARE(s.lastNextPageBody().dump(),
                 std::string(R"({"current_node":5000000000,"assessment_values":{}})"));
    }

    // Start page "relief" to the thank-you page: an information page, a one-sided assessment
    // answered low, a two-sided one through both its sides, a prescription ended by its next
    // button, the closing information page, and "Sounds Great".
    void wholeFlow() {
        Screen s;
        s.open("relief");
        QVERIFY(s.waitFor("reliefPage"));
        QVERIFY(s.appear([&] { return s.named("Let's ease your lower back tension."); }));
        QVERIFY(s.find("reliefHeart"));
        s.shot("relief-intro");
        QVERIFY(!s.module.container().exists(reliefFlowControllerProvider(1)));

        s.tapText("Get Started");
        QCOMPARE(s.routes(), QStringList{"relief-flow"}); // replaced: the intro is gone
        QVERIFY(s.waitFor("infoPageContent"));
        QCOMPARE(s.lastNextPageBody().dump(),
                 std::string(R"({"current_node":0,"assessment_values":{}})"));
        QVERIFY(s.appear([&] { return s.named("Your lower back"); }));
        s.shot("relief-info-page");

        s.tapText("Continue");
        QVERIFY(s.waitFor("assessmentContent"));
        QVERIFY(s.named("How far can you reach toward your toes?"));
        s.tapNamed("Above the knees");
        s.tapText("Confirm");

        // Assessment 202, both sides before the flow hears of it.
        QVERIFY(s.appear(
            [&] { return s.named("How does your  Left Side hip feel when you hinge forward?"); }));
        const int asked = s.nextPageRequests();
        s.dragHandle(1);
        s.tapText("Confirm Side");
        QVERIFY(s.appear(
            [&] { return s.named("How does your  Right Side hip feel when you hinge forward?"); }));
        QVERIFY(!s.text("Confirm Values")); // a fresh input for the right side
        QCOMPARE(s.nextPageRequests(), asked);
        s.dragHandle(3);
        QVERIFY(s.appear([&] { return s.text("Confirm Values"); }));
        s.shot("relief-assessment");
        s.tapText("Confirm Values");

        QVERIFY(s.waitFor("prescriptionContent"));
        QCOMPARE(s.lastNextPageBody().at("assessment_values").dump(),
                 std::string(R"({"201":"1","202":"{left_value: 2, right_value: 4}"})"));
        // No answer reached the backend's answer store: the flow took them.
        QCOMPARE(s.backend.answers().countFor("relief-user"), 0);
        auto *player =
            s.find("prescriptionContent")->property("screen").value<PrescriptionScreenModel *>();
        QVERIFY(player);
        QCOMPARE(player->name(), QString("Child's Pose"));
        QVERIFY(!player->hasPrevious());
        QVERIFY(player->confirmLeave());
        s.shot("relief-prescription");
        s.tapNamed("Next");

        QVERIFY(s.appear([&] { return s.named("Nicely done"); }));
        s.tapText("Finish");
        QVERIFY(s.waitFor("reliefFlowSuccessPage"));
        QVERIFY(s.appear([&] { return s.named("Thanks for trying nuvra Relief."); }));
        s.shot("relief-thanks");

        // Nothing below the flow page: "Sounds Great" ends the flow and leaves the module,
        // and the host is told that no assessment was started or submitted here.
        s.tapText("Sounds Great");
        QTRY_COMPARE(s.closer->closeCount, 1);
        QCOMPARE(s.hostMethods(), QStringList{"receiveResult"});
        QCOMPARE(s.hostCalls.last().arguments.toString(),
                 QString(R"({"assessmentsStarted":0,"assessmentsSubmitted":0,"exercisesViewed":0,)"
                         R"("workoutsStarted":0,"workoutsCompleted":0})"));
        QCOMPARE(s.settledPage(), (Page{PageType::infoPage, 1}));
        QVERIFY(s.controller().assessmentValues().empty());
        // The flow's prescription has no neighbours to show: the list is never fetched.
        for (const auto &request : s.backend.requests())
            QVERIFY2(!request.path.startsWith("/api/v1/body_segments/"), qPrintable(request.path));
    }

    // Every way out through the flow's own controls ends it: the next visit starts at node 0
    // with no answers. The flow is first taken to assessment 202 with an answer for 201.
    void everyExitEndsTheFlow_data() {
        QTest::addColumn<QString>("exit");
        QTest::addColumn<bool>("leavesModule");
        QTest::newRow("intro close") << "intro close" << false;
        QTest::newRow("assessment leave anyway") << "assessment leave" << true;
        QTest::newRow("prescription leave anyway") << "prescription leave" << true;
        QTest::newRow("information page close") << "info close" << true;
        QTest::newRow("thank-you close") << "thanks close" << true;
        QTest::newRow("sounds great over a page") << "sounds great" << false;
    }
    void everyExitEndsTheFlow() {
        QFETCH(QString, exit);
        QFETCH(bool, leavesModule);
        Screen s;
        // Over a page of the host's choosing, or as the module's first screen.
        const bool overPage = exit == "sounds great" || exit == "intro close";
        s.open(overPage ? "directory" : "relief");
        if (overPage) {
            s.settle();
            s.module.navigator().push(routes::reliefPage(1));
        }
        s.tapText("Get Started");
        QCOMPARE(s.settledPage(), (Page{PageType::infoPage, 1}));
        s.controller().fetchNextPage();
        QCOMPARE(s.settledPage(), (Page{PageType::assessment, 201}));
        s.controller().fetchNextPage(json::parse(R"({"201": "1"})"));
        QCOMPARE(s.settledPage(), (Page{PageType::assessment, 202}));

        if (exit == "intro close") {
            // Left another way (a back gesture of the platform): the flow is kept and resumes.
            s.module.navigator().pop();
            s.settle();
            s.module.navigator().push(routes::reliefFlowPage(1));
            QVERIFY(s.appear([&] {
                return s.named("How does your  Left Side hip feel when you hinge forward?");
            }));
            QCOMPARE(s.controller().assessmentValues().at("201"), QString("1"));
            s.module.navigator().pop();
            s.settle();
            s.module.navigator().push(routes::reliefPage(1));
            s.tapNamed("Close");
        } else if (exit == "assessment leave") {
            QVERIFY(s.waitFor("assessmentContent"));
            s.tapNamed("Back");
            s.tapText("Leave Anyway");
        } else if (exit == "prescription leave") {
            s.controller().fetchNextPage(json::parse(R"({"202": "3"})"));
            QVERIFY(s.waitFor("prescriptionContent"));
            s.tapNamed("Back");
            s.tapText("Stay and Finish"); // the first time the user stays
            QVERIFY(s.waitFor("prescriptionContent"));
            QCOMPARE(s.flowState().value()->page, (Page{PageType::prescription, 106}));
            s.tapNamed("Back");
            s.tapText("Leave Anyway");
        } else {
            s.controller().fetchNextPage(json::parse(R"({"202": "3"})"));
            QCOMPARE(s.settledPage(), (Page{PageType::prescription, 106}));
            s.controller().fetchNextPage();
            QCOMPARE(s.settledPage(), (Page{PageType::infoPage, 2}));
            if (exit == "info close") {
                QVERIFY(s.waitFor("infoPageContent"));
                s.tapNamed("Close");
            } else {
                s.controller().fetchNextPage();
                QVERIFY(s.waitFor("reliefFlowSuccessPage"));
                if (exit == "thanks close")
                    s.tapNamed("Close");
                else
                    s.tapText("Sounds Great");
            }
        }
        if (leavesModule)
            QTRY_COMPARE(s.closer->closeCount, 1);
        else
            QTRY_COMPARE(s.routes(), QStringList{"directory"});
        QCOMPARE(s.settledPage(), (Page{PageType::infoPage, 1}));
        QVERIFY(s.controller().assessmentValues().empty());
        QCOMPARE(s.lastNextPageBody().dump(),
                 std::string(R"({"current_node":0,"assessment_values":{}})"));

        if (overPage) {
            // Coming back starts at the first page.
            s.module.navigator().push(routes::reliefFlowPage(1));
            QVERIFY(s.waitFor("infoPageContent"));
            QVERIFY(s.appear([&] { return s.named("Your lower back"); }));
        }
    }

    // The intro's text block comes in over 500 ms, its button over 200 ms after 500 ms, and the
    // information page's the same way once it has loaded: all on the module's clock.
    void entrancesOnTheModulesClock() {
        Screen s;
        s.open("relief");
        QVERIFY(s.waitFor("reliefPage"));
        auto *block = s.find("reliefIntroBlock");
        auto *button = s.find("reliefButton");
        QCOMPARE(block->opacity(), 0.0);
        s.clock->advance(ReliefEntranceModel::kContentEntrance / 2);
        QTRY_VERIFY(block->opacity() > 0.4 && block->opacity() <= 0.5); // to the last frame
        QCOMPARE(button->opacity(), 0.0);
        s.clock->advance(ReliefEntranceModel::kContentEntrance / 2);
        QTRY_COMPARE(block->opacity(), 1.0);
        QCOMPARE(button->opacity(), 0.0);
        QVERIFY(!button->isEnabled());
        s.clock->advance(ReliefEntranceModel::kButtonEntrance);
        QTRY_COMPARE(button->opacity(), 1.0);

        s.tapText("Get Started");
        QVERIFY(s.waitFor("infoPageContent"));
        auto *info = s.find("infoPageButton");
        QCOMPARE(info->opacity(), 0.0);
        s.clock->advance(ReliefEntranceModel::kButtonDelay + ReliefEntranceModel::kButtonEntrance);
        QTRY_COMPARE(info->opacity(), 1.0);
        QCOMPARE(s.find("infoPageBlock")->opacity(), 1.0);
    }
};

QTEST_MAIN(TestReliefScreens)
#include "tst_relief_screens.moc"
