// What a finger does to the kit's controls, in a rendered window: taps and double taps on round
// buttons (timed on a manual clock), drags of the slider, the close button that closes its own
// screen, long presses and taps on tiles.

#include "kit_screen.h"
#include "ui/expanded_tile.h"
#include "ui/tap_gesture.h"

#include <QQmlContext>
#include <QQmlProperty>
#include <QSignalSpy>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

// Sends synthetic mouse events to QML pages in a window and checks the signals, properties and
// navigation stack that result; the panel shadows are checked without any input. Each test builds
// its own KitHarness, puts a page on its navigator, opens a KitScreen on it and then looks items
// up by name. Tests in which time matters hand the harness a ManualClock, so waiting taps, long
// presses and transitions depend on the test advancing it and not on the speed of the machine.
// Nothing carries over between tests or data rows.
Q_IMPORT_QML_PLUGIN(Nuvra_UiPlugin)

using namespace nuvra;
using namespace nuvra::testing;

namespace {

// Turns a point in an item's own coordinates into the whole-pixel window position that the QTest
// mouse functions take. The point may lie outside the item, which the slide-off test relies on.
QPoint scenePoint(QQuickItem *item, QPointF local) {
    return item->mapToScene(local).toPoint();
}

// Walks the visual children depth first, the item itself before its descendants. Hidden items are
// collected too, so callers have to filter them.
void collectAll(QQuickItem *item, QList<QQuickItem *> &out) {
    out << item;
    for (QQuickItem *child : item->childItems())
        collectAll(child, out);
}

QPointF centreOf(QQuickItem *item) {
    return {item->width() / 2, item->height() / 2};
}

} // namespace

