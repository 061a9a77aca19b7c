// The assessment screens rendered in a phone-sized window against the demo backend: what each
// shows while it waits and when the backend fails, and the answer controls driven as a finger
// drives them.

#include "data/assessments/assessments_providers.h"
#include "demo/backend/demo_backend.h"
#include "features/assessment/assessment_input.h"
#include "module_harness.h"
#include "platform/fakes/fake_file_cache.h"
#include "platform/fakes/fake_video_player.h"
#include "test_servers.h"
#include "ui/input_layout_sync.h"

#include "app/route_table.h"
#include "features/assessment/assessment_page_model.h"

#include <QAccessible>
#include <QtTest>

using namespace nuvra;
using namespace nuvra::testing;

namespace {

// The module with fake video ports, shown in a 390 x 844 window.
struct Screen {
    // Builds the ports first and the module from them, then a view on the module's own engine. A
    // test that passes a ManualClock decides itself when the module's delays run out.
    explicit Screen(std::shared_ptr<Clock> clock = {})
        : pair(std::make_shared<InProcessChannelPair>())
        , closer(std::make_shared<FakeViewCloser>())
        , cache(std::make_shared<FakeFileCache>())
        , players(std::make_shared<FakeVideoPlayerFactory>())
        , module({.hostChannel = std::shared_ptr<MethodChannel>(pair, &pair->moduleChannel()),
                  .viewCloser = closer,
                  .clock = std::move(clock),
                  .fileCache = cache,
                  .videoPlayers = players})
        , view(&module.engine(), nullptr) {
        // The host end answers each call with success and an empty value, so a call from the
        // module to its host does not stay without a reply.
        pair->hostEnd().setMethodCallHandler(
            [](MethodCall) -> QCoro::Task<QVariant> { co_return QVariant(); });
        backend.listen();
    }

    // Opens `startingPage` against `url` (the demo backend unless told).
    bool open(const QString &startingPage, std::optional<int> assessmentId = {}, QString url = {}) {
        // Delivers the payload first and loads the QML afterwards, so the root comes up with its
        // starting page already chosen. Returns false when the module refuses the payload, in
        // which case no window is shown, or when the window is not exposed in time.
        Json payload{{"apiKey", backend.apiKey().toStdString()},
                     {"userId", "screen-user"},
                     {"apiBaseUrl", (url.isEmpty() ? backend.baseUrl() : url).toStdString()},
                     {"startingPage", startingPage.toStdString()}};
        if (assessmentId)
            payload["assessmentId"] = *assessmentId;
        // waitFor() runs an event loop until the reply is there, which lets the module's coroutine
        // make progress meanwhile.
        const auto reply = QCoro::waitFor(
            pair->hostEnd().invokeMethod("getResult", QString::fromStdString(payload.dump())));
        if (reply.kind != MethodReply::Kind::Success)
            return false;
        // The root item takes the size of the window; by default the window would take the size of
        // the root item.
        view.setResizeMode(QQuickView::SizeRootObjectToView);
        view.resize(390, 844);
        view.setSource(Module::rootUrl());
        view.show();
        return QTest::qWaitForWindowExposed(&view);
    }

