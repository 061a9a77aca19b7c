// Back and close buttons, error screen "GO BACK" and the dialog: the behaviour behind the
// kit's navigation controls; and the row lists that views show.

#include "kit_harness.h"
#include "ui/back_button_controller.h"
#include "ui/expanded_tile.h"
#include "ui/nuvra_dialog.h"
#include "ui/row_list_model.h"

#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

using namespace nuvra;
using nuvra::testing::KitHarness;

namespace {
// A minimal row type for RowListModel. The names in roles and the values in fields() must stand in
// the same order, since that position links a role to its value. Equality tells whether a row has
// changed.
struct NamedRow {
    QString name;
    int size = 0;
    static constexpr std::array roles{"name", "size"};
    auto fields() const { return std::tie(name, size); }
    bool operator==(const NamedRow &) const = default;
};

// The size is the length of the name, so replacing "b" by "bb" alters both roles of the row, from
// 1 to 2 for the size.
std::vector<NamedRow> namedRows(const QStringList &names) {
    std::vector<NamedRow> rows;
    for (const QString &name : names)
        rows.push_back({name, int(name.size())});
    return rows;
}

// Stores the result of a task when it completes. A QCoro task starts running at once, so the
// caller need not wait on it. The target is a plain pointer and must live until the task is done.
QCoro::Task<> collect(QCoro::Task<QVariant> task, std::optional<QVariant> *out) {
    *out = co_await std::move(task);
}
} // namespace