// Qt Test runs the private slots as tests and pairs each one with the slot of the same name ending
// in _data, running it once per row. The column names and types there must match the QFETCH lines.
class TestKitInteraction : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Test mode points QStandardPaths at separate test folders, so a run does not touch the user's
    // own settings and caches.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    // A QML warning (a binding that fails, a component that cannot be built) fails the test.
    void init() { QTest::failOnWarning(QRegularExpression("^(file|qrc):")); }

    // `gaps`: time on the module's clock before each tap. Without a double-tap action every tap
    // runs at once; with one, exactly one of tap and double tap runs.
    void roundedButtonTaps_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QList<int>>("gaps");
        // Taps counted straight after the last press, before the double-tap time has run out; the
        // next column counts them after it.
        QTest::addColumn<int>("tapsAtOnce");
        QTest::addColumn<int>("taps");
        QTest::addColumn<int>("doubleTaps");
        QTest::newRow("play: one tap") << "playButton" << QList<int>{0} << 1 << 1 << 0;
        QTest::newRow("play: two quick taps") << "playButton" << QList<int>{0, 40} << 2 << 2 << 0;
        QTest::newRow("play: three quick taps")
            << "playButton" << QList<int>{0, 40, 40} << 3 << 3 << 0;
        QTest::newRow("previous: a tap waits for the double-tap time")
            << "previousButton" << QList<int>{0} << 0 << 1 << 0;
        // The second tap comes 100 ms after the first, while that one still waits, so the pair
        // becomes one double tap and the waiting tap is dropped.
        QTest::newRow("previous: double tap")
            << "previousButton" << QList<int>{0, 100} << 0 << 0 << 1;
        // Advancing by 400 ms before the second tap ends the first one's wait, so one tap has
        // already run. The second runs only at the final advance, which makes two.
        QTest::newRow("previous: two slow taps")
            << "previousButton" << QList<int>{0, 400} << 1 << 2 << 0;
        // The first two taps are used up by the double tap. The third starts afresh instead of
        // pairing with the second, and runs as a single tap once its wait is over.
        QTest::newRow("previous: double tap, then a tap")
            << "previousButton" << QList<int>{0, 100, 100} << 0 << 1 << 1;
    }
    void roundedButtonTaps() {
        QFETCH(QString, button);
        QFETCH(QList<int>, gaps);
        QFETCH(int, tapsAtOnce);
        QFETCH(int, taps);
        QFETCH(int, doubleTaps);

        auto clock = std::make_shared<ManualClock>();
        KitHarness h({}, clock);
        h.navigator.reset(kitPage("page", "TapsPage.qml"));
        KitScreen screen(h);
        QQuickItem *target = screen.find(button);
        QVERIFY(target);
        // The signals are named as strings because the test holds a plain QQuickItem, which has no
        // tap or doubleTap of its own in C++.
        QSignalSpy tapSpy(target, SIGNAL(tap()));
        QSignalSpy doubleSpy(target, SIGNAL(doubleTap()));

        for (int gap : gaps) {
            clock->advance(Milliseconds(gap));
            screen.tap(target);
        }
        // Must be checked before the clock moves again: this is what tells a tap that runs at once
        // from one that waits.
        QCOMPARE(tapSpy.count(), tapsAtOnce);
        // A full double-tap time with no further press lets a tap that still waits run, so the
        // counts below are final.
        clock->advance(TapGesture::kDoubleTapTimeout);
        QCOMPARE(tapSpy.count(), taps);
        QCOMPARE(doubleSpy.count(), doubleTaps);
    }

    // A double click as the window system delivers it (press, release, press, double click,
    // release) is a double tap, or two taps where there is no double-tap action.
    void roundedButtonDoubleClick_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("taps");
        QTest::addColumn<int>("doubleTaps");
        QTest::newRow("play") << "playButton" << 2 << 0;
        QTest::newRow("previous") << "previousButton" << 0 << 1;
    }
    void roundedButtonDoubleClick() {
        QFETCH(QString, button);
        QFETCH(int, taps);
        QFETCH(int, doubleTaps);
        auto clock = std::make_shared<ManualClock>();
        KitHarness h({}, clock);
        h.navigator.reset(kitPage("page", "TapsPage.qml"));
        KitScreen screen(h);
        QQuickItem *target = screen.find(button);
        QVERIFY(target);
        QSignalSpy tapSpy(target, SIGNAL(tap()));
        QSignalSpy doubleSpy(target, SIGNAL(doubleTap()));
        // The manual clock stands still during the whole sequence, so both presses fall within the
        // double-tap time however slow the machine is.
        QTest::mouseDClick(&screen.view(), Qt::LeftButton, {},
                           scenePoint(target, centreOf(target)));
        clock->advance(TapGesture::kDoubleTapTimeout);
        QCOMPARE(tapSpy.count(), taps);
        QCOMPARE(doubleSpy.count(), doubleTaps);
    }

    // A finger that slides off the button before it lifts taps nothing.
    void roundedButtonFingerSlidesOff_data() {
        QTest::addColumn<QString>("button");
        QTest::newRow("play") << "playButton";
        QTest::newRow("previous") << "previousButton";
    }
    void roundedButtonFingerSlidesOff() {
        QFETCH(QString, button);
        auto clock = std::make_shared<ManualClock>();
        KitHarness h({}, clock);
        h.navigator.reset(kitPage("page", "TapsPage.qml"));
        KitScreen screen(h);
        QQuickItem *target = screen.find(button);
        QVERIFY(target);
        QSignalSpy tapSpy(target, SIGNAL(tap()));
        QSignalSpy doubleSpy(target, SIGNAL(doubleTap()));
        const QPointF centre = centreOf(target);
        // A negative y lies above the button's top edge, here by 80 pixels.
        const QPointF off(centre.x(), -80);
        QTest::mousePress(&screen.view(), Qt::LeftButton, {}, scenePoint(target, centre));
        // The finger passes the top edge first and then leaves, and the release lands outside as
        // well.
        QTest::mouseMove(&screen.view(), scenePoint(target, {centre.x(), 0}));
        QTest::mouseMove(&screen.view(), scenePoint(target, off));
        QTest::mouseRelease(&screen.view(), Qt::LeftButton, {}, scenePoint(target, off));
        // Without this advance a tap wrongly left waiting on the previous button would go
        // unnoticed.
        clock->advance(TapGesture::kDoubleTapTimeout);
        QCOMPARE(tapSpy.count(), 0);
        QCOMPARE(doubleSpy.count(), 0);

        screen.tap(target); // and the next tap counts
        // The play button has already reported the tap and the previous button reports it now, so
        // the same count holds for both rows.
        clock->advance(TapGesture::kDoubleTapTimeout);
        QCOMPARE(tapSpy.count(), 1);
    }

    // A press, a tap on the track and a drag that starts beside the handle report nothing.
    void sliderReportsOnlyDrags_data() {
        QTest::addColumn<qreal>("pressAt"); // share of the track under the finger
        QTest::addColumn<qreal>("moveBy");  // pixels
        // The handle of a slider from 1 to 5 showing 3.5 stands at (3.5 - 1) / 4 = 0.625 of the
        // track.
        QTest::newRow("bare press on the handle") << 0.625 << 0.0;
        QTest::newRow("finger on the handle moving less than a drag") << 0.625 << 4.0;
        QTest::newRow("tap on the track") << 0.25 << 0.0;
        QTest::newRow("tap at the end of the track") << 1.0 << 0.0;
        QTest::newRow("drag beside the handle") << 0.1 << 60.0;
    }
    void sliderReportsOnlyDrags() {
        QFETCH(qreal, pressAt);
        QFETCH(qreal, moveBy);
        KitHarness h;
        h.navigator.reset(kitPage("page", "InputsPage.qml"));
        KitScreen screen(h);
        screen.settle();
        QQuickItem *slider = screen.find("gallerySlider"); // 1 to 5, showing 3.5
        QVERIFY(slider);
        QSignalSpy spy(slider, SIGNAL(dragging(int, double, double)));
        const qreal y = slider->height() / 2;
        // The track begins 18 pixels in from either side, hence the 36: share 0 is x = 18 and
        // share 1 is x = width - 18.
        const qreal x = 18 + (slider->width() - 36) * pressAt;
        QTest::mousePress(&screen.view(), Qt::LeftButton, {}, scenePoint(slider, {x, y}));
        // The way is split into four equal moves, for 60 pixels at 15, 30, 45 and 60. With moveBy
        // 0 no move is sent at all, so the row stays a pure press and release.
        for (int i = 1; i <= 4 && moveBy != 0; ++i)
            QTest::mouseMove(&screen.view(), scenePoint(slider, {x + moveBy * i / 4, y}));
        QTest::mouseRelease(&screen.view(), Qt::LeftButton, {},
                            scenePoint(slider, {x + moveBy, y}));
        QCOMPARE(spy.count(), 0);
    }

    // A drag of the handle in steps of 1 reports each whole value it reaches, once.
    void sliderDragSnapsToSteps_data() {
        QTest::addColumn<qreal>("to"); // share of the track
        QTest::addColumn<QList<double>>("reports");
        // The value 1 is missing because the slider already shows it; only changes are reported.
        QTest::newRow("to the end") << 1.0 << QList<double>{2, 3, 4, 5};
        // Share 1.1 would be 1 + 4 * 1.1 = 5.4, but the reports end at the maximum, 5.
        QTest::newRow("past the end") << 1.1 << QList<double>{2, 3, 4, 5};
        QTest::newRow("to the middle") << 0.5 << QList<double>{2, 3};
        // Share 0.1 stands for 1 + 4 * 0.1 = 1.4, which is not far enough to leave step 1.
        QTest::newRow("to just short of 2") << 0.1 << QList<double>{};
    }
    void sliderDragSnapsToSteps() {
        QFETCH(qreal, to);
        QFETCH(QList<double>, reports);
        KitHarness h;
        h.navigator.reset(kitPage("page", "InputsPage.qml"));
        KitScreen screen(h);
        screen.settle();
        QQuickItem *slider = screen.find("stepSlider"); // 1 to 5 in steps of 1, showing 1
        QVERIFY(slider);
        QSignalSpy spy(slider, SIGNAL(dragging(int, double, double)));
        const qreal y = slider->height() / 2;
        // The distance the handle can cover. Its x runs from 0 to travel, while the finger on its
        // middle is 18 pixels further right.
        const qreal travel = slider->width() - 36;
        QTest::mousePress(&screen.view(), Qt::LeftButton, {}, scenePoint(slider, {18, y}));
        // Many small moves keep the finger from jumping over a step: on the way to the end each
        // one is worth 4 / 40 = 0.1 of the slider's value.
        const int moves = 40;
        for (int i = 1; i <= moves; ++i)
            QTest::mouseMove(&screen.view(), scenePoint(slider, {18 + travel * to * i / moves, y}));
        QTest::mouseRelease(&screen.view(), Qt::LeftButton, {},
                            scenePoint(slider, {18 + travel * to, y}));
        QList<double> got;
        for (const auto &args : spy) {
            // The second and third arguments of the signal must agree on this slider, so reading
            // one of them is enough afterwards.
            QCOMPARE(args.at(1).toDouble(), args.at(2).toDouble());
            got << args.at(1).toDouble();
        }
        QCOMPARE(got, reports);
        // The caller passed each value back: the handle stands on the last one.
        const double shown = reports.isEmpty() ? 1 : reports.last();
        // For the row that ends on 3 this is travel * 2 / 4, half of the way.
        QCOMPARE(screen.find("handle", slider)->x(), travel * (shown - 1) / 4);

        // And back again to the start.
        spy.clear();
        // The middle of the handle where the first drag left it. Pressing elsewhere would not
        // count as a drag.
        const qreal from = 18 + travel * (shown - 1) / 4;
        QTest::mousePress(&screen.view(), Qt::LeftButton, {}, scenePoint(slider, {from, y}));
        // The last move ends at x = 10, 8 pixels before the start of the track, so this also
        // checks that nothing below 1 is reported.
        for (int i = 1; i <= moves; ++i)
            QTest::mouseMove(&screen.view(),
                             scenePoint(slider, {from - (from - 10) * i / moves, y}));
        QTest::mouseRelease(&screen.view(), Qt::LeftButton, {}, scenePoint(slider, {10, y}));
        QList<double> back;
        for (const auto &args : spy)
            back << args.at(1).toDouble();
        QList<double> expected;
        // Counts down from the step below the one shown: 4, 3, 2, 1 after 5, and 2, 1 after 3.
        // After 1 the loop does not run and no report is expected.
        for (double v = shown - 1; v >= 1; --v)
            expected << v;
        QCOMPARE(back, expected);
    }

    // A close button whose onClose closes its own screen closes nothing else, also for a page
    // that slides out or a sheet that fades out (still drawn a while after it left the stack).
    void closeButtonClosingItsOwnScreen_data() {
        QTest::addColumn<bool>("sheet");
        QTest::addColumn<bool>("fades");
        QTest::newRow("page") << false << false;
        QTest::newRow("page sliding out") << false << true;
        QTest::newRow("bottom sheet") << true << false;
        QTest::newRow("bottom sheet fading out") << true << true;
    }
    void closeButtonClosingItsOwnScreen() {
        QFETCH(bool, sheet);
        QFETCH(bool, fades);
        // Declared before the harness, and so destroyed after it: the navigator may hold a bare
        // pointer to this clock.
        auto clock = std::make_shared<ManualClock>();
        KitHarness h({}, clock);
        // Only these rows give the navigator a clock, which keeps a closed screen drawn until time
        // is advanced.
        if (fades)
            h.navigator.setClock(clock.get());
        h.navigator.reset(kitPage("first", "CloseOwnPage.qml"));
        // A second page lies under the one being closed, so one close too many would show up as
        // its name missing from the stack.
        h.navigator.push(kitPage("second", "CloseOwnPage.qml"));
        Route third = kitPage("third", "CloseOwnPage.qml", {{"sheet", sheet}});
        if (sheet)
            third.kind = RouteKind::BottomSheet;
        h.navigator.push(third);
        KitScreen screen(h);
        clock->advance(Navigator::kPageTransition); // the pushed pages are in place
        screen.settle();

        // All three pages come from the same QML file and hold a button of this name, so the
        // search starts at the third route.
        screen.tap(screen.find("ownClose", screen.route("third")));
        // The route leaves the stack with the tap itself, even while its screen is still drawn.
        QCOMPARE(h.navigator.routeNames(), (QStringList{"first", "second"}));
        // The longer of the two times covers both the page's slide and the sheet's fade.
        clock->advance(std::max(Navigator::kExitDuration, Navigator::kPageTransition));
        // Real time, not the manual clock: the event loop gets a chance to run work that was put
        // off, and the stack is then compared again to catch a late second close.
        QTest::qWait(20);
        QCOMPARE(h.navigator.routeNames(), (QStringList{"first", "second"}));
        QCOMPARE(h.closer->closeCount, 0);
    }

    // The gallery's list opens its second tile at the start; its third tile is disabled.
    void tileGestures_data() {
        QTest::addColumn<int>("listTile"); // -1: the tile outside the list
        QTest::addColumn<bool>("longPress");
        QTest::addColumn<QList<int>>("openInList");
        QTest::addColumn<bool>("ownOpen");
        QTest::addColumn<int>("listTileTaps");
        QTest::addColumn<int>("ownTileTaps");
        // Opening the first tile closes the second, so the open list goes from {1} to {0}.
        QTest::newRow("tap in the list: the one-open rule, not the tile's action")
            << 0 << false << QList<int>{0} << false << 0 << 0;
        QTest::newRow("tap on the open tile closes it")
            << 1 << false << QList<int>{} << false << 0 << 0;
        QTest::newRow("long press in the list does nothing")
            << 0 << true << QList<int>{1} << false << 0 << 0;
        QTest::newRow("disabled tile") << 2 << false << QList<int>{1} << false << 0 << 0;
        QTest::newRow("disabled tile, long press") << 2 << true << QList<int>{1} << false << 0 << 0;
        // The tile outside the list does not take part in the one-open rule: the list keeps its
        // second tile open.
        QTest::newRow("tap on a tile of its own: it opens, then its action")
            << -1 << false << QList<int>{1} << true << 0 << 1;
        QTest::newRow("long press on a tile of its own does nothing")
            << -1 << true << QList<int>{1} << false << 0 << 0;
    }
    void tileGestures() {
        QFETCH(int, listTile);
        QFETCH(bool, longPress);
        QFETCH(QList<int>, openInList);
        QFETCH(bool, ownOpen);
        QFETCH(int, listTileTaps);
        QFETCH(int, ownTileTaps);
        auto clock = std::make_shared<ManualClock>();
        KitHarness h({}, clock);
        h.navigator.reset(kitPage("page", "ExpandablePage.qml"));
        KitScreen screen(h);
        QQuickItem *page = screen.find("expandablePage");
        QQuickItem *list = screen.find("galleryTiles");
        QQuickItem *own = screen.find("ownTile");
        QVERIFY(page && list && own);
        auto *model =
            qobject_cast<ExpandedTileListModel *>(list->property("model").value<QObject *>());
        // Pins the starting state, since rows that expect {1} at the end mean that nothing
        // changed.
        QCOMPARE(model->openIndices(), QList<int>{1});

        // An index past the last header gives a null pointer here, which the check below reports.
        QQuickItem *header = listTile >= 0 ? screen.all("tileHeaderArea", list).value(listTile)
                                           : screen.find("tileHeaderArea", own);
        QVERIFY(header);
        const QPoint at = scenePoint(header, centreOf(header));
        // Press and release are sent separately so that the clock can move while the finger is
        // down; for a plain tap it does not move.
        QTest::mousePress(&screen.view(), Qt::LeftButton, {}, at);
        if (longPress)
            clock->advance(TapGesture::kLongPressTimeout + Milliseconds(100));
        QTest::mouseRelease(&screen.view(), Qt::LeftButton, {}, at);

        // The open tiles are gathered from the controllers and compared alongside the model's own
        // list, so the two cannot drift apart unnoticed.
        QList<int> open;
        for (int i = 0; i < model->count(); ++i)
            if (model->controllerAt(i)->expanded())
                open << i;
        QCOMPARE(open, openInList);
        QCOMPARE(model->openIndices(), openInList);
        QCOMPARE(own->property("expanded").toBool(), ownOpen);
        QCOMPARE(page->property("listTileTaps").toInt(), listTileTaps);
        QCOMPARE(page->property("ownTileTaps").toInt(), ownTileTaps);
    }

    // A new key for the list starts every tile closed; the tiles still follow the rule after.
    void tileListKeyClosesEveryTile() {
        KitHarness h;
        h.navigator.reset(kitPage("page", "ExpandablePage.qml"));
        KitScreen screen(h);
        QQuickItem *list = screen.find("galleryTiles");
        auto *model =
            qobject_cast<ExpandedTileListModel *>(list->property("model").value<QObject *>());
        QCOMPARE(model->openIndices(), QList<int>{1});
        // setProperty returns false when the item declares no such property, so a renamed key
        // fails here.
        QVERIFY(list->setProperty("key", "another question"));
        // Checked before the screen settles: the model closes its tiles at once, and the heights
        // follow.
        QCOMPARE(model->openIndices(), QList<int>{});
        screen.settle();
        const auto bodies = screen.all("tileBody", list);
        // Closed tiles keep their body items, at height 0.
        QCOMPARE(bodies.size(), 3);
        for (QQuickItem *body : bodies)
            QCOMPARE(body->height(), 0.0);

        // Opens the first tile, then the second, which must close the first again.
        screen.tap(screen.all("tileHeaderArea", list).value(0));
        screen.tap(screen.all("tileHeaderArea", list).value(1));
        QCOMPARE(model->openIndices(), QList<int>{1});
        QVERIFY(!model->controllerAt(0)->expanded());
        screen.settle();
        QVERIFY(screen.all("tileBody", list).value(1)->height() > 0);
    }

    // Panels cast the kit's elevation shadow: 0x40000000, offset e/2, blur e.
    void panelShadows_data() {
        QTest::addColumn<QString>("panel");
        QTest::addColumn<qreal>("elevation");
        // Expects a vertical offset of 1.5 and a blur of 3; the row below expects 1 and 2.
        QTest::newRow("first, elevation 3") << "panel0" << 3.0;
        QTest::newRow("second, elevation 2") << "panel1" << 2.0;
    }
    void panelShadows() {
        QFETCH(QString, panel);
        QFETCH(qreal, elevation);
        KitHarness h;
        h.navigator.reset(kitPage("page", "ExpandablePage.qml"));
        KitScreen screen(h);
        QQuickItem *card = screen.find(panel, screen.find("galleryPanels"));
        QVERIFY(card);
        const auto shadows = screen.all("shadow", card);
        QCOMPARE(shadows.size(), 1);
        QQuickItem *shadow = shadows.first();
        QVERIFY(shadow->isVisible());
        // The value is ARGB, black with alpha 0x40, or 64 of 255. fromRgba keeps that alpha, while
        // building a QColor straight from the number would make it opaque.
        QCOMPARE(shadow->property("color").value<QColor>(), QColor::fromRgba(0x40000000));
        QCOMPARE(shadow->property("offsetX").toReal(), 0.0);
        QCOMPARE(shadow->property("offsetY").toReal(), elevation / 2);
        QCOMPARE(shadow->property("blur").toReal(), elevation);
    }

    // "Expand" / "Collapse" name the expand icon only where it is the panel's control; a tap on
    // it (the header does not react there) opens the panel and renames it.
    void expandIconNamedWhereItIsTheControl() {
        KitHarness h;
        h.navigator.reset(kitPage("page", "ExpandablePage.qml"));
        KitScreen screen(h);
        screen.settle();
        QQuickItem *panels = screen.find("galleryPanels");
        // Returns the expand and collapse names found on visible items at or below the given one.
        // It reads them afresh at each call, so it can be used before and after the tap.
        const auto named = [&](QQuickItem *from) {
            QStringList names;
            QList<QQuickItem *> items;
            collectAll(from, items);
            for (QQuickItem *item : items) {
                // An item under a hidden parent counts as not visible either, so its name is left
                // out.
                if (!item->isVisible())
                    continue;
                // Accessible is an attached property, so its name is looked up through the item's
                // QML context. Where there is none to read, the result is an empty string, which
                // matches neither name.
                const QString name =
                    QQmlProperty(item, "Accessible.name", qmlContext(item)).read().toString();
                if (name == "Expand" || name == "Collapse")
                    names << name;
            }
            return names;
        };
        QCOMPARE(named(screen.find("panel0", panels)), QStringList{});
        QCOMPARE(named(screen.find("panel1", panels)), QStringList{});
        QQuickItem *third = screen.find("panel2", panels);
        QCOMPARE(named(third), QStringList{"Expand"});

        screen.tap(screen.find("expandIcon", third));
        QCOMPARE(panels->property("openIndex").toInt(), 2);
        QCOMPARE(named(third), QStringList{"Collapse"});
        // Opening the third panel must not give the second one's icon a name.
        QCOMPARE(named(screen.find("panel1", panels)), QStringList{});
    }
};

// The class with Q_OBJECT is defined in this source file, so its generated moc code has to be
// included here, after the class.
QTEST_MAIN(TestKitInteraction)
#include "tst_kit_interaction.moc"
