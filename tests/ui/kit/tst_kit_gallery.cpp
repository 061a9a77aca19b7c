// Every kit component rendered on phone-sized pages, with and without shadows; screenshots go
// to $NUVRA_TEST_OUTPUT/kit_*.png. The checks are on what the pictures cannot show exactly:
// sizes, the shadow switch, panel colours, and that taps reach the kit's behaviour.

#include "kit_screen.h"
#include "theme/color_theme.h"
#include "ui/expanded_tile.h"
#include "ui/nuvra_dialog.h"

#include <QQmlContext>
#include <QQmlProperty>
#include <QSignalSpy>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

// Shows the kit's QML pages in a phone-sized window, saves pictures of them and checks sizes,
// colours and the effect of taps. A test makes a KitHarness, passes it a theme payload if it needs
// one, sets the route and then opens a KitScreen on the harness's engine. The harness comes first
// so that it outlives the window. Items are found by object name, and where a name occurs more
// than once the search starts from a route or a parent item. Effects that come through the event
// loop are waited for, the others are compared at once.
Q_IMPORT_QML_PLUGIN(Nuvra_UiPlugin)

using namespace nuvra;
using namespace nuvra::testing;

namespace {

// Carries a task's answer to a test that is not a coroutine. `task` is taken by value so that it
// lives in the coroutine while it waits; `out` is written when the task ends and must still exist
// then.
QCoro::Task<> collect(QCoro::Task<QVariant> task, std::optional<QVariant> *out) {
    *out = co_await std::move(task);
}

// A getResult() payload that switches the drop shadows off.
const char *const kFlat = R"({"theme": {"colors": {"hide_drop_shadow": true}}})";

} // namespace

