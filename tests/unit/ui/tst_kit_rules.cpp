// The kit's rules that need no window: tiles and panels, slider colours, geometry and steps,
// taps and their timing, tinted icons and the shadow nine-patch.

#include "theme/color_theme.h"
#include "ui/custom_slider_style.h"
#include "ui/elevation_shadow.h"
#include "ui/expanded_tile.h"
#include "ui/expansion_panel_list_controller.h"
#include "ui/kit_styles.h"
#include "ui/shadow_image.h"
#include "ui/tap_gesture.h"
#include "ui/tinted_svg_provider.h"

#include "assets/assets.h"

#include <QPainter>
#include <QSignalSpy>
#include <QtTest>

using namespace nuvra;

namespace {

// Reads the flag of each tile's own controller, not the model's list, so a test can hold the two
// against each other. Indices come out in ascending order, which lets the result be compared
// directly with an expected list.
QList<int> openTiles(const ExpandedTileListModel &m) {
    QList<int> open;
    for (int i = 0; i < m.count(); ++i)
        if (m.controllerAt(i)->expanded())
            open << i;
    return open;
}

using Calls = QList<QPair<int, bool>>;

const char *const kOwnButtonColours = R"({"cta_button_activated": "#FF112233",
    "cta_button_deactivated": "#FF445566", "hide_drop_shadow": true})";

// Turns the spy's untyped argument lists into (index, open) pairs in the order they were emitted,
// so one comparison checks the number of calls, their order and their values.
Calls callsOf(const QSignalSpy &spy) {
    Calls calls;
    for (const auto &args : spy)
        calls.append({args.at(0).toInt(), args.at(1).toBool()});
    return calls;
}

// Largest difference of any channel between two images of the same size.
int maxDifference(const QImage &a, const QImage &b) {
    // The loops run over the size of `a`, so `b` must be at least as large. `pixel()` gives
    // colours with the alpha divided out; for the black shadows compared here the colour channels
    // stay 0 and only alpha can differ.
    int worst = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            worst = std::max({worst, std::abs(qAlpha(p) - qAlpha(q)), std::abs(qRed(p) - qRed(q)),
                              std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
        }
    return worst;
}

} // namespace