    // The page is looked up by the navigator's current top route on each call, so shown(), texts()
    // and named() follow every push and pop. An item found before a navigation should be looked up
    // again after it.
    QQuickItem *top() {
        return find("route:" + module.navigator().topRouteName(), view.rootObject());
    }
    // Hidden items are passed over, so null means "not there" as well as "there but not visible".
    // Tests use it both ways.
    static QQuickItem *find(const QString &name, QQuickItem *root) {
        for (auto *item : descendants(root))
            if (item->objectName() == name && item->isVisible())
                return item;
        return nullptr;
    }
    QQuickItem *shown(const QString &name) { return find(name, top()); }
    // Takes the `text` property of items of any type, not only of drawn text. Items without that
    // property give an invalid QVariant, which the type check drops.
    QStringList texts() {
        QStringList all;
        for (auto *item : descendants(top())) {
            const QVariant text = item->property("text");
            if (item->isVisible() && text.typeId() == QMetaType::QString)
                all << text.toString();
        }
        return all;
    }
    QQuickItem *withText(const QString &text) {
        for (auto *item : descendants(top()))
            if (item->isVisible() && item->property("text").toString() == text)
                return item;
        return nullptr;
    }
    // The visible button that assistive technology calls `name`.
    QQuickItem *named(const QString &name) {
        // Not every item has an accessible interface, hence the null check before its name is
        // read.
        for (auto *item : descendants(top())) {
            QAccessibleInterface *a = QAccessible::queryAccessibleInterface(item);
            if (item->isVisible() && a && a->text(QAccessible::Name) == name)
                return item;
        }
        return nullptr;
    }
    // Taps the centre of `item` as the press will find it, laid out.
    void tap(QQuickItem *item) {
        // A failed QVERIFY in a helper returns from the helper only. The test is marked as failed,
        // but the caller goes on with its next line.
        QVERIFY(item);
        // Pending layout is carried out before the position is read; otherwise an item that has
        // just appeared could be clicked at its old place.
        InputLayoutSync::layOut(view.contentItem());
        const QPoint centre =
            item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
        QTest::mouseClick(&view, Qt::LeftButton, {}, centre);
    }
    // Drags the slider's handle to the place of `value`.
    void dragSlider(QQuickItem *slider, double value) {
        QVERIFY(slider);
        InputLayoutSync::layOut(view.contentItem());
        const QPointF centre =
            slider->mapToScene(QPointF(slider->width() / 2, slider->height() / 2));
        // A press outside the window would not reach the slider. Checking here gives a clear
        // message instead of a missing answer later on.
        QVERIFY2(QRectF(0, 0, view.width(), view.height()).contains(centre), "slider off screen");
        QQuickItem *handle = find("handle", slider);
        QVERIFY(handle);
        const double minimum = slider->property("minimum").toDouble();
        const double maximum = slider->property("maximum").toDouble();
        // The handle's left edge runs from 0 to the slider's width less its own. With a slider 340
        // wide, a handle 40 wide and a range of 1 to 5, value 3 gives fraction 0.5 and a left edge
        // at 150, so the handle's centre ends at 170, the middle of the slider.
        const double travel = slider->width() - handle->width();
        // A range with a single value would divide by zero; the target is then the left end,
        // whatever `value` is.
        const double fraction = maximum > minimum ? (value - minimum) / (maximum - minimum) : 0;
        const QPointF from = handle->mapToScene(QPointF(handle->width() / 2, handle->height() / 2));
        const QPointF to(
            slider->mapToScene(QPointF(fraction * travel + handle->width() / 2, 0)).x(), from.y());
        QTest::mousePress(&view, Qt::LeftButton, {}, from.toPoint());
        // The way is cut into ten moves with the event loop running in between, so that the slider
        // sees a drag and not one jump. Each move names no button of its own but reports the left
        // one as held.
        for (int step = 1; step <= 10; ++step) {
            const QPointF at = from + (to - from) * (step / 10.0);
            QMouseEvent move(QEvent::MouseMove, view.mapFromGlobal(view.mapToGlobal(at.toPoint())),
                             view.mapToGlobal(at.toPoint()), Qt::NoButton, Qt::LeftButton, {});
            QCoreApplication::sendEvent(&view, &move);
            QTest::qWait(10);
        }
        QTest::mouseRelease(&view, Qt::LeftButton, {}, to.toPoint());
    }
    // Touches the slider's handle and lets go without moving.
    void touchHandle(QQuickItem *slider) {
        // Press and release fall on the same point with no move between them, so an answer can
        // only come from the touch itself.
        QVERIFY(slider);
        InputLayoutSync::layOut(view.contentItem());
        QQuickItem *handle = find("handle", slider);
        QVERIFY(handle);
        const QPoint at =
            handle->mapToScene(QPointF(handle->width() / 2, handle->height() / 2)).toPoint();
        QTest::mousePress(&view, Qt::LeftButton, {}, at);
        QTest::mouseRelease(&view, Qt::LeftButton, {}, at);
    }
    // The demo's assessment `id` with its choices cut to the first `count`.
    // The model of the page on top.
    template <class Model> Model *pageModel() {
        // Looks at the QObject children of each item on the page and returns the first that is a
        // `Model`, or null. A model held deeper, as the child of another plain object, is not
        // found.
        for (auto *item : descendants(top()))
            for (auto *child : item->children())
                if (auto *model = qobject_cast<Model *>(child))
                    return model;
        return nullptr;
    }
    void keepChoices(std::int64_t id, std::size_t count) {
        // Edits a copy of the backend's content and puts it back whole. Call it before open(), so
        // that the module fetches the shortened list. `count` must not exceed the number of
        // choices, or the erase would start past the end.
        Json all = backend.content("assessments");
        for (auto &a : all)
            if (a["id"] == id)
                a["available_assessment_values"].erase(a["available_assessment_values"].begin() +
                                                           std::ptrdiff_t(count),
                                                       a["available_assessment_values"].end());
        backend.setContent("assessments", all);
    }
    // Drags the content of `flickable` up by `distance` with a finger, and waits till it rests.
    void scroll(QQuickItem *flickable, double distance) {
        // The finger starts at 80 % of the height to have room for the way up: in a list 700 high,
        // a drag of 300 runs from 560 to 260.
        QVERIFY(flickable);
        InputLayoutSync::layOut(view.contentItem());
        const QPointF from =
            flickable->mapToScene(QPointF(flickable->width() / 2, flickable->height() * 0.8));
        QTest::mousePress(&view, Qt::LeftButton, {}, from.toPoint());
        // A drag of 300 moves 15 pixels per step, with 30 ms between steps.
        for (int step = 1; step <= 20; ++step) {
            const QPointF at = from - QPointF(0, distance * step / 20.0);
            QMouseEvent move(QEvent::MouseMove, at, view.mapToGlobal(at), Qt::NoButton,
                             Qt::LeftButton, {});
            QCoreApplication::sendEvent(&view, &move);
            QTest::qWait(30); // slow enough not to fling
        }
        // Resting before the release lets the speed of the drag die down, so that letting go does
        // not send the list on.
        QTest::qWait(200);
        QTest::mouseRelease(&view, Qt::LeftButton, {}, (from - QPointF(0, distance)).toPoint());
        QTRY_VERIFY(!flickable->property("moving").toBool());
    }
    int requestsOf(const QByteArray &method, const QString &path) {
        // Counts what the backend has received since the start or since the last clearRequests().
        // The path must match exactly, so a request for one assessment is not counted with those
        // for the list.
        int n = 0;
        for (const auto &request : backend.requests())
            n += request.method == method && request.path == path;
        return n;
    }
    // The answers are kept per assessment, so the assessment is read first and then used as the
    // key. Call this only after the page has loaded it, since value() expects a result to be
    // there.
    AssessmentInputState input(std::int64_t id) {
        auto &c = module.container();
        const Assessment a = *c.read(getAssessmentProvider(id)).value();
        return c.read(assessmentInputProvider(a));
    }
    // The pause lets animations finish before the window is grabbed.
    void save(const QString &name) {
        QTest::qWait(300);
        QVERIFY(view.grabWindow().save(testOutputDir("assessments") + "/" + name + ".png"));
    }