class TestKitGallery : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Keeps the run out of the user's own data directories.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    // A QML warning (a binding that fails, a component that cannot be built) fails the test.
    void init() { QTest::failOnWarning(QRegularExpression("^(file|qrc):")); }

    // `arguments` go to the page, `flat` sends kFlat first and `shot` names the picture. Shot
    // names must differ, or a later row would overwrite an earlier picture.
    void gallery_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QVariantMap>("arguments");
        QTest::addColumn<bool>("flat");
        QTest::addColumn<QString>("shot");
        const QVariantMap none;
        QTest::newRow("chrome") << "ChromePage.qml" << none << false << "chrome";
        QTest::newRow("chrome flat") << "ChromePage.qml" << none << true << "chrome_flat";
        QTest::newRow("stack") << "StackPage.qml" << none << false << "stack";
        QTest::newRow("loading") << "LoadingPage.qml" << none << false << "loading_texts";
        QTest::newRow("loading plain")
            << "LoadingPage.qml" << QVariantMap{{"showTexts", false}} << false << "loading_plain";
        QTest::newRow("states") << "StatesPage.qml" << none << false << "states";
        QTest::newRow("error") << "ErrorPage.qml" << none << false << "error";
        QTest::newRow("expandable") << "ExpandablePage.qml" << none << false << "expandable";
        QTest::newRow("expandable flat")
            << "ExpandablePage.qml" << none << true << "expandable_flat";
        QTest::newRow("inputs") << "InputsPage.qml" << none << false << "inputs";
        QTest::newRow("inputs flat") << "InputsPage.qml" << none << true << "inputs_flat";
    }
    void gallery() {
        QFETCH(QString, file);
        QFETCH(QVariantMap, arguments);
        QFETCH(bool, flat);
        QFETCH(QString, shot);

        KitHarness h;
        // The theme arrives before the page is built, so the page starts out flat.
        if (flat)
            h.getResult(kFlat);
        h.navigator.reset(kitPage("page", file, arguments));
        KitScreen screen(h);
        QVERIFY(screen.route("page"));
        const QImage image = screen.shot(shot);
        // Besides the layout this pins a device pixel ratio of 1: at 2 the grabbed picture would
        // be 780x1688.
        QCOMPARE(image.size(), QSize(390, 844));

        int visibleShadows = 0;
        // isVisible() also takes hidden parents into account, so a shadow inside a hidden item
        // does not count.
        for (QQuickItem *s : screen.all("shadow"))
            visibleShadows += s->isVisible() ? 1 : 0;
        // With the switch on, shadow items may exist but none may show. With it off at least one
        // must show, except on the loading and states pages, which are exempt.
        if (flat)
            QCOMPARE(visibleShadows, 0);
        else if (file != "LoadingPage.qml" && file != "StatesPage.qml")
            QVERIFY(visibleShadows > 0);
    }

    // A shadow keeps its place when it changes after the first frame (software scene graph).
    void shadowsFollowChanges() {
        KitHarness h;
        h.navigator.reset(kitPage("page", "ShadowChanges.qml"));
        KitScreen screen(h);
        const QImage image = screen.shot("shadow_changes");
        // For scale, white gives 255 and a black of alpha 0x40 over white about 191, so a limit of
        // 200 tells them apart.
        const auto dark = [&](int x, int y) { return qGray(image.pixel(x, y)) < 200; };
        QVERIFY(dark(200, 175));  // inside the changed shadow
        QVERIFY(!dark(200, 240)); // below its new height
        QVERIFY(!dark(20, 20));   // nothing drawn at the window's origin
        QVERIFY(dark(175, 553));  // the late one
    }

    void dialogOverAPage() {
        KitHarness h;
        h.navigator.reset(kitPage("page", "ChromePage.qml"));
        KitScreen screen(h);

        // Empty means that the dialog is still open, which a plain bool could not tell from the
        // answer false.
        std::optional<QVariant> result;
        auto watch = collect(NuvraDialog::show(h.navigator, kitQml("DialogBody.qml")), &result);
        QTRY_VERIFY(screen.find("alertDialogView"));
        screen.shot("dialog");
        // Without their own colours: the title in the body colour, the buttons in the theme's.
        const QColor body = QColor::fromRgba(ColorTheme{}.nuvraBlack.value);
        QCOMPARE(screen.find("alertTitle")->property("color").value<QColor>(), body);
        QCOMPARE(screen.find("alertMessage")->property("color").value<QColor>(), body);
        // Each lookup starts at the button itself, because the name of the background is shared
        // between buttons.
        QCOMPARE(screen.find("buttonBackground", screen.find("stayButton"))
                     ->property("color")
                     .value<QColor>(),
                 QColor::fromRgba(0xFF3E66B9));

        screen.tap(screen.root(), {5, 5}); // beside the box: stays open
        // The page and the dialog's route make two, so the dialog is still there.
        QCOMPARE(h.navigator.depth(), 2);
        screen.tap(screen.find("dialogCloseButton"));
        QTRY_VERIFY(result.has_value());
        // Closing by the button gives a real false, not an empty value.
        QCOMPARE(*result, QVariant(false));

        // Without this the wait further down would end at once on the first dialog's answer.
        result.reset();
        auto again = collect(NuvraDialog::show(h.navigator, kitQml("DialogBody.qml")), &result);
        // The dialog's route has an empty name. route() takes the last match, so the new dialog is
        // found even if the slot of the first one were still in the tree.
        QTRY_VERIFY(screen.find("leaveButton", screen.route("")));
        // Lets the opening animation end, so the tap lands where the button comes to rest.
        screen.settle();
        screen.tap(screen.find("leaveButton", screen.route("")));
        QTRY_VERIFY(result.has_value());
        QCOMPARE(*result, QVariant(true));
        // The answer also took the dialog's route off the stack.
        QCOMPARE(h.navigator.routeNames(), QStringList{"page"});
    }

    void roundedButtonDefaults() {
        KitHarness h;
        h.navigator.reset(kitPage("page", "ChromePage.qml"));
        KitScreen screen(h);
        QQuickItem *button = screen.find("galleryRoundButton");
        QVERIFY(button);
        QCOMPARE(button->width(), 35.0);
        QCOMPARE(screen.find("circle", button)->width(), 35.0);
        QQuickItem *icon = screen.find("icon", button);
        // The icon sits in the middle of the circle: 8 + 19 + 8 = 35.
        QCOMPARE(icon->position(), QPointF(8, 8));
        QCOMPARE(icon->width(), 19.0);

        // Accessible.name is an attached property, so QObject::property() would not find it.
        // QQmlProperty resolves it through the item's QML context.
        const auto name = [](QQuickItem *item) {
            return QQmlProperty(item, "Accessible.name", qmlContext(item)).read().toString();
        };
        QCOMPARE(name(button), QString("info"));
        QCOMPARE(name(screen.find("galleryBack")), QString("Back"));
        QCOMPARE(name(screen.find("closeButton")), QString("Close"));
    }

    // The buttons' and texts' colours as drawn, with and without the theme's own colours.
    void buttonAndTextColours_data() {
        QTest::addColumn<QString>("payload");
        QTest::addColumn<QColor>("filled");
        QTest::addColumn<QColor>("disabled");
        QTest::addColumn<QColor>("primary");
        QTest::addColumn<QColor>("body");
        QTest::addColumn<qreal>("blur"); // of the filled button's shadow
        const QColor defaultPrimary = QColor::fromRgba(0xFF3E66B9);
        const QColor defaultBlack = QColor::fromRgba(ColorTheme{}.nuvraBlack.value);
        QTest::newRow("defaults") << "" << defaultPrimary << QColor::fromRgba(0x1F000000)
                                  << defaultPrimary << defaultBlack << 6.0;
        // Colours are written with alpha first, so "#FF112233" is an opaque QColor(0x11, 0x22,
        // 0x33). The primary colour sits at the top level of the payload, the others under
        // theme.colors.
        QTest::newRow("the theme's colours")
            << R"({"primaryColor": "#FF00AA00", "theme": {"colors": {
                   "cta_button_activated": "#FF112233", "cta_button_deactivated": "#FF445566",
                   "nuvra_black": "#FF0A0B0C", "hide_drop_shadow": true}}})"
            << QColor(0x11, 0x22, 0x33) << QColor(0x44, 0x55, 0x66) << QColor(0, 0xAA, 0)
            << QColor(0x0A, 0x0B, 0x0C) << 0.0;
    }
    void buttonAndTextColours() {
        QFETCH(QString, payload);
        QFETCH(QColor, filled);
        QFETCH(QColor, disabled);
        QFETCH(QColor, primary);
        QFETCH(QColor, body);
        QFETCH(qreal, blur);
        KitHarness h;
        if (!payload.isEmpty())
            h.getResult(payload);
        h.navigator.reset(kitPage("page", "ChromePage.qml"));
        KitScreen screen(h);
        screen.settle();
        // A missing item gives an invalid colour, so the comparison fails with a message instead
        // of crashing.
        const auto colourOf = [](QQuickItem *item, const char *property = "color") {
            return item ? item->property(property).value<QColor>() : QColor();
        };
        // The label is reached through the button's contentItem property, so it needs no object
        // name.
        const auto label = [](QQuickItem *button) {
            return button->property("contentItem").value<QQuickItem *>();
        };
        QQuickItem *button = screen.find("galleryFilled");
        QCOMPARE(colourOf(screen.find("buttonBackground", button)), filled);
        QCOMPARE(colourOf(label(button)), QColor(Qt::white));
        QQuickItem *shadow = screen.find("shadow", button);
        // The shadow item exists in both rows; the theme changes its visibility.
        QCOMPARE(shadow->isVisible(), blur > 0);
        if (blur > 0) {
            QCOMPARE(colourOf(shadow), QColor::fromRgba(0x40000000));
            // The shadow falls by half its blur, 3 for the default 6.
            QCOMPARE(shadow->property("offsetY").toReal(), blur / 2);
            QCOMPARE(shadow->property("blur").toReal(), blur);
        }
        QQuickItem *off = screen.find("galleryFilledDisabled");
        QCOMPARE(colourOf(screen.find("buttonBackground", off)), disabled);
        QCOMPARE(colourOf(label(off)), QColor(Qt::white));
        // A disabled button has no shadow even where the theme allows shadows.
        QVERIFY(!screen.find("shadow", off)->isVisible());

        QQuickItem *outlined = screen.find("galleryOutlined");
        QVERIFY(outlined);
        QQuickItem *border = screen.find("buttonBorder", outlined);
        // `border` is a grouped property: an object of its own that holds the colour and the
        // width.
        QObject *line = border->property("border").value<QObject *>();
        QCOMPARE(line->property("color").value<QColor>(), primary);
        QCOMPARE(line->property("width").toReal(), 1.0);
        // The outline has no fill, so what lies behind the button shows through.
        QCOMPARE(colourOf(border).alpha(), 0);
        QCOMPARE(colourOf(label(outlined)), primary);
        QCOMPARE(outlined->width(), 300.0);
        QCOMPARE(outlined->height(), 50.0);

        QCOMPARE(colourOf(label(screen.find("galleryText"))), primary);
        QCOMPARE(colourOf(screen.find("galleryBodyText")), body);
    }

    void panelColours() {
        KitHarness h;
        h.navigator.reset(kitPage("page", "ChromePage.qml"));
        KitScreen screen(h);
        QCOMPARE(screen.find("panel")->property("color").value<QColor>(), QColor(Qt::white));

        h.navigator.replace(kitPage("stack", "StackPage.qml"));
        QTRY_VERIFY(screen.find("galleryStack"));
        // Starts from the stack because the replaced page has a "panel" too and may still be in
        // the tree.
        const QColor stack =
            screen.find("panel", screen.find("galleryStack"))->property("color").value<QColor>();
        // The alpha alone is compared, as a fully transparent colour may carry any red, green and
        // blue.
        QCOMPARE(stack.alpha(), 0);
    }

    // Back on a later screen goes one back; back on the first screen leaves the module, and so
    // does the error screen's "GO BACK".
    void backButtonsInTheWindow() {
        KitHarness h;
        h.navigator.reset(kitPage("first", "ChromePage.qml"));
        // Both routes show the same page, so the back button has to be looked up inside its own
        // route.
        h.navigator.push(kitPage("second", "ChromePage.qml"));
        KitScreen screen(h);
        screen.settle();
        screen.tap(screen.find("galleryBack", screen.route("second")));
        QCOMPARE(h.navigator.routeNames(), QStringList{"first"});
        // Gives a wrongly sent message time to arrive before the check that nothing was received.
        QTest::qWait(20);
        QVERIFY(h.received.isEmpty());

        screen.tap(screen.find("galleryBack", screen.route("first")));
        // Leaving is seen through the harness and takes a turn of the event loop, unlike the pop
        // above, which is checked at once.
        QTRY_VERIFY(h.exited());
    }

    // The module's close button leaves the module from any screen, not only the first.
    void closeSdkButtonLeavesTheModule() {
        KitHarness h;
        h.navigator.reset(kitPage("first", "ChromePage.qml"));
        h.navigator.push(kitPage("stack", "StackPage.qml"));
        KitScreen screen(h);
        screen.settle();
        screen.tap(screen.find("closeSdkButton", screen.route("stack")));
        QTRY_VERIFY(h.exited());
        // Both routes are still there: the button leaves the module without going back through the
        // stack.
        QCOMPARE(h.navigator.depth(), 2);
    }

    void errorScreenOnTheFirstScreenLeaves() {
        KitHarness h;
        h.navigator.reset(kitPage("first", "ErrorPage.qml"));
        KitScreen screen(h);
        screen.settle();
        screen.tap(screen.find("goBackButton"));
        QTRY_VERIFY(h.exited());
        // Leaving keeps the first route in place; the stack is not emptied.
        QCOMPARE(h.navigator.depth(), 1);
    }

    void tappingTiles() {
        KitHarness h;
        h.navigator.reset(kitPage("page", "ExpandablePage.qml"));
        KitScreen screen(h);
        screen.settle();
        QQuickItem *list = screen.find("galleryTiles");
        QVERIFY(list);
        // Gives null if the list has some other kind of model, which the check below turns into a
        // clear failure.
        auto *model =
            qobject_cast<ExpandedTileListModel *>(list->property("model").value<QObject *>());
        QVERIFY(model);
        // The page starts with the middle tile open, so the next tap has something to close.
        QCOMPARE(model->openIndices(), QList<int>{1});
        // all() returns tree order, which the taps below use as the order of the tiles.
        const auto headers = screen.all("tileHeaderArea", list);
        QCOMPARE(headers.size(), 3);

        screen.tap(headers[0]);
        // Opening tile 0 has closed tile 1: one tile is open at a time.
        QCOMPARE(model->openIndices(), QList<int>{0});
        QVERIFY(!model->controllerAt(1)->expanded());
        screen.tap(headers[2]); // disabled
        QCOMPARE(model->openIndices(), QList<int>{0});
        QVERIFY(!model->controllerAt(2)->expanded());
        screen.shot("expandable_after_taps");
    }

    void tappingPanels() {
        KitHarness h;
        h.navigator.reset(kitPage("page", "ExpandablePage.qml"));
        KitScreen screen(h);
        screen.settle();
        QObject *list = screen.find("galleryPanels");
        // The spy takes the signal by its text, as a signal looked up on a plain QObject has no
        // member pointer here.
        QSignalSpy spy(list, SIGNAL(expansionCallback(int, bool)));
        screen.tap(screen.find("panelHeader", screen.find("panel0")));
        // One tap gives two reports: panel 1, open so far, closes first, then panel 0 opens.
        QCOMPARE(spy.count(), 2);
        QCOMPARE(spy.at(0), (QVariantList{1, false}));
        QCOMPARE(spy.at(1), (QVariantList{0, true}));
        QCOMPARE(list->property("openIndex").toInt(), 0);

        // The third panel's header does not react; its icon does.
        spy.clear();
        QQuickItem *third = screen.find("panel2");
        // Taps at a fixed point near the left end, as the header itself is what must not react.
        screen.tap(screen.find("panelHeader", third), {30, 24});
        QCOMPARE(spy.count(), 0);
        screen.tap(screen.find("expandIcon", third));
        // Again one report for the panel that closes and one for the panel that opens.
        QCOMPARE(spy.count(), 2);
        QCOMPARE(list->property("openIndex").toInt(), 2);
    }

    // The tile reports the inverted value and shows only what its caller passes.
    void checkTileReportsAndWaits() {
        KitHarness h;
        h.navigator.reset(kitPage("page", "InputsPage.qml"));
        KitScreen screen(h);
        screen.settle();
        QQuickItem *tile = screen.find("galleryCheckOn");
        QSignalSpy spy(tile, SIGNAL(changed(bool)));
        screen.tap(screen.find("checkBox", tile));
        QCOMPARE(spy.count(), 1);
        // The tile shows true, so a tap reports false, the value it asks for.
        QCOMPARE(spy.at(0).at(0).toBool(), false);
        // Nobody passed the new value back, so the tile still shows the old one, and its mark
        // keeps a visible colour.
        QCOMPARE(tile->property("value").toBool(), true);
        QVERIFY(screen.find("checkMark", tile)->property("color").value<QColor>() !=
                Qt::transparent);
    }

    // The slider reports drags and moves only when the caller passes a new value.
    void sliderReportsAndWaits() {
        KitHarness h;
        h.navigator.reset(kitPage("page", "InputsPage.qml"));
        KitScreen screen(h);
        screen.settle();
        QQuickItem *slider = screen.find("gallerySlider");
        QQuickItem *handle = screen.find("handle", slider);
        // Kept to prove later that the drag alone did not move the handle.
        const qreal before = handle->x();
        QSignalSpy spy(slider, SIGNAL(dragging(int, double, double)));

        // The handle (36 across) travels over width - 36; it shows 3.5 of 1 to 5 and is dragged
        // back by a quarter of the travel.
        const qreal travel = slider->width() - 36;
        const qreal y = slider->height() / 2;
        // 3.5 lies at (3.5 - 1) / (5 - 1) = 0.625 of the travel; the 18 leads from the handle's
        // left edge to its centre.
        const QPointF from(18 + travel * 0.625, y);
        QTest::mousePress(&screen.view(), Qt::LeftButton, {}, slider->mapToScene(from).toPoint());
        // Ten steps of 2.5% of the travel each, so the slider sees a real drag with reports on the
        // way and not a single jump.
        for (int i = 1; i <= 10; ++i)
            QTest::mouseMove(
                &screen.view(),
                slider->mapToScene(from - QPointF(travel * 0.25 * i / 10, 0)).toPoint());
        QTest::mouseRelease(&screen.view(), Qt::LeftButton, {},
                            slider->mapToScene(from - QPointF(travel * 0.25, 0)).toPoint());
        QVERIFY(spy.count() > 1);
        // The second argument is the value. It may be off by the rounding to whole pixels: with a
        // travel of 300, one pixel is 4 / 300, about 0.013.
        QCOMPARE(spy.last().at(0).toInt(), 0);
        // 3.5 - 0.25 * (5 - 1), within a pixel's worth
        QVERIFY(qAbs(spy.last().at(1).toDouble() - 2.5) < 0.03);
        QCOMPARE(handle->x(), before);

        // Plays the caller's part by passing a value: 2 lies at (2 - 1) / 4 = 0.25 of the travel,
        // and the handle is there at once, without an animation.
        slider->setProperty("values", QVariantList{2.0});
        QCOMPARE(handle->x(), travel * 0.25);
    }
};

QTEST_MAIN(TestKitGallery)
#include "tst_kit_gallery.moc"