class TestKitControllers : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Sends the standard paths to test locations, so that a run does not touch the user's own
    // files.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // Whether the button goes back or leaves is decided when it is built, not when tapped.
    void backButtonDecidesWhenBuilt_data() {
        QTest::addColumn<int>("depthWhenBuilt");
        QTest::addColumn<int>("depthWhenTapped");
        QTest::addColumn<bool>("exits");
        QTest::addColumn<int>("depthAfter");
        QTest::newRow("first screen leaves the module") << 1 << 1 << true << 1;
        QTest::newRow("later screen goes one back") << 2 << 2 << false << 1;
        // The telling row: the button was built at depth 1, so it leaves the module although there
        // is a page to go back to by the time it is tapped. The depth stays 2 because leaving does
        // not pop.
        QTest::newRow("first screen, a page pushed after building") << 1 << 2 << true << 2;
        QTest::newRow("deeper screen") << 3 << 3 << false << 2;
    }
    void backButtonDecidesWhenBuilt() {
        QFETCH(int, depthWhenBuilt);
        QFETCH(int, depthWhenTapped);
        QFETCH(bool, exits);
        QFETCH(int, depthAfter);

        KitHarness h;
        h.navigator.reset(KitHarness::page("first"));
        for (int i = 1; i < depthWhenBuilt; ++i)
            h.navigator.push(KitHarness::page(QString("page%1").arg(i)));

        BackButtonController button;
        // Attaching fixes the decision, so the first pages must be pushed before this line and the
        // later ones after it.
        button.attach(*h.scope);
        QCOMPARE(button.couldGoBack(), depthWhenBuilt > 1);

        while (h.navigator.depth() < depthWhenTapped)
            h.navigator.push(KitHarness::page("later"));
        button.activate();

        QCOMPARE(h.navigator.depth(), depthAfter);
        if (exits) {
            // Leaving takes a round through the event loop, so the check is retried until the host
            // has its message and the view is closed.
            QTRY_VERIFY(h.exited());
        } else {
            QTest::qWait(20); // anything sent to the host would have arrived
            QVERIFY(h.received.isEmpty());
            QCOMPARE(h.closer->closeCount, 0);
        }
    }

    // The close button's onClose runs before the navigation or the exit.
    void closeRunsOnCloseFirst_data() {
        QTest::addColumn<int>("depth");
        QTest::newRow("then back") << 2;
        QTest::newRow("then exit") << 1;
    }
    void closeRunsOnCloseFirst() {
        QFETCH(int, depth);
        KitHarness h;
        h.navigator.reset(KitHarness::page("first"));
        if (depth > 1)
            h.navigator.push(KitHarness::page("second"));

        BackButtonController button;
        button.attach(*h.scope);
        // Starts at -1, a value that neither a depth nor a close count can take, so a closing
        // signal that never came would fail the checks below.
        int depthSeen = -1;
        int closesSeen = -1;
        // The handler runs inside activate(), so it sees the state before any navigation: at depth
        // 2 it must still record 2, with the pop to 1 coming afterwards.
        connect(&button, &BackButtonController::closing, this, [&] {
            depthSeen = h.navigator.depth();
            closesSeen = h.closer->closeCount;
        });
        button.activate();

        QCOMPARE(depthSeen, depth);
        QCOMPARE(closesSeen, 0);
        if (depth > 1)
            QCOMPARE(h.navigator.depth(), depth - 1);
        else
            QTRY_VERIFY(h.exited());
    }

    // An onClose that closes the button's own screen is the whole way back: nothing else closes.
    void onCloseThatRemovesTheButtonStopsThere() {
        KitHarness h;
        h.navigator.reset(KitHarness::page("first"));
        h.navigator.push(KitHarness::page("second"));
        h.navigator.push(KitHarness::page("third"));

        // Allocated on the heap because the handler deletes it, and held by a QPointer, which
        // turns null on deletion.
        QPointer<BackButtonController> button = new BackButtonController;
        button->attach(*h.scope);
        // The button is destroyed while its own signal is being emitted, so activate() must not
        // touch its members once the signal returns, unless it first checks that the button still
        // exists.
        connect(button, &BackButtonController::closing, this, [&] {
            h.navigator.pop();
            delete button.data();
        });
        button->activate();

        QVERIFY(button.isNull());
        // One page was popped by the handler. A second pop by the button would leave "first"
        // alone.
        QCOMPARE(h.navigator.routeNames(), (QStringList{"first", "second"}));
        QCOMPARE(h.closer->closeCount, 0);
    }

    void dialogRouteIsModal() {
        KitHarness h;
        h.navigator.reset(KitHarness::page("first"));
        // The route is pushed before show() returns, so it can be inspected at once. The task
        // itself stays open until the route is popped.
        auto task = NuvraDialog::show(h.navigator, QUrl("qrc:/child.qml"), {}, {{"n", 3}});
        QCOMPARE(h.navigator.depth(), 2);
        const Route &r = h.navigator.route(1);
        QCOMPARE(r.kind, RouteKind::Dialog);
        // Black with alpha 0x80, 128 of 255, so the page behind stays about half visible.
        QCOMPARE(r.barrierColor, 0x80000000u);
        QVERIFY(!r.barrierDismissible);
        QCOMPARE(r.component, NuvraDialog::componentUrl());

        NuvraDialogModel model;
        // The child and its arguments travel inside the arguments of the route, and the model
        // unpacks them from there, as the dialog view would.
        model.setRouteArguments(r.arguments);
        QCOMPARE(model.child(), QUrl("qrc:/child.qml"));
        QCOMPARE(model.childArguments().value("n").toInt(), 3);
        // Pop first: the task completes with the route, so waiting on it before the pop would
        // never end.
        h.navigator.pop();
        QCoro::waitFor(task);
    }

    // The close button closes with false, unless onClose is given: then only onClose runs.
    // A result given on pop is what the dialog completes with.
    void dialogResults_data() {
        QTest::addColumn<bool>("withOnClose");
        QTest::addColumn<bool>("tapClose");
        QTest::addColumn<QVariant>("popResult");
        QTest::addColumn<QVariant>("expected");
        QTest::newRow("close button") << false << true << QVariant() << QVariant(false);
        QTest::newRow("popped with a result")
            << false << false << QVariant("leave") << QVariant("leave");
        QTest::newRow("close button with onClose, then popped")
            << true << true << QVariant(true) << QVariant(true);
    }
    void dialogResults() {
        QFETCH(bool, withOnClose);
        QFETCH(bool, tapClose);
        QFETCH(QVariant, popResult);
        QFETCH(QVariant, expected);

        KitHarness h;
        h.navigator.reset(KitHarness::page("first"));
        int onCloseCalls = 0;
        std::function<void()> onClose;
        if (withOnClose)
            onClose = [&] { ++onCloseCalls; };

        // The outer optional tells "not completed yet" from "completed with a null value", which a
        // QVariant alone could not do.
        std::optional<QVariant> result;
        auto watch =
            collect(NuvraDialog::show(h.navigator, QUrl("qrc:/child.qml"), onClose), &result);

        NuvraDialogModel model;
        model.attach(*h.scope);
        model.setRouteArguments(h.navigator.route(1).arguments);
        if (tapClose)
            model.closeTapped();
        // With onClose given, the tap must call it once and do nothing else, so the dialog is
        // still on the stack and has no result.
        if (withOnClose) {
            QCOMPARE(onCloseCalls, 1);
            QCOMPARE(h.navigator.depth(), 2); // onClose decides; the dialog is still open
            QVERIFY(!result);
        }
        // In the plain close button row the tap has already popped the dialog, leaving depth 1. A
        // further pop would hit the first page, so it is done only while the dialog is open.
        if (h.navigator.depth() == 2)
            h.navigator.pop(popResult);

        // Checked without running the event loop: the result must be there as soon as the pop
        // returns.
        QVERIFY(result.has_value());
        QCOMPARE(*result, expected);
        QCOMPARE(h.navigator.routeNames(), QStringList{"first"});
    }

    // A dialog dropped with its stack completes with null and its close action goes with it.
    void dialogDiscardedWithTheStack() {
        KitHarness h;
        h.navigator.reset(KitHarness::page("first"));
        std::optional<QVariant> result;
        auto watch =
            collect(NuvraDialog::show(h.navigator, QUrl("qrc:/child.qml"), [] {}), &result);
        // The model outlives the route it was opened for, like a view that is still being torn
        // down after the stack was replaced.
        NuvraDialogModel model;
        model.attach(*h.scope);
        model.setRouteArguments(h.navigator.route(1).arguments);

        h.navigator.reset(KitHarness::page("fresh"));
        QVERIFY(result.has_value());
        // Completed, but with an invalid QVariant, unlike the false that the close button gives.
        QVERIFY(!result->isValid());
        model.closeTapped(); // the action is gone: closes nothing but never crashes
        QCOMPARE(h.navigator.routeNames(), QStringList{"fresh"});
    }

    // New rows replace the old in place: a view keeps the delegates of the rows that stay.
    void rowListUpdatesInPlace_data() {
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<QList<int>>("changedRows");
        QTest::addColumn<int>("inserted");
        QTest::addColumn<int>("removed");
        QTest::newRow("the same rows") << QStringList{"a", "b", "c"} << QList<int>{} << 0 << 0;
        QTest::newRow("one row changes") << QStringList{"a", "bb", "c"} << QList<int>{1} << 0 << 0;
        QTest::newRow("a row added") << QStringList{"a", "b", "c", "d"} << QList<int>{} << 1 << 0;
        QTest::newRow("rows dropped") << QStringList{"a"} << QList<int>{} << 0 << 2;
        QTest::newRow("emptied") << QStringList{} << QList<int>{} << 0 << 3;
        // Combines two kinds of change: "a" becomes "x" in place at row 0, "b" stays, and "c" is
        // removed from the end.
        QTest::newRow("shorter and changed") << QStringList{"x", "b"} << QList<int>{0} << 0 << 1;
    }
    void rowListUpdatesInPlace() {
        QFETCH(QStringList, after);
        QFETCH(QList<int>, changedRows);
        QFETCH(int, inserted);
        QFETCH(int, removed);
        RowListModel<NamedRow> model;
        model.setRows(namedRows({"a", "b", "c"}));
        // The spies are set up after the first setRows, so they record the second update alone.
        QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
        QSignalSpy inserts(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removals(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        QSignalSpy counts(&model, &RowListModelBase::countChanged);
        QSignalSpy rowsChanged(&model, &RowListModelBase::rowsChanged);

        model.setRows(namedRows(after));
        QList<int> changed;
        for (const auto &change : changes)
            changed << change.at(0).toModelIndex().row();
        QCOMPARE(changed, changedRows);
        // The signal carries parent, first and last row, both ends included, so the count is last
        // - first + 1. Dropping "b" and "c" removes rows 1 to 2, which gives 2.
        QCOMPARE(inserts.isEmpty() ? 0 : inserts[0][2].toInt() - inserts[0][1].toInt() + 1,
                 inserted);
        QCOMPARE(removals.isEmpty() ? 0 : removals[0][2].toInt() - removals[0][1].toInt() + 1,
                 removed);
        QCOMPARE(resets.count(), 0);
        // The count signal comes once when the length changes, however many rows that involves,
        // and not at all when rows merely change in place.
        QCOMPARE(counts.count(), inserted + removed > 0 ? 1 : 0);
        // Any difference gives a single rowsChanged, and an equal list gives none. For "x", "b"
        // the sum is 1 + 0 + 1, still one signal.
        QCOMPARE(rowsChanged.count(), changedRows.size() + inserted + removed > 0 ? 1 : 0);
        QCOMPARE(model.count(), after.size());
        // Role numbers are looked up by name, so the test does not depend on how the model numbers
        // them.
        const auto roles = model.roleNames();
        for (int i = 0; i < after.size(); ++i) {
            QCOMPARE(model.data(model.index(i), roles.key("name")).toString(), after[i]);
            QCOMPARE(model.data(model.index(i), roles.key("size")).toInt(), int(after[i].size()));
        }
        QVERIFY(!model.data(model.index(0), Qt::DisplayRole).isValid());
    }

    // A tile list over rows: a tile per row with the row's roles and its controller, which is
    // there when the view hears of the new row; the open tile stays open while its row does.
    void tileListFollowsRows() {
        // Declared before the tiles that point to it, so it is destroyed after them.
        RowListModel<NamedRow> rows;
        rows.setRows(namedRows({"a", "b", "c"}));
        ExpandedTileListModel tiles;
        tiles.setCount(7);
        tiles.setRows(&rows);
        QCOMPARE(tiles.count(), 3);
        tiles.setCount(7); // the rows count
        QCOMPARE(tiles.count(), 3);
        const auto roles = tiles.roleNames();
        QCOMPARE(tiles.data(tiles.index(2), roles.key("name")).toString(), QString("c"));
        QCOMPARE(tiles.data(tiles.index(2), ExpandedTileListModel::ControllerRole)
                     .value<ExpandedTileController *>(),
                 tiles.controllerAt(2));

        tiles.tap(1);
        // Kept to check identity later: the same controller must serve row 1 through the updates,
        // or the open state of the tile would be lost.
        ExpandedTileController *open = tiles.controllerAt(1);
        QList<bool> controllerOnInsert;
        // Looks up the controllers from within the signal, the moment when a view creates its
        // delegates. Rows 3 and 4 are added, so two true values are expected.
        connect(&tiles, &QAbstractItemModel::rowsInserted, this,
                [&](const QModelIndex &, int first, int last) {
                    for (int i = first; i <= last; ++i)
                        controllerOnInsert << (tiles.controllerAt(i) != nullptr);
                });
        QSignalSpy changes(&tiles, &QAbstractItemModel::dataChanged);
        QSignalSpy resets(&tiles, &QAbstractItemModel::modelReset);
        rows.setRows(namedRows({"a", "bb", "c", "d", "e"}));
        QCOMPARE(tiles.count(), 5);
        QCOMPARE(controllerOnInsert, (QList<bool>{true, true}));
        QCOMPARE(changes.count(), 1);
        QCOMPARE(changes[0][0].toModelIndex().row(), 1);
        QCOMPARE(tiles.data(tiles.index(1), roles.key("name")).toString(), QString("bb"));
        QCOMPARE(resets.count(), 0);
        QCOMPARE(tiles.controllerAt(1), open);
        QVERIFY(open->expanded());
        QCOMPARE(tiles.openIndices(), QList<int>{1});

        // Opening tile 4 closes tile 1, as one tile is open at a time here.
        tiles.tap(4);
        QCOMPARE(tiles.openIndices(), QList<int>{4});
        // The open tile 4 goes away with its row, and no other tile opens in its place. Row 1
        // changes back to "b" but keeps its controller.
        rows.setRows(namedRows({"a", "b"}));
        QCOMPARE(tiles.count(), 2);
        QCOMPARE(tiles.openIndices(), QList<int>{});
        QCOMPARE(tiles.controllerAt(1), open);
    }
};

// The harness loads fonts and a QML engine, so a GUI application is needed here.
QTEST_MAIN(TestKitControllers)
#include "tst_kit_controllers.moc"