    // The order of these members matters. The module is built from the ports above it and the view
    // from the module's engine. Destruction runs the other way: the view goes before the engine it
    // draws with, and the module before the backend it talks to.
    std::shared_ptr<InProcessChannelPair> pair;
    std::shared_ptr<FakeViewCloser> closer;
    std::shared_ptr<FakeFileCache> cache;
    std::shared_ptr<FakeVideoPlayerFactory> players;
    demo::DemoBackend backend;
    Module module;
    QQuickView view;
};

// Looks for words that belong to an error's own wording. The body served for the "garbage" fault
// contains "returned status", so a page that showed the raw body would be caught too.
bool showsRawError(const QStringList &texts) {
    return std::any_of(texts.begin(), texts.end(), [](const QString &t) {
        return t.contains("returned") || t.contains("status") || t.contains("Failure");
    });
}

} // namespace

// Each test makes its own Screen, and with it a fresh backend, module and window, so no answers or
// cached lists pass from one test to the next.
class TestAssessmentScreens : public QObject {
    Q_OBJECT

private slots:
    // Each screen's error view for each way the backend fails; the error itself is never shown.
    void errorViews_data() {
        // Two pages times five faults, and one row in which the backend works but does not know
        // the assessment. The list page is given id 201 as well, though the path that fails for it
        // does not depend on the id.
        QTest::addColumn<QString>("startingPage");
        QTest::addColumn<int>("assessmentId");
        QTest::addColumn<QString>("fault");
        const QString paths[] = {"assessments", "assessment"};
        for (const auto &page : paths)
            for (const char *fault : {"500", "404", "garbage", "truncated", "not http"})
                QTest::addRow("%s %s", qPrintable(page), fault) << page << 201 << fault;
        QTest::newRow("assessment unknown to the backend") << "assessment" << 9999 << "none";
    }
    void errorViews() {
        QFETCH(QString, startingPage);
        QFETCH(int, assessmentId);
        QFETCH(QString, fault);
        Screen s;
        // With an override only this one request fails, while the demo backend still answers the
        // others. One failing part is enough to bring up the error view.
        const QString path = startingPage == "assessments"
                                 ? "/api/v1/assessments_dimensions"
                                 : QStringLiteral("/api/v1/assessments/%1").arg(assessmentId);
        // Declared out here so that the server, when one is needed, lives until the end of the
        // test. The module would otherwise lose it before the page has asked.
        std::unique_ptr<RawServer> raw;
        QString url;
        if (fault == "500" || fault == "404")
            s.backend.setOverride("GET", path, fault.toInt(), "{\"error\":\"boom\"}");
        else if (fault == "garbage")
            s.backend.setOverride("GET", path, 200, "<html>returned status</html>", "text/html");
        else if (fault != "none") {
            // These two faults lie below the level of a status and a body, which is all an
            // override can set. A raw server takes the place of the demo backend for them, and the
            // module is pointed at its address.
            raw = std::make_unique<RawServer>(fault == "truncated" ? RawServer::Behaviour::Truncate
                                                                   : RawServer::Behaviour::Garbage);
            url = raw->url();
        }
        QVERIFY(s.open(startingPage, assessmentId, url));
        QTRY_VERIFY(s.shown("errorScreen"));
        QVERIFY(s.texts().contains("Something went wrong."));
        QVERIFY(!showsRawError(s.texts()));
        // One picture per page is enough, so only the rows for status 500 save one.
        if (QByteArray(QTest::currentDataTag()).endsWith("500"))
            s.save("error_" + startingPage);
        // "GO BACK" on the first screen leaves the module.
        s.tap(s.shown("goBackButton"));
        QTRY_COMPARE(s.closer->closeCount, 1);
    }