// Qt Test runs each private slot as a test, and a slot whose name ends in `_data` fills the rows
// for the test of the same name. The tests build their objects as locals, so every row starts
// fresh and no test relies on one before it.
class TestKitRules : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this once before the first test, so the assets are set up by the time iconTint
    // renders ":/assets/icon_close.svg".
    void initTestCase() { initAssets(); }

    void tileControllerNotifiesEveryChange() {
        ExpandedTileController c;
        QSignalSpy spy(&c, &ExpandedTileController::expandedChanged);
        c.toggle();
        QVERIFY(c.expanded());
        c.setExpanded(true); // same flag: still a change to tell
        c.collapse();
        QVERIFY(!c.expanded());
        c.collapse();
        // The four signals are toggle (opens), setExpanded(true) (already open), collapse (closes)
        // and collapse again (already closed). Two of them come without a change of state, so a
        // listener must cope with hearing the same flag twice.
        QCOMPARE(spy.count(), 4);
    }

    // Taps on a list of four tiles; negative numbers tap a disabled tile.
    void tileListKeepsOneOpen_data() {
        QTest::addColumn<QList<int>>("taps");
        QTest::addColumn<QList<int>>("open");
        QTest::newRow("open one") << QList<int>{1} << QList<int>{1};
        QTest::newRow("opening another closes the first") << QList<int>{0, 2} << QList<int>{2};
        QTest::newRow("closing the open one") << QList<int>{0, 0} << QList<int>{};
        // Tap 0 opens tile 0, the second tap closes it, tap 3 opens tile 3, and the last tap opens
        // tile 0 and closes tile 3. This shows that a tile closed by its own tap is not left
        // remembered as the open one.
        QTest::newRow("reopen after closing") << QList<int>{0, 0, 3, 0} << QList<int>{0};
        QTest::newRow("disabled tile does nothing") << QList<int>{1, -2} << QList<int>{1};
    }
    void tileListKeepsOneOpen() {
        QFETCH(QList<int>, taps);
        QFETCH(QList<int>, open);
        ExpandedTileListModel model;
        model.setCount(4);
        // The size of the number is the tile's index and its sign is the enabled flag: -2 becomes
        // tap(2, false). Zero has no negative form, so tile 0 cannot be tapped as disabled in
        // these rows.
        for (int t : taps)
            model.tap(std::abs(t), t >= 0);
        QCOMPARE(openTiles(model), open);
        // The model's own list has to agree with the controllers' flags; if only one of them were
        // updated on a tap, one of these two comparisons would fail.
        QCOMPARE(model.openIndices(), open);
    }

    void tileListCountChangesKeepControllers() {
        ExpandedTileListModel model;
        model.setCount(3);
        model.tap(1);
        auto *second = model.controllerAt(1);
        model.setCount(5); // a rebuild with more items
        // The same pointer must come back, not just an equal state, because whoever holds a
        // controller across a rebuild would otherwise be left with a stale one.
        QCOMPARE(model.controllerAt(1), second);
        QCOMPARE(openTiles(model), QList<int>{1});
        QVERIFY(!model.controllerAt(4)->expanded());

        model.tap(4);
        model.setCount(2); // the open tile went away: nothing is remembered open
        QCOMPARE(model.openIndices(), QList<int>{});
        // Opening a tile normally closes the open one, but here that was tile 4, which no longer
        // exists. The tap must open tile 0 without reaching for the removed controller.
        model.tap(0);
        QCOMPARE(openTiles(model), QList<int>{0});
        // An index past the end gives null instead of a controller, so callers have to check for
        // it.
        QVERIFY(!model.controllerAt(5));
    }

    // The panel list tells of the open panel closing before the pressed one's new state.
    void panelPressCallbacks_data() {
        QTest::addColumn<QList<int>>("presses");
        QTest::addColumn<Calls>("lastCalls");
        QTest::addColumn<int>("open");
        QTest::newRow("open a closed panel") << QList<int>{1} << Calls{{1, true}} << 1;
        QTest::newRow("close the open panel") << QList<int>{1, 1} << Calls{{1, false}} << -1;
        QTest::newRow("open another while one is open")
            << QList<int>{0, 2} << Calls{{0, false}, {2, true}} << 2;
    }
    void panelPressCallbacks() {
        QFETCH(QList<int>, presses);
        QFETCH(Calls, lastCalls);
        QFETCH(int, open);
        ExpansionPanelListController c;
        // The values differ from the indices on purpose: press, the callback and openIndex all
        // speak in positions 0 to 2, and a value such as 20 turning up in their place would fail
        // the comparison.
        c.setValues({10, 20, 30});
        QSignalSpy spy(&c, &ExpansionPanelListController::expansionCallback);
        for (int i = 0; i < presses.size() - 1; ++i)
            c.press(presses[i]);
        // Every press but the last only sets the stage. Clearing the spy here leaves the calls of
        // the last press alone: for {0, 2} the opening of panel 0 is dropped and {0, false}, {2,
        // true} remain.
        spy.clear();
        c.press(presses.last());
        QCOMPARE(callsOf(spy), lastCalls);
        QCOMPARE(c.openIndex(), open);
    }

    // Two neighbours are always exactly one gap of 8 apart.
    void panelGaps_data() {
        QTest::addColumn<int>("open");
        QTest::addColumn<QList<qreal>>("between"); // space between panel i and i + 1
        QTest::newRow("all closed") << -1 << QList<qreal>{8, 8};
        QTest::newRow("first open") << 0 << QList<qreal>{8, 8};
        QTest::newRow("middle open") << 1 << QList<qreal>{8, 8};
        QTest::newRow("last open") << 2 << QList<qreal>{8, 8};
    }
    void panelGaps() {
        QFETCH(int, open);
        QFETCH(QList<qreal>, between);
        ExpansionPanelListController c;
        c.setValues({1, 2, 3});
        if (open >= 0)
            c.press(open);
        QList<qreal> gaps;
        // The space between two neighbours is split between the gap after one and the gap before
        // the next. Only the sum is checked, so the split may depend on which panel is open as
        // long as it adds up to 8. The list's outer edges get no gap.
        for (int i = 0; i < 2; ++i)
            gaps << c.gapAfter(i) + c.gapBefore(i + 1);
        QCOMPARE(gaps, between);
        QCOMPARE(c.gapBefore(0), 0.0);
        QCOMPARE(c.gapAfter(2), 0.0);
    }

    void panelStaysOpenAcrossRebuilds() {
        ExpansionPanelListController c;
        c.setValues({1, 2, 3});
        c.press(1);                // value 2
        c.setValues({5, 1, 2, 3}); // a panel in front: the open one moves with its value
        QCOMPARE(c.openIndex(), 2);
        c.setValues({5, 1, 3}); // its value is gone
        QCOMPARE(c.openIndex(), -1);
        // Value 2 returns, but its panel stays closed: once an open value has left the list, it is
        // forgotten and not kept for a later return.
        c.setValues({5, 1, 2});
        QCOMPARE(c.openIndex(), -1);
    }

    void sliderColours_data() {
        QTest::addColumn<QString>("colors");
        QTest::addColumn<QColor>("active");
        QTest::addColumn<QColor>("track");
        QTest::addColumn<QColor>("handle");
        // The default is read from the theme instead of being written out, so these rows keep
        // holding if that default changes. The track's fallback is a fixed colour.
        const QColor assessments = QColor::fromRgba(ColorTheme{}.assessments.value);
        QTest::newRow("no slider colours")
            << "{}" << assessments << QColor::fromRgba(0xFFF6E0A6) << assessments;
        QTest::newRow("all slider colours")
            << R"({"slider_input_color": "#FF112233", "slider_input_background_color": "#FF445566",
                   "slider_input_icon_color": "#FF778899"})"
            << QColor(0x11, 0x22, 0x33) << QColor(0x44, 0x55, 0x66) << QColor(0x77, 0x88, 0x99);
        // The active part and the handle both fall back to the assessments colour and follow it
        // when the theme changes it. The track keeps its fixed fallback.
        QTest::newRow("own assessments colour")
            << R"({"assessments": "#FF0A0B0C"})" << QColor(0x0A, 0x0B, 0x0C)
            << QColor::fromRgba(0xFFF6E0A6) << QColor(0x0A, 0x0B, 0x0C);
    }
    void sliderColours() {
        QFETCH(QString, colors);
        QFETCH(QColor, active);
        QFETCH(QColor, track);
        QFETCH(QColor, handle);
        const SliderPalette p = sliderPalette(colorThemeFromMap(json::parse(colors.toStdString())));
        QCOMPARE(p.active, active);
        QCOMPARE(p.trackBackground, track);
        QCOMPARE(p.handle, handle);
        // The disabled colours are the same in every row, so none of the theme keys used above may
        // affect them.
        QCOMPARE(p.disabledInactive, QColor::fromRgba(0xFFB5B5B5));
        QCOMPARE(p.disabledActive, QColor::fromRgba(0xFFE5E5E5));
    }

    void sliderGeometry_data() {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("minimum");
        QTest::addColumn<double>("maximum");
        QTest::addColumn<double>("value");
        // A slider 236 wide with a handle of 36: the handle's centre travels from 18 to 218.
        QTest::newRow("start") << 18.0 << 1.0 << 5.0 << 1.0;
        // The centre can travel 200, from 18 to 218, so 118 is (118 - 18) / 200 = 0.5 of the way,
        // and 1 + 0.5 * (5 - 1) = 3. Positions beyond either end, as in the rows below, are held
        // to that end's value.
        QTest::newRow("middle") << 118.0 << 1.0 << 5.0 << 3.0;
        QTest::newRow("end") << 218.0 << 0.0 << 60.0 << 60.0;
        QTest::newRow("left of the track") << -40.0 << 0.0 << 60.0 << 0.0;
        QTest::newRow("right of the track") << 500.0 << 0.0 << 60.0 << 60.0;
        // With minimum equal to maximum there is no span to divide by; the answer has to be that
        // single value and not a NaN.
        QTest::newRow("empty range") << 118.0 << 3.0 << 3.0 << 3.0;
    }
    void sliderGeometry() {
        QFETCH(double, x);
        QFETCH(double, minimum);
        QFETCH(double, maximum);
        QFETCH(double, value);
        const double v = CustomSliderStyle::valueAt(x, 236, 36, minimum, maximum);
        QCOMPARE(v, value);
        const double f = CustomSliderStyle::fractionFor(v, minimum, maximum);
        QVERIFY(f >= 0 && f <= 1);
        // fractionFor undoes valueAt, so the fraction put back into the range must return the
        // value. In an empty range every fraction gives the same value, which would prove nothing;
        // there only the bounds 0 to 1 are checked.
        if (maximum > minimum)
            QCOMPARE(minimum + f * (maximum - minimum), value);
    }

    void sliderFractionOutOfRange() {
        // Unclamped, 9 in the range 1 to 5 would give (9 - 1) / 4 = 2, and -9 would give -2.5.
        QCOMPARE(CustomSliderStyle::fractionFor(9, 1, 5), 1.0);
        QCOMPARE(CustomSliderStyle::fractionFor(-9, 1, 5), 0.0);
        // NaN needs its own handling, since every ordered comparison with it is false and a plain
        // clamp can let it through.
        QCOMPARE(CustomSliderStyle::fractionFor(qQNaN(), 1, 5), 0.0);
        // A reversed range counts as empty and gives 0, although the bare formula would give (2 -
        // 5) / (1 - 5) = 0.75.
        QCOMPARE(CustomSliderStyle::fractionFor(2, 5, 1), 0.0);
    }

    void sliderSteps_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("minimum");
        QTest::addColumn<double>("maximum");
        QTest::addColumn<double>("step");
        QTest::addColumn<double>("snapped");
        QTest::newRow("rounds down") << 2.4 << 1.0 << 5.0 << 1.0 << 2.0;
        QTest::newRow("rounds up") << 2.6 << 1.0 << 5.0 << 1.0 << 3.0;
        QTest::newRow("below the minimum") << -3.0 << 1.0 << 5.0 << 1.0 << 1.0;
        QTest::newRow("above the maximum") << 7.0 << 1.0 << 5.0 << 1.0 << 5.0;
        // Steps are counted from the minimum, not from zero: (1.4 - 0.5) / 1 = 0.9 rounds to one
        // step, giving 0.5 + 1 = 1.5. Counted from zero the result would be 1.
        QTest::newRow("steps from the minimum") << 1.4 << 0.5 << 5.0 << 1.0 << 1.5;
        // A step of 0 means a continuous slider: the value passes through unrounded, and nothing
        // may be divided by the step.
        QTest::newRow("no step") << 2.345 << 1.0 << 5.0 << 0.0 << 2.345;
        // The last whole step is 12, but the maximum is also a place to stop. 12.4 is 0.1 from
        // 12.5 and 0.4 from 12, so it goes to the maximum; in the next row 12.2 is 0.2 from 12 and
        // 0.3 from 12.5, so it goes to 12. Without this the end of the range could not be reached.
        QTest::newRow("range not a whole number of steps: the maximum")
            << 12.4 << 0.0 << 12.5 << 1.0 << 12.5;
        QTest::newRow("range not a whole number of steps: below it")
            << 12.2 << 0.0 << 12.5 << 1.0 << 12.0;
        QTest::newRow("single choice") << 1.0 << 1.0 << 1.0 << 1.0 << 1.0;
        QTest::newRow("not a number") << qQNaN() << 1.0 << 5.0 << 1.0 << 1.0;
    }
    void sliderSteps() {
        QFETCH(double, value);
        QFETCH(double, minimum);
        QFETCH(double, maximum);
        QFETCH(double, step);
        QFETCH(double, snapped);
        QCOMPARE(snapSliderValue(value, minimum, maximum, step), snapped);
    }

    // Events: p press, r release over the control, o release beside it, c cancel, +N time.
    void tapTiming_data() {
        QTest::addColumn<bool>("doubleTap");
        QTest::addColumn<bool>("longPress");
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<QStringList>("emitted");
        const QStringList none;
        QTest::newRow("tap") << false << false << QStringList{"p", "r"} << QStringList{"tap"};
        // The trailing +400 outlasts the 300 ms double-tap wait, so a signal that a timer sent
        // late would still be caught.
        QTest::newRow("released beside") << false << false << QStringList{"p", "o", "+400"} << none;
        QTest::newRow("cancelled") << false << false << QStringList{"p", "c", "+400"} << none;
        QTest::newRow("held long without a long-press action")
            << false << false << QStringList{"p", "+900", "r"} << QStringList{"tap"};
        // Once the long press has been told, the release that follows must not add a tap. Without
        // a long-press action, as in the row above, holding for 900 ms is still an ordinary tap.
        QTest::newRow("held long with a long-press action")
            << false << true << QStringList{"p", "+900", "r", "+400"} << QStringList{"longPress"};
        QTest::newRow("released just before a long press")
            << false << true << QStringList{"p", "+499", "r"} << QStringList{"tap"};
        QTest::newRow("double tap: tap after the wait")
            << true << false << QStringList{"p", "r", "+299"} << none;
        // Together with the row above this fixes the edge of the wait: nothing has been sent after
        // 299 ms, and the tap comes at exactly 300 ms.
        QTest::newRow("double tap: the wait ends")
            << true << false << QStringList{"p", "r", "+300"} << QStringList{"tap"};
        // What counts is when the second press begins: 250 ms is within the wait, so it makes a
        // double tap even though the release comes 400 ms later. The wait must not run out while
        // the second press is held, or a stray tap would be emitted too.
        QTest::newRow("double tap: second press in time, released late")
            << true << false << QStringList{"p", "r", "+250", "p", "+400", "r"}
            << QStringList{"doubleTap"};
        // The first tap was complete, so losing the second press must not swallow it: exactly one
        // tap comes out and no double tap. The next row asks the same when the second press is
        // released beside the control.
        QTest::newRow("double tap: second press taken away")
            << true << false << QStringList{"p", "r", "+100", "p", "c", "+400"}
            << QStringList{"tap"};
        QTest::newRow("double tap: second released beside")
            << true << false << QStringList{"p", "r", "+100", "p", "o", "+400"}
            << QStringList{"tap"};
    }
    void tapTiming() {
        QFETCH(bool, doubleTap);
        QFETCH(bool, longPress);
        QFETCH(QStringList, events);
        QFETCH(QStringList, emitted);
        auto clock = std::make_shared<ManualClock>();
        TapGesture g;
        g.setClock(clock);
        g.setDoubleTapEnabled(doubleTap);
        g.setLongPressEnabled(longPress);
        // All three signals write to one list, so the comparison also catches a wrong order or an
        // extra signal of another kind.
        QStringList seen;
        connect(&g, &TapGesture::tap, this, [&] { seen << "tap"; });
        connect(&g, &TapGesture::doubleTap, this, [&] { seen << "doubleTap"; });
        connect(&g, &TapGesture::longPress, this, [&] { seen << "longPress"; });
        for (const QString &e : events) {
            // Both `r` and `o` end a press and differ only in the flag that says whether the
            // release was over the control. Anything that is not a letter event is a time step,
            // whose leading plus sign is cut off before the number is read.
            if (e == "p")
                g.press();
            else if (e == "r")
                g.release(true);
            else if (e == "o")
                g.release(false);
            else if (e == "c")
                g.cancel();
            else
                clock->advance(Milliseconds(e.mid(1).toInt()));
        }
        QCOMPARE(seen, emitted);
    }

    // A tap waiting for a double tap runs at once when the double-tap action goes away, and is
    // dropped when the control is disabled.
    void tapWaitingWhenTheControlChanges() {
        auto clock = std::make_shared<ManualClock>();
        TapGesture g;
        g.setClock(clock);
        g.setDoubleTapEnabled(true);
        QSignalSpy taps(&g, &TapGesture::tap);
        g.press();
        g.release();
        QVERIFY(g.waiting());
        g.setDoubleTapEnabled(false);
        // The clock has not moved since the release, so this tap can only come from switching the
        // double tap off, not from the wait ending.
        QCOMPARE(taps.count(), 1);
        QVERIFY(!g.waiting());

        g.setDoubleTapEnabled(true);
        g.press();
        g.release();
        g.setEnabled(false);
        // 1000 ms is well past the 300 ms wait. A count still at 1 shows that the waiting tap was
        // dropped, not merely put off.
        clock->advance(Milliseconds(1000));
        QCOMPARE(taps.count(), 1);
        g.press();
        g.release();
        QCOMPARE(taps.count(), 1);
    }

    // `given` and `givenDisabled`: the caller's colours (invalid: none); `own`: the theme has
    // its filled-button colours (0xFF112233 and 0xFF445566) and hides shadows.
    void buttonLooks_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("own");
        QTest::addColumn<QColor>("given");
        QTest::addColumn<QColor>("givenDisabled");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<QColor>("foreground");
        QTest::addColumn<qreal>("elevation");
        QTest::addColumn<qreal>("borderWidth");
        const int filled = int(ButtonKind::Filled), outlined = int(ButtonKind::Outlined),
                  text = int(ButtonKind::Text);
        const QColor primary = QColor::fromRgba(0xFF3E66B9), none, white(Qt::white),
                     clear(Qt::transparent), red(Qt::red), blue(Qt::blue);
        QColor faintPrimary = primary;
        // The alpha has to be set as the same fraction on both sides: QColor keeps 16 bits per
        // channel and compares them exactly, so a colour built from an 8-bit alpha of 97 would not
        // equal this one.
        faintPrimary.setAlphaF(0.38);
        QTest::newRow("filled: the primary colour")
            << filled << true << false << none << none << primary << white << 6.0 << 0.0;
        QTest::newRow("filled: the theme's") << filled << true << true << none << none
                                             << QColor(0x11, 0x22, 0x33) << white << 0.0 << 0.0;
        // The order of choice for an enabled filled button is the caller's colour, then the
        // theme's, then the primary colour. The elevation is 0 here because this theme hides
        // shadows, not because of the caller's colour.
        QTest::newRow("filled: the caller's over the theme's")
            << filled << true << true << red << blue << red << white << 0.0 << 0.0;
        // The caller's red is meant for the enabled state and does not stand in for a missing
        // disabled colour. The elevation drops to 0 although this theme shows shadows, so being
        // disabled is enough to flatten the button.
        QTest::newRow("filled, disabled: a faint grey")
            << filled << false << false << red << none << QColor::fromRgba(0x1F000000) << white
            << 0.0 << 0.0;
        QTest::newRow("filled, disabled: the theme's")
            << filled << false << true << red << none << QColor(0x44, 0x55, 0x66) << white << 0.0
            << 0.0;
        QTest::newRow("filled, disabled: the caller's")
            << filled << false << true << red << blue << blue << white << 0.0 << 0.0;
        QTest::newRow("outlined") << outlined << true << false << none << none << clear << primary
                                  << 0.0 << 1.0;
        QTest::newRow("outlined, disabled")
            << outlined << false << false << none << none << clear << faintPrimary << 0.0 << 1.0;
        // The theme's own colours are on in this row, yet the text button keeps the primary
        // colour: those keys reach filled buttons only.
        QTest::newRow("text") << text << true << true << none << none << clear << primary << 0.0
                              << 0.0;
        // For a text button the caller's colour goes to the foreground; the background stays
        // transparent.
        QTest::newRow("text in the caller's colour")
            << text << true << false << red << none << clear << red << 0.0 << 0.0;
    }
    void buttonLooks() {
        QFETCH(int, kind);
        QFETCH(bool, enabled);
        QFETCH(bool, own);
        QFETCH(QColor, given);
        QFETCH(QColor, givenDisabled);
        QFETCH(QColor, background);
        QFETCH(QColor, foreground);
        QFETCH(qreal, elevation);
        QFETCH(qreal, borderWidth);
        ColorTheme colors;
        if (own)
            colors = colorThemeFromMap(json::parse(kOwnButtonColours));
        const AppTheme theme = buildAppTheme(ModuleKeys{}, colors, TextTheme{});
        // Test columns hold plain colours, so an invalid one stands for "not given" and is turned
        // into an empty optional here. Passed on as it is, it would count as a colour the caller
        // chose.
        const auto opt = [](const QColor &c) {
            return c.isValid() ? std::optional<QColor>(c) : std::nullopt;
        };
        const ButtonLook look =
            buttonLook(ButtonKind(kind), theme, enabled, opt(given), opt(givenDisabled));
        QCOMPARE(look.background, background);
        QCOMPARE(look.foreground, foreground);
        QCOMPARE(look.elevation, elevation);
        QCOMPARE(look.borderWidth, borderWidth);
        // Without a border its colour has no visible effect, so it is left unchecked for those
        // rows.
        if (borderWidth > 0)
            QCOMPARE(look.border, QColor::fromRgba(theme.outlinedButtonBorder));
    }

    void cardShadows_data() {
        QTest::addColumn<bool>("hide");
        QTest::addColumn<QVariant>("given");
        QTest::addColumn<QColor>("color");
        QTest::addColumn<QPointF>("offset");
        QTest::addColumn<qreal>("blur");
        QTest::addColumn<bool>("visible");
        // There is no offsetX in this map; the expected offset (0, 4) shows that a missing one
        // becomes 0 and is not taken from the default card shadow's 2.
        const QVariantMap own{{"color", "#80FF0000"}, {"offsetY", 4}, {"blur", 8}};
        QTest::newRow("the card shadow")
            << false << QVariant() << QColor::fromRgba(0x29000000) << QPointF(2, 3) << 6.0 << true;
        QTest::newRow("hidden") << true << QVariant() << QColor(Qt::black) << QPointF() << 0.0
                                << false;
        QTest::newRow("null is none") << true << QVariant::fromValue(nullptr) << QColor(Qt::black)
                                      << QPointF() << 0.0 << false;
        // The theme's wish to hide shadows covers only the default one: a shadow the caller spells
        // out is still drawn.
        QTest::newRow("the caller's, also when hidden")
            << true << QVariant(own) << QColor::fromRgba(0x80FF0000) << QPointF(0, 4) << 8.0
            << true;
    }
    void cardShadows() {
        QFETCH(bool, hide);
        QFETCH(QVariant, given);
        QFETCH(QColor, color);
        QFETCH(QPointF, offset);
        QFETCH(qreal, blur);
        QFETCH(bool, visible);
        ColorTheme colors;
        colors.hideDropShadow = hide;
        const CardShadow s = cardShadow(colors, given);
        QCOMPARE(s.color, color);
        QCOMPARE(QPointF(s.offsetX, s.offsetY), offset);
        QCOMPARE(s.blur, blur);
        QCOMPARE(s.visible, visible);
    }

    void colourFallbacks() {
        QCOMPARE(scaffoldPanel(ScaffoldKind::Nuvra, std::nullopt), QColor(Qt::white));
        // Only the alpha is compared, since the colour channels of a fully transparent panel make
        // no visible difference.
        QCOMPARE(scaffoldPanel(ScaffoldKind::Stack, std::nullopt).alpha(), 0);
        QCOMPARE(scaffoldPanel(ScaffoldKind::Stack, QColor(Qt::red)), QColor(Qt::red));
        QCOMPARE(givenColor(QVariant()), std::nullopt);
        QCOMPARE(givenColor(QVariant::fromValue(nullptr)), std::nullopt);
        QCOMPARE(givenColor(QVariant("not a colour")), std::nullopt);
        QCOMPARE(givenColor(QVariant("#FF00FF00")), QColor(Qt::green));
        QCOMPARE(givenColor(QVariant(QColor(Qt::blue))), QColor(Qt::blue));
        const ElevationShadowSpec e = elevationShadow(6);
        QCOMPARE(e, (ElevationShadowSpec{QColor::fromRgba(0x40000000), 0, 3, 6}));
    }

    void iconIds_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("resource");
        QTest::addColumn<QColor>("color");
        QTest::newRow("plain") << "assets/icon_close.svg" << true << ":/assets/icon_close.svg"
                               << QColor();
        // Eight digits are read with the alpha first, so 80FF0000 is red at alpha 128. The `#` may
        // be left out, given as it is, or encoded as %23, which an address needs because a bare
        // `#` starts its fragment.
        QTest::newRow("argb") << "assets/icon_close.svg?color=80FF0000" << true
                              << ":/assets/icon_close.svg" << QColor(255, 0, 0, 128);
        QTest::newRow("hash") << "assets/x.svg?color=#00FF00" << true << ":/assets/x.svg"
                              << QColor(0, 255, 0);
        QTest::newRow("encoded hash")
            << "assets/x.svg?color=%230000FF" << true << ":/assets/x.svg" << QColor(0, 0, 255);
        QTest::newRow("qrc prefix") << "qrc:/assets/x.svg" << true << ":/assets/x.svg" << QColor();
        // A colour that cannot be read makes the whole id invalid; it does not fall back to the
        // untinted icon.
        QTest::newRow("bad colour") << "assets/x.svg?color=nope" << false << "" << QColor();
        QTest::newRow("climbs out") << "assets/../../etc/x.svg" << false << "" << QColor();
        QTest::newRow("empty") << "" << false << "" << QColor();
    }
    void iconIds() {
        QFETCH(QString, id);
        QFETCH(bool, valid);
        QFETCH(QString, resource);
        QFETCH(QColor, color);
        const auto r = TintedSvgProvider::parseId(id);
        QCOMPARE(r.has_value(), valid);
        // For a rejected id there is nothing more to compare, and reading the empty optional below
        // would be undefined behaviour.
        if (!r)
            return;
        QCOMPARE(r->resource, resource);
        QCOMPARE(r->color.value_or(QColor()), color);
    }

    // Source-in: every pixel with ink takes the colour, transparent pixels stay so.
    void iconTint() {
        const QImage own = TintedSvgProvider::render({":/assets/icon_close.svg", {}}, {48, 48});
        const QImage tinted =
            TintedSvgProvider::render({":/assets/icon_close.svg", QColor(255, 0, 0)}, {48, 48});
        QCOMPARE(own.size(), QSize(48, 48));
        QCOMPARE(tinted.size(), QSize(48, 48));
        int inked = 0;
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 48; ++x) {
                const QRgb o = own.pixel(x, y), t = tinted.pixel(x, y);
                QCOMPARE(qAlpha(t), qAlpha(o));
                // Colour is compared at full opacity only. On the smooth edges a partly
                // transparent pixel can lose precision when its colour is multiplied by alpha and
                // divided again, so an exact match cannot be expected there.
                if (qAlpha(o) == 255) {
                    ++inked;
                    QCOMPARE(QColor::fromRgba(t), QColor(255, 0, 0));
                    QCOMPARE(QColor::fromRgba(o), QColor(0x17, 0x29, 0x57)); // its own navy
                }
            }
        // Guards the loop above: two fully transparent pictures would agree at every pixel without
        // any ink having been checked.
        QVERIFY(inked > 20);
        QVERIFY(TintedSvgProvider::render({":/assets/missing.svg", {}}, {8, 8}).isNull());
    }

    // The nine-patch drawn at any size looks like the shadow rendered at that size.
    void shadowNinePatch_data() {
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<double>("radius");
        QTest::addColumn<double>("blur");
        QTest::newRow("card") << QSizeF(342, 230) << 20.0 << 6.0;
        QTest::newRow("open tile") << QSizeF(358, 140) << 20.0 << 12.0;
        QTest::newRow("circle") << QSizeF(35, 35) << 17.5 << 6.0;
        // The radius of 50 is more than half the height of 24, so the corners can only be 12
        // round. The nine-patch side is given the 50 as it stands and has to arrive at the same
        // shape.
        QTest::newRow("track") << QSizeF(300, 24) << 50.0 << 6.0;
        QTest::newRow("no blur") << QSizeF(120, 60) << 10.0 << 0.0;
    }
    void shadowNinePatch() {
        QFETCH(QSizeF, size);
        QFETCH(double, radius);
        QFETCH(double, blur);
        const QColor color = QColor::fromRgba(0x29000000);
        const ShadowKey key = shadowKey(size.width(), size.height(), radius, blur, color);
        const ShadowImage patchwork = renderShadow(key);
        // The reference skips shadowKey and asks for the full size, so nothing is stretched. Its
        // radius is limited by the height alone, which is enough while no row is taller than it is
        // wide.
        const ShadowImage exact =
            renderShadow({int(size.width()), int(size.height()),
                          std::min(radius, size.height() / 2), blur, color.rgba()});
        const int e = exact.extent;
        QCOMPARE(patchwork.extent, e);

        const QPointF offset(2, 3);
        // The canvas takes the reference's size so that both can be compared pixel by pixel. A new
        // QImage holds undefined pixels, so it has to be cleared before anything is drawn over it.
        QImage drawn(exact.image.size(), QImage::Format_ARGB32_Premultiplied);
        drawn.fill(Qt::transparent);
        {
            // The painter lives in its own block so that it has finished with the image before the
            // pixels are read.
            QPainter p(&drawn);
            // The patches are placed with the shadow's offset included, while the reference has
            // none. Moving by the extent less the offset, here (e - 2, e - 3), cancels it and
            // lines the two up.
            p.translate(e - offset.x(), e - offset.y());
            for (const ShadowPatch &patch : shadowPatches(patchwork, size, offset))
                p.drawImage(patch.target, patchwork.image, patch.source);
        }
        // A difference of up to 2 in 255 is allowed for rounding when patches are scaled and
        // blended. The message gives the actual difference when a row fails.
        QVERIFY2(maxDifference(drawn, exact.image) <= 2,
                 qPrintable(QString::number(maxDifference(drawn, exact.image))));
    }

    void shadowCacheSharesAndForgets() {
        ShadowCache cache(2);
        // With equal radius, blur and colour, both boxes are large enough to share one small
        // picture that is stretched to fit, so the key does not depend on 300 by 200 or 400 by
        // 300.
        const auto a = shadowKey(300, 200, 20, 6, Qt::black);
        const auto b = shadowKey(400, 300, 20, 6, Qt::black); // same nine-patch as a
        QCOMPARE(a, b);
        cache.get(a);
        cache.get(b);
        QCOMPARE(cache.size(), std::size_t(1));
        cache.get(shadowKey(30, 30, 15, 6, Qt::black));
        // The radii 20, 15 and 10 make three different keys for a cache made for two, so one entry
        // has to go. Only the number kept is checked, not which one was dropped.
        cache.get(shadowKey(20, 20, 10, 6, Qt::black));
        QCOMPARE(cache.size(), std::size_t(2));
    }
};

// Supplies main(), which creates the application object and runs the slots. The .moc file is
// included after it because a class with Q_OBJECT defined in a .cpp needs its generated code in
// the same translation unit.
QTEST_MAIN(TestKitRules)
#include "tst_kit_rules.moc"