    void stalledBackendShowsTheLoadingViews_data() {
        QTest::addColumn<QString>("startingPage");
        QTest::addColumn<QString>("loading");
        QTest::newRow("list") << "assessments"
                              << "assessmentsLoadingList";
        QTest::newRow("assessment") << "assessment"
                                    << "assessmentLoading";
    }
    void stalledBackendShowsTheLoadingViews() {
        QFETCH(QString, startingPage);
        QFETCH(QString, loading);
        Screen s;
        RawServer stall(RawServer::Behaviour::Stall);
        QVERIFY(s.open(startingPage, 201, stall.url()));
        QTRY_VERIFY(s.shown(loading));
        // Looking twice, half a second apart, shows that the loading view stays and is not merely
        // passed through on the way to an error.
        QTest::qWait(500);
        QVERIFY(s.shown(loading));
        QVERIFY(!s.shown("errorScreen"));
        if (startingPage == "assessments")
            QVERIFY(s.texts().filter("complete").isEmpty()); // no counter while loading
        s.save("loading_" + startingPage);
    }

    void seriesNotInTheListShowsTheErrorView() {
        Screen s;
        QVERIFY(s.open("assessments"));
        QTRY_VERIFY(s.shown("assessmentsContentList"));
        // The list has loaded without trouble, so the error view can only come from the id 999
        // that it does not hold.
        s.module.navigator().push(routes::assessmentSeriesPage(999));
        QTRY_VERIFY(s.shown("errorScreen"));
        // A page that is still sliding moves its button away from the point where the tap was
        // aimed.
        QTRY_COMPARE(s.top()->x(), 0.0); // slid in
        s.tap(s.shown("goBackButton"));
        // With a page underneath, going back returns to it; on the first page the same button
        // leaves the module.
        QTRY_COMPARE(s.module.navigator().routeNames(), QStringList{"assessments"});
    }

    void discreteSliderWalksBothSides() {
        Screen s;
        QVERIFY(s.open("assessment", 202)); // Hip Hinge: five pictured choices, two sides
        QTRY_VERIFY(s.shown("discreteSliderValues"));
        // The slider stands on its first choice and describes it, yet that is not an answer until
        // the user moves the handle.
        QCOMPARE(s.shown("choiceDescription")->property("text").toString(), QString("Painful"));
        QVERIFY(!s.shown("confirmButton")); // nothing is reported at start
        QCOMPARE(s.input(202).answers, QStringList());

        s.dragSlider(s.shown("customSlider"), 3);
        QTRY_COMPARE(s.shown("choiceDescription")->property("text").toString(), QString("Tight"));
        QCOMPARE(s.input(202).answers, QStringList{"3"});
        QTRY_VERIFY(s.shown("confirmButton"));
        QCOMPARE(s.shown("confirmButton")->property("text").toString(), QString("Confirm Side"));
        s.save("assessment_discrete_slider");
        // A second drag before confirming replaces the pick: the answers go from {"3"} to {"1"}
        // and do not grow.
        s.dragSlider(s.shown("customSlider"), 1);
        QTRY_COMPARE(s.input(202).answers, QStringList{"1"});

        // Confirming the first side keeps its answer and opens an empty place for the second, so
        // {"1"} becomes {"1", ""}. The later drag to 5 fills that place and gives {"1", "5"}.
        s.tap(s.shown("confirmButton"));
        // The right side starts over on a fresh input.
        QTRY_COMPARE(s.input(202).answers, QStringList({"1", ""}));
        QTest::qWait(100); // the left side's input is gone by now
        QTRY_VERIFY(!s.shown("confirmButton"));
        QCOMPARE(s.shown("choiceDescription")->property("text").toString(), QString("Painful"));
        s.dragSlider(s.shown("customSlider"), 5);
        QTRY_COMPARE(s.input(202).answers, QStringList({"1", "5"}));
        // The label tells the sides apart: "Confirm Side" while another side is to come, "Confirm
        // Values" on the last one.
        QCOMPARE(s.shown("confirmButton")->property("text").toString(), QString("Confirm Values"));
    }

    void videoSliderAnswersWholeSeconds() {
        Screen s;
        QVERIFY(s.open("assessments"));
        QTRY_VERIFY(s.shown("assessmentsContentList"));
        // Pushed on top of the list instead of opened as the starting page, so that "Back" has a
        // page to return to.
        s.module.navigator().push(routes::assessmentPage(203)); // Overhead Reach: 12.9 s
        QTRY_VERIFY(s.players->last());
        QTRY_COMPARE(s.top()->x(), 0.0); // slid in
        // The player may be destroyed when the page closes. A QPointer turns null then, which the
        // checks after "Back" accept as released.
        QPointer<FakeVideoPlayer> player = s.players->last();
        const QString video = s.backend.baseUrl() + "/media/videos/reach-range.mp4";
        // Not cached yet: played from the network; nothing is shown until it is ready.
        QCOMPARE(s.players->sources.last().url, QUrl(video));
        QVERIFY(!s.shown("videoSliderPicture"));
        // The fake player becomes ready only when told to. The length of 12.9 s is cut to whole
        // seconds, not rounded, so the slider ends at 12.
        player->finishInitialize({360, 360}, Milliseconds(12900));
        QTRY_VERIFY(s.shown("videoSliderPicture"));
        QCOMPARE(s.cache->downloadsOf(video), 1); // fetched for a later visit
        QVERIFY(!player->calls.contains("play")); // only ever sought
        // Its info sheet opens by itself: closed first.
        QTRY_COMPARE(s.module.navigator().topRouteName(), QString("assessment-info"));
        // The sheet lies over the slider and would take the touches; the wait after it lets it
        // slide away.
        s.module.navigator().pop();
        QTest::qWait(300);
        QQuickItem *slider = Screen::find("customSlider", s.shown("videoSliderValues"));
        QCOMPARE(slider->property("maximum").toInt(), 12);

        // The handle snaps to whole seconds; a drop near 6 s answers 6.
        s.dragSlider(slider, 6.3);
        // The drop at 6.3 settles on 6, which is answered as the text "6" and sought in the video
        // as 6000 ms.
        QTRY_COMPARE(s.input(203).answer, QString("6"));
        QVERIFY(player->calls.contains("seekTo(6000)"));
        QTRY_VERIFY(s.shown("confirmButton"));
        s.save("assessment_video_slider");

        // Leaving releases the player.
        s.tap(s.named("Back"));
        QTRY_COMPARE(s.module.navigator().topRouteName(), QString("assessments"));
        // Either outcome will do: the player object is gone, or it is still there and has been
        // told to release.
        QTRY_VERIFY(!player || player->calls.contains("release"));
        QVERIFY(!player || !player->calls.contains("play"));
    }

    // A slider whose range holds a single value picks it at the first touch or drag: without
    // that, "Confirm" never appears.
    void singleValueSliderAnswers_data() {
        // The expected answers differ because the ranges start differently: choices count from 1,
        // while a video of 800 ms has no whole second and leaves only 0.
        QTest::addColumn<bool>("video");
        QTest::addColumn<bool>("drag");
        QTest::addColumn<QString>("answer");
        QTest::newRow("one choice, touched") << false << false << "1";
        QTest::newRow("one choice, dragged") << false << true << "1";
        QTest::newRow("video under a second, touched") << true << false << "0";
        QTest::newRow("video under a second, dragged") << true << true << "0";
    }
    void singleValueSliderAnswers() {
        QFETCH(bool, video);
        QFETCH(bool, drag);
        QFETCH(QString, answer);
        const int id = video ? 203 : 202;
        Screen s;
        // Has to come before open(), which makes the module fetch the content. For the video rows
        // it changes nothing that they look at.
        s.keepChoices(202, 1);
        QVERIFY(s.open("assessment", id));
        QQuickItem *slider = nullptr;
        if (video) {
            QTRY_VERIFY(s.players->last());
            s.players->last()->finishInitialize({360, 360}, Milliseconds(800));
            QTRY_COMPARE(s.module.navigator().topRouteName(), QString("assessment-info"));
            s.module.navigator().pop();
            QTRY_VERIFY(s.shown("videoSliderPicture"));
            QTest::qWait(300);
            slider = Screen::find("customSlider", s.shown("videoSliderValues"));
        } else {
            QTRY_VERIFY(s.shown("discreteSliderValues"));
            slider = s.shown("customSlider");
        }
        QVERIFY(slider);
        // Makes sure the case is the one meant: a range with no width, in which a drag cannot
        // change the value.
        QCOMPARE(slider->property("minimum"), slider->property("maximum"));
        QVERIFY(!s.shown("confirmButton"));
        // The value passed to dragSlider() does not matter here, since a range without width sends
        // the handle to the left end.
        if (drag)
            s.dragSlider(slider, 1);
        else
            s.touchHandle(slider);
        QTRY_COMPARE(s.input(id).answer, answer);
        QTRY_VERIFY(s.shown("confirmButton"));
    }

    // A card opened from the list, answered and submitted: the list already held the
    // assessment, the submission refreshes the list once, and the list comes back where the
    // user left it, with the card's check mark.
    void listKeepsItsPlaceAndFetchesOnce() {
        Screen s;
        QVERIFY(s.open("assessments"));
        QTRY_VERIFY(s.shown("assessmentsList"));
        QQuickItem *list = s.shown("assessmentsList");
        // The list can be scrolled only if its content is taller than its view, so the test waits
        // until enough cards are laid out.
        QTRY_VERIFY(list->property("contentHeight").toDouble() > list->height());
        s.scroll(list, 300);
        const double place = list->property("contentY").toDouble();
        // Guards the comparison at the end: had the scroll not worked, the place would be 0 before
        // and after, and the test would prove nothing.
        QVERIFY(place > 100);
        // From here on only the requests caused by opening and submitting the card are counted.
        s.backend.clearRequests();

        QQuickItem *card = s.named("Neck Rotation");
        QVERIFY(card);
        s.tap(card);
        QTRY_VERIFY(s.shown("choice-2"));
        // The card's page takes the assessment from the list already held, so no request for
        // number 205 goes out.
        QCOMPARE(s.requestsOf("GET", "/api/v1/assessments/205"), 0);
        QTRY_COMPARE(s.top()->x(), 0.0); // slid in
        s.tap(s.shown("choice-2"));
        QTRY_VERIFY(s.shown("confirmButton"));
        s.tap(s.shown("confirmButton"));
        QTRY_COMPARE(s.module.navigator().topRouteName(), QString("assessment-complete"));
        QTRY_VERIFY(s.named("Continue")); // the list has been fetched again
        QTest::qWait(300);
        // At most one fetch of each: a second would mean that the submission refreshed the list
        // twice.
        for (const char *path :
             {"/api/v1/assessments", "/api/v1/assessment_values", "/api/v1/assessments_dimensions"})
            QVERIFY2(s.requestsOf("GET", path) <= 1, path);
        // The values must be fetched again, or the card could not show its mark. The POST to the
        // same path is not counted, because the method is compared too.
        QCOMPARE(s.requestsOf("GET", "/api/v1/assessment_values"), 1);

        s.tap(s.withText("See All Assessments"));
        QTRY_COMPARE(s.module.navigator().routeNames(), QStringList{"assessments"});
        // Looked up again, because the earlier pointers may belong to items destroyed meanwhile.
        list = s.shown("assessmentsList");
        QVERIFY(list);
        QCOMPARE(list->property("contentY").toDouble(), place);
        card = s.named("Neck Rotation");
        QVERIFY(card);
        // Searched below the card, so that the mark of some other card does not count.
        QVERIFY(Screen::find("completedMark", card));
    }

    // A long drop-down builds only the panels in view; a panel far down opens and answers, and
    // stays the open one after it was scrolled out of view and back.
    void longDropDownIsLazy() {
        Screen s;
        Json all = s.backend.content("assessments");
        for (auto &a : all)
            if (a["id"] == 201) {
                Json choices = Json::array();
                // Choices 1 to 1000 get the ids 5001 to 6000 and the values "v1" to "v1000", so
                // that each answer tells which panel it came from.
                for (int i = 1; i <= 1000; ++i)
                    choices.push_back({{"id", 5000 + i},
                                       {"description", "Choice " + std::to_string(i)},
                                       {"assessment_id", 201},
                                       {"value", "v" + std::to_string(i)},
                                       {"assessment_value_image", ""}});
                a["available_assessment_values"] = choices;
            }
        s.backend.setContent("assessments", all);
        QVERIFY(s.open("assessment", 201));
        QTRY_VERIFY(s.shown("dropDownPanels"));
        QQuickItem *list = s.shown("dropDownPanels");
        // Counts the panels that exist, visible or not, by object names such as "panel12".
        // Visibility is left out on purpose: a panel that was built but lies out of view is just
        // what the limit is about.
        const auto built = [&] {
            static const QRegularExpression slot("^panel[0-9]+$");
            int n = 0;
            for (auto *item : descendants(list))
                n += slot.match(item->objectName()).hasMatch();
            return n;
        };
        QVERIFY2(built() < 40, qPrintable(QString::number(built())));
        // What the input is handed stays put while the user answers: the page does not make
        // and hand over the thousand choices again on every pick.
        auto *page = s.pageModel<AssessmentPageModel>();
        QVERIFY(page);
        // The spy starts after the page has loaded, so the first filling of the model is not
        // counted.
        QSignalSpy choicesHandedAgain(page->choices(), &RowListModelBase::rowsChanged);

        // The index counts from 0, so 997 is "Choice 998", whose value is "v998".
        QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, 997),
                                  Q_ARG(int, 1 /* ListView.Beginning */));
        QTRY_VERIFY(s.named("Choice 998"));
        QTest::qWait(100);
        s.tap(s.named("Choice 998"));
        QTRY_COMPARE(s.input(201).answer, QString("v998"));
        QTRY_VERIFY(s.shown("confirmButton"));
        // Jumping far down must not build the panels passed on the way.
        QVERIFY(built() < 40);
        QCOMPARE(choicesHandedAgain.count(), 0);

        // Away and back: the open panel is remembered by the list, not by its delegate.
        QMetaObject::invokeMethod(list, "positionViewAtBeginning");
        QTRY_VERIFY(s.named("Choice 1"));
        QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, 997),
                                  Q_ARG(int, 1 /* ListView.Beginning */));
        QTRY_VERIFY(s.named("Collapse")); // the open panel's icon is its control
        // The index is a property of the list, so it outlasts the panel that was scrolled away.
        // The answer is checked next to it, as coming back must not change the pick.
        QCOMPARE(list->property("openIndex").toInt(), 997);
        QCOMPARE(s.input(201).answer, QString("v998"));
    }

    // Half a second after the first frame, by the module's clock; never without a video.
    void infoSheetOpensByItself_data() {
        QTest::addColumn<int>("assessmentId");
        QTest::addColumn<bool>("opens");
        QTest::newRow("with a video") << 204 << true;
        QTest::newRow("without a video") << 205 << false;
    }
    void infoSheetOpensByItself() {
        QFETCH(int, assessmentId);
        QFETCH(bool, opens);
        // The module's time moves only by advance(), while qWait() lets real time pass for frames
        // and events. The two together make the half second exact.
        auto clock = std::make_shared<ManualClock>();
        Screen s(clock);
        QVERIFY(s.open("assessment", assessmentId));
        QTRY_VERIFY(s.shown("assessmentContent"));
        // The delay counts from the first frame, so a frame has to be drawn before the clock is
        // moved.
        QTest::qWait(100);                      // a frame or two on screen
        QCOMPARE(bool(s.named("Info")), opens); // the info button only with a video
        // Stops one millisecond short, where nothing may have opened yet; the next millisecond
        // completes the 500.
        clock->advance(Milliseconds(499));
        QCOMPARE(s.module.navigator().routeNames(), QStringList{"assessment"});
        clock->advance(Milliseconds(1));
        QCOMPARE(s.module.navigator().topRouteName(),
                 QString(opens ? "assessment-info" : "assessment"));
        if (opens) {
            // Once only: closing it leaves it closed.
            s.module.navigator().pop();
            // Far longer than the delay, so a timer started again by the closing would show
            // itself.
            clock->advance(Milliseconds(2000));
            QCOMPARE(s.module.navigator().topRouteName(), QString("assessment"));
        }
    }

    // Info tapped before the sheet opens by itself: one sheet, one player, and one dismiss
    // uncovers the assessment.
    void infoTappedEarlyOpensOneSheet() {
        auto clock = std::make_shared<ManualClock>();
        Screen s(clock);
        QVERIFY(s.open("assessment", 204));
        QTRY_VERIFY(s.shown("assessmentContent"));
        QTest::qWait(100);
        // 200 ms in, the sheet's own opening is still 300 ms away when the button is tapped.
        clock->advance(Milliseconds(200));
        s.tap(s.named("Info"));
        QTRY_COMPARE(s.module.navigator().topRouteName(), QString("assessment-info"));
        // Each player made adds an entry to `sources`, so an unchanged count shows that no second
        // sheet was built behind the first.
        const int players = int(s.players->sources.size());
        clock->advance(Milliseconds(2000));
        QTest::qWait(100);
        QCOMPARE(s.module.navigator().routeNames(), QStringList({"assessment", "assessment-info"}));
        QCOMPARE(int(s.players->sources.size()), players);
        // Lets the sheet finish sliding in, so that the tap meets the dismiss area where it was
        // found.
        QTest::qWait(300);
        s.tap(s.shown("sheetDismiss"));
        QTRY_COMPARE(s.module.navigator().routeNames(), QStringList{"assessment"});
        clock->advance(Milliseconds(2000));
        QTest::qWait(100);
        QCOMPARE(s.module.navigator().routeNames(), QStringList{"assessment"});
    }

    // The relief flow's way: the answers go to the owner as they stand, nothing is posted.
    void embeddedContentHandsOverTheAnswers() {
        // The screen only supplies a running module and a backend to watch. The model is made by
        // the test itself and belongs to no page.
        Screen s;
        QVERIFY(s.open("assessments"));
        QTRY_VERIFY(s.shown("assessmentsContentList"));
        Assessment bilateral;
        bilateral.id = 12;
        bilateral.label = "Hip";
        bilateral.isBilateral = true;
        AssessmentPageModel model;
        std::vector<Json> handed;
        int left = 0;
        model.embed(
            bilateral, [&](Json values) { handed.push_back(values); }, [&] { ++left; });
        // The model finds the module through the scope kept by the engine, so a module must be
        // running even though nothing of this model is drawn.
        model.attach(*ModuleScope::fromEngine(&s.module.engine()));
        QVERIFY(model.isEmbedded());
        QVERIFY(!model.showButton());
        model.addAnswer("3");
        QCOMPARE(model.buttonText(), QString("Confirm Side"));
        // The first confirm hands over at once: the assessment has two sides, but a single answer
        // of "3" already gives {"12":"3"}.
        model.confirm();
        QCOMPARE(handed.size(), 1u);
        QCOMPARE(handed[0].dump(), std::string("{\"12\":\"3\"}"));
        // An embedded model does not submit, so its status stays where it began.
        QCOMPARE(int(model.inputState()->status), int(FormSubmissionStatus::initial));
        // Leaves time for a stray request to arrive before the list of requests is searched.
        QTest::qWait(200);
        for (const auto &request : s.backend.requests())
            QVERIFY(request.method != "POST" || request.path != "/api/v1/assessment_values");
        // Confirming calls only the first callback; the one for leaving stays untouched.
        QCOMPARE(left, 0);
    }

    void failedPostKeepsTheAnswer() {
        Screen s;
        QVERIFY(s.open("assessment", 205)); // Neck Rotation: one side, four buttons
        QTRY_VERIFY(s.shown("choice-2"));
        s.tap(s.shown("choice-2"));
        QTRY_VERIFY(s.shown("confirmButton"));
        // Set after the page has loaded and for POST only, so that nothing but the submission
        // fails.
        s.backend.setOverride("POST", "/api/v1/assessment_values", 500, "{}");
        s.tap(s.shown("confirmButton"));
        QTRY_COMPARE(int(s.input(205).status), int(FormSubmissionStatus::failure));
        // No message: the button is back, the pick is kept.
        QTRY_VERIFY(s.shown("confirmButton"));
        QVERIFY(!s.shown("submitting"));
        QCOMPARE(s.input(205).answers, QStringList{"2"});
        QVERIFY(!showsRawError(s.texts()));
        s.save("assessment_multiple_choice_failed_post");
        // With the override gone, the same button reaches the real handler of the demo backend;
        // the user does not have to pick again.
        s.backend.clearOverrides();
        s.tap(s.shown("confirmButton"));
        QTRY_COMPARE(s.module.navigator().topRouteName(), QString("assessment-complete"));
        // The backend holds the one pick, {"205":"2"}, so the retry sent the answer that was kept.
        QCOMPARE(s.backend.answers().valuesFor("screen-user").dump(),
                 std::string("{\"205\":\"2\"}"));
    }
};

QTEST_MAIN(TestAssessmentScreens)
#include "tst_assessment_screens.moc"
