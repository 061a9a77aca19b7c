// The demo's inspector over a socket pair, against a small scene whose items show each visibility
// rule, with a manual clock so waits and slow replies are deterministic.

#include "demo/host/inspector.h"
#include "ui/navigator.h"

#include <QCoroTask>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace nuvra;
using namespace nuvra::demo;

namespace {

// The root is 200 by 200, and so is the window, so positions of its direct children are window
// positions. Counters on the root tell which area received a tap, while lateShown, coverShown,
// switchOn and moverX are changed from C++ in the middle of a test. Declaration order matters:
// siblings with equal z are stacked with the later one on top, which decides who gets the taps at
// "stacked" and "covered".
const char kScene[] = R"qml(
import QtQuick
import QtQuick.Controls.Basic

Item {
    id: root
    width: 200
    height: 200
    property int tileTaps: 0
    property int buttonTaps: 0
    property int edgeTaps: 0
    property int lowerTaps: 0
    property int upperTaps: 0
    property bool lateShown: false
    property bool coverShown: true
    property bool switchOn: false
    property real moverX: 60
    property int coveredTaps: 0
    property int switchTaps: 0
    property int moverTaps: 0

    Text { text: "shown" }
    Text { text: "Movement\nHealth"; y: 14 }
    Item { visible: false; Text { text: "hidden parent" } }
    Item { opacity: 0; Text { text: "transparent parent" } }
    Text { text: "outside"; x: 300 }
    Item {
        clip: true; width: 50; height: 20; y: 40
        Text { text: "clipped away"; y: 30 }
        Text { text: "clipped in" }
    }
    Item { objectName: "no size"; x: 10; y: 60 }
    Rectangle {
        objectName: "tile"
        y: 80; width: 60; height: 40
        Accessible.role: Accessible.Button
        Accessible.name: "Tile"
        MouseArea { anchors.fill: parent; onClicked: root.tileTaps++ }
    }
    Button { objectName: "button"; text: "Press"; x: 70; y: 80; onClicked: root.buttonTaps++ }
    // Mostly outside the window: its own centre is off screen.
    MouseArea { objectName: "edge"; x: 170; y: 130; width: 100; height: 20; onClicked: root.edgeTaps++ }
    MouseArea { objectName: "stacked"; y: 160; width: 40; height: 30; onClicked: root.lowerTaps++ }
    MouseArea { objectName: "stacked"; y: 160; width: 40; height: 30; onClicked: root.upperTaps++ }
    Text { text: "late"; x: 100; y: 170; visible: root.lateShown }
    MouseArea {
        objectName: "gestures"
        x: 110; width: 80; height: 30
        property int clicks: 0
        property int doubleClicks: 0
        property int holds: 0
        property int moves: 0
        property real releasedX: -1
        onClicked: clicks++
        onDoubleClicked: doubleClicks++
        onPressAndHold: holds++
        onPositionChanged: moves++
        onReleased: mouse => releasedX = mouse.x
    }
    MouseArea { objectName: "covered"; x: 110; y: 35; width: 40; height: 20; onClicked: root.coveredTaps++ }
    Rectangle {
        objectName: "cover"; visible: root.coverShown; x: 110; y: 35; width: 40; height: 20
        MouseArea { anchors.fill: parent }
    }
    MouseArea {
        objectName: "switched"; enabled: root.switchOn; x: 155; y: 35; width: 40; height: 20
        onClicked: root.switchTaps++
    }
    Slider { objectName: "slider"; x: 100; y: 57; width: 100; height: 20; from: 0; to: 100; value: 0 }
    MouseArea { objectName: "mover"; x: root.moverX; y: 130; width: 40; height: 20; onClicked: root.moverTaps++ }
    // Removed rows' delegates are kept for reuse, out of the scene, with their old texts.
    ListView {
        x: 45; y: 185; width: 50; height: 15
        reuseItems: true
        header: Text { text: "list header"; height: 0 }
        model: ListModel { id: rows; ListElement { name: "kept row" } ListElement { name: "removed row" } }
        delegate: Text { required property string name; text: name; height: 10 }
        Component.onCompleted: Qt.callLater(() => rows.remove(1))
    }
}
)qml";

// One inspector reads and writes fds[1] while the test plays its client on fds[0]. Each test
// function or data row builds its own fixture, so tap counters, routes and the clock start afresh.
struct Fixture {
    Fixture() {
        QVERIFY(dir.isValid());
        QFile file(dir.filePath("Scene.qml"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(kScene);
        // Closing flushes the text to disk before the view loads the same path.
        file.close();
        view.setSource(QUrl::fromLocalFile(file.fileName()));
        QVERIFY2(view.status() == QQuickView::Ready, qPrintable(view.errors().value(0).toString()));
        view.show();
        // Only a window that renders emits frameSwapped, which the moving item's test relies on.
        QVERIFY(QTest::qWaitForWindowExposed(&view));

        navigator.reset(Route{.name = "splash-page"});
        // A stream socket keeps no message limits, so answers may arrive in pieces or several at
        // once; collect() puts the lines together. The test's end is made non-blocking so that
        // reading an empty socket returns at once instead of stopping the event loop the inspector
        // runs on.
        QVERIFY(::socketpair(AF_UNIX, SOCK_STREAM, 0, fds) == 0);
        ::fcntl(fds[0], F_SETFL, O_NONBLOCK);
        // The target holds pointers to members of this fixture and a lambda capturing this, so the
        // fixture must stay where it is for as long as the inspector lives.
        InspectorTarget target{
            .window = &view,
            .navigator = &navigator,
            .clock = &clock,
            .getResult = [this](QString text) { return reply(std::move(text)); },
            .backendUrl = "http://127.0.0.1:1234",
            .backendApiKey = "key",
        };
        inspector = std::make_unique<Inspector>(std::move(target), fds[1], fds[1]);
    }
    ~Fixture() {
        // The inspector goes first, because this body runs before any member is destroyed: without
        // the reset it would still be working on fds[1] when that descriptor is closed.
        inspector.reset();
        ::close(fds[0]);
        ::close(fds[1]);
    }

    // The module's side of "getResult": answers 10 ms later with `nextReply`.
    QCoro::Task<MethodReply> reply(QString text) {
        // Noted before the sleep, so a test can see what was sent while the reply is still
        // pending.
        received << text;
        co_await clock.sleep(Milliseconds(10));
        // Looked at after the sleep, as is nextReply below: what counts is their setting when the
        // 10 ms are over, not when the call came in.
        if (throwOnSend)
            throw std::runtime_error("channel closed");
        co_return nextReply;
    }

    // Writes and lets the inspector read it all, so that moving the clock afterwards counts.
    void write(const QByteArray &bytes) {
        // The whole buffer must go out in one call. On the non-blocking socket a line larger than
        // the free buffer space would be cut short and fail here, which is why the overlong line
        // test feeds its bytes piecemeal.
        QCOMPARE(::write(fds[0], bytes.constData(), bytes.size()), ssize_t(bytes.size()));
        // FIONREAD gives the bytes still waiting at the inspector's end; zero means it has taken
        // them all. The event loop runs during the wait, which gives the inspector its chance to
        // read.
        QVERIFY(QTest::qWaitFor([this] {
            int unread = 0;
            ::ioctl(fds[1], FIONREAD, &unread);
            return unread == 0;
        }));
    }
    // dump() without an indent puts the object on one line and escapes line breaks inside texts,
    // so "Movement\nHealth" does not split the command in two.
    void send(const Json &command) { write(QByteArray::fromStdString(command.dump()) + '\n'); }

    // Lines the inspector wrote so far.
    void collect() {
        char buffer[4096];
        ssize_t n;
        // Ends at -1 when nothing more is there for now, or at 0 when the other end has closed.
        while ((n = ::read(fds[0], buffer, sizeof buffer)) > 0)
            pending.append(buffer, n);
        qsizetype end;
        // Takes complete lines only; a started one stays in pending until its rest arrives. With
        // {"ok":true} and a line end followed by {"ev, one line is parsed and {"ev is kept.
        while ((end = pending.indexOf('\n')) >= 0) {
            lines.push_back(json::parse(pending.left(end).toStdString()));
            pending.remove(0, end + 1);
        }
    }
    // Waits (event loop running) until `count` lines have come.
    bool waitLines(std::size_t count) {
        // The count is of all lines since the fixture was made, not of new ones. The manual clock
        // stands still here, so an answer that needs more simulated time never comes this way;
        // drive() is for those.
        return QTest::qWaitFor([&] {
            collect();
            return lines.size() >= count;
        });
    }
    Json next() {
        const std::size_t seen = taken;
        if (!waitLines(seen + 1))
            return Json{{"timeout", true}};
        return lines[taken++];
    }
    Json ask(const Json &command) {
        send(command);
        return next();
    }
    // Sends a command that takes time (a gesture) and moves the manual clock along with real
    // time until its answer comes, so that frames and Qt's own timers keep pace.
    Json drive(const Json &command) {
        send(command);
        return nextDriven();
    }
    Json nextDriven(int limitMs = 8000) {
        // Each round is 10 ms of real time and 10 ms of the manual clock, so the default limit of
        // 8000 allows 800 rounds. Waiting before advancing lets frames and timers of the last step
        // run first.
        for (int waited = 0; waited < limitMs; waited += 10) {
            collect();
            if (lines.size() > taken)
                return lines[taken++];
            QTest::qWait(10);
            clock.advance(Milliseconds(10));
        }
        return Json{{"timeout", true}};
    }
    QVariant gestureCount(const char *property) {
        // Searches direct children of the root only. Besides the counters it also serves
        // releasedX; an unknown item or property gives an invalid variant, which converts to 0.
        for (auto *item : view.rootObject()->childItems())
            if (item->objectName() == "gestures")
                return item->property(property);
        return {};
    }
    int count(const char *property) { return view.rootObject()->property(property).toInt(); }

    QTemporaryDir dir;
    QQuickView view;
    Navigator navigator;
    ManualClock clock;
    int fds[2] = {-1, -1};
    std::unique_ptr<Inspector> inspector;
    QStringList received;
    MethodReply nextReply = MethodReply::success();
    bool throwOnSend = false;
    QByteArray pending;
    std::vector<Json> lines;
    // Index of the first line not yet handed out. lines.size() == taken therefore means that no
    // unread answer is there, which the tests use to show that a command is still waiting.
    std::size_t taken = 0;
};

} // namespace

class TestInspector : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row is a raw line and a fragment its error must contain. Raw bytes are needed because
    // the first rows could not be produced by send(), which writes valid JSON only.
    void badCommandsAreAnsweredAndTheInspectorGoesOn_data() {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("error");
        QTest::newRow("not JSON") << QByteArray("{cmd") << "one JSON object per line";
        QTest::newRow("not an object") << QByteArray("[1,2]") << "one JSON object per line";
        // The byte 0xFF occurs nowhere in valid UTF-8, so this line fails as JSON although its
        // brackets and quotes are in order.
        QTest::newRow("invalid UTF-8") << QByteArray("{\"cmd\":\"\xff\"}") << "JSON";
        QTest::newRow("no cmd") << QByteArray(R"({"id":3})") << "\"cmd\"";
        QTest::newRow("cmd not a text") << QByteArray(R"({"cmd":5,"id":3})") << "\"cmd\"";
        QTest::newRow("unknown") << QByteArray(R"({"cmd":"fly","id":3})") << "unknown command";
        QTest::newRow("find without selector") << QByteArray(R"({"cmd":"find","id":3})") << "needs";
        QTest::newRow("two selectors")
            << QByteArray(R"({"cmd":"tap","text":"a","name":"b","id":3})") << "only one";
        QTest::newRow("selector not a text")
            << QByteArray(R"({"cmd":"find","objectName":7,"id":3})") << "\"objectName\"";
        QTest::newRow("getResult without payload")
            << QByteArray(R"({"cmd":"getResult","id":3})") << "\"payload\"";
        QTest::newRow("payload not an object")
            << QByteArray(R"({"cmd":"getResult","payload":"{}","id":3})") << "payload";
        QTest::newRow("negative timeout")
            << QByteArray(R"({"cmd":"waitFor","route":"x","timeoutMs":-1,"id":3})") << "timeoutMs";
        QTest::newRow("route and selector")
            << QByteArray(R"({"cmd":"waitFor","route":"x","text":"y","id":3})") << "not both";
        QTest::newRow("drag without where to")
            << QByteArray(R"({"cmd":"drag","name":"Tile","id":3})") << "\"toFraction\"";
        QTest::newRow("drag both ways")
            << QByteArray(R"({"cmd":"drag","name":"Tile","dx":5,"toFraction":0.5,"id":3})")
            << "either";
        QTest::newRow("negative hold")
            << QByteArray(R"({"cmd":"longPress","name":"Tile","holdMs":-5,"id":3})") << "holdMs";
        QTest::newRow("screenshot without path")
            << QByteArray(R"({"cmd":"screenshot","id":3})") << "\"path\"";
    }
    void badCommandsAreAnsweredAndTheInspectorGoesOn() {
        QFETCH(QByteArray, line);
        QFETCH(QString, error);
        Fixture f;
        f.write(line + "\n\n   \n"); // blank lines are no commands and get no answer
        const Json answer = f.next();
        // The default is true, so an answer without "ok" fails as well.
        QCOMPARE(answer.value("ok", true), false);
        QVERIFY2(QString::fromStdString(answer.value("error", "")).contains(error),
                 answer.dump().c_str());
        // A request that could be read far enough to have an id must get it back, even when
        // refused; the other rows have none to return.
        if (line.contains("\"id\":3"))
            QCOMPARE(answer.value("id", 0), 3);
        // Shows two things at once: the inspector still works after the bad line, and the blank
        // lines were not answered, since such an answer would be taken here instead of the routes.
        QCOMPARE(f.ask({{"cmd", "routes"}})["routes"], Json::array({"splash-page"}));
    }

    void findSeesOnlyWhatAUserSees_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("found");
        QTest::newRow("shown") << "text"
                               << "shown" << true;
        QTest::newRow("line break in text") << "text"
                                            << "Movement\nHealth" << true;
        // A text selector has to match the whole text, not a part of it.
        QTest::newRow("part of a text") << "text"
                                        << "Movement" << false;
        QTest::newRow("hidden ancestor") << "text"
                                         << "hidden parent" << false;
        QTest::newRow("transparent ancestor") << "text"
                                              << "transparent parent" << false;
        QTest::newRow("outside the window") << "text"
                                            << "outside" << false;
        // The text lies inside the window but not inside its parent's clip: it starts at 40 + 30 =
        // 70, while the clip ends at 40 + 20 = 60.
        QTest::newRow("clipped by an ancestor") << "text"
                                                << "clipped away" << false;
        QTest::newRow("inside the clip") << "text"
                                         << "clipped in" << true;
        QTest::newRow("button text") << "text"
                                     << "Press" << true;
        QTest::newRow("accessible name") << "name"
                                         << "Tile" << true;
        // "Tile" exists only as an accessible name, so the two selectors must not be mixed up.
        QTest::newRow("name is not text") << "text"
                                          << "Tile" << false;
        QTest::newRow("objectName") << "objectName"
                                    << "button" << true;
        // Having no area does not hide an item whose position, here (10, 60), lies in the window.
        QTest::newRow("item without size") << "objectName"
                                           << "no size" << true;
        QTest::newRow("list row") << "text"
                                  << "kept row" << true;
        QTest::newRow("list header") << "text"
                                     << "list header" << true;
        // The scene removes this row after loading, and reuseItems keeps its delegate alive with
        // the old text. It still exists as an object, but a user no longer sees it.
        QTest::newRow("list row kept for reuse") << "text"
                                                 << "removed row" << false;
        QTest::newRow("shown later") << "text"
                                     << "late" << false;
        QTest::newRow("nothing") << "objectName"
                                 << "absent" << false;
    }
    void findSeesOnlyWhatAUserSees() {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(bool, found);
        Fixture f;
        const Json answer =
            f.ask({{"cmd", "find"}, {key.toStdString(), value.toStdString()}, {"id", "x"}});
        QCOMPARE(answer.value("ok", false), true);
        // The id is a text here and a number elsewhere; either kind comes back as it was sent.
        QCOMPARE(answer.value("id", ""), std::string("x"));
        // The default is the opposite of the expected result, so a missing "found" fails in both
        // directions.
        QCOMPARE(answer.value("found", !found), found);
    }

    void tapHitsTheVisiblePartOfTheTopmostMatch() {
        Fixture f;
        // find reports the full rectangle, from x 170 to 270, although the window ends at 200. The
        // item's own centre, 220, is thus off screen, and the tap below only counts if it lands in
        // the visible strip from 170 to 200.
        QCOMPARE(f.ask({{"cmd", "find"}, {"objectName", "edge"}})["rect"],
                 Json::array({170.0, 130.0, 100.0, 20.0}));
        QCOMPARE(f.drive({{"cmd", "tap"}, {"name", "Tile"}}).value("ok", false), true);
        QCOMPARE(f.drive({{"cmd", "tap"}, {"text", "Press"}}).value("ok", false), true);
        QCOMPARE(f.drive({{"cmd", "tap"}, {"objectName", "edge"}}).value("ok", false), true);
        // Two areas share this name and the same rectangle. The later one lies on top, so it must
        // get the click and the lower one none.
        QCOMPARE(f.drive({{"cmd", "tap"}, {"objectName", "stacked"}}).value("ok", false), true);
        QCOMPARE(f.count("tileTaps"), 1);
        QCOMPARE(f.count("buttonTaps"), 1);
        QCOMPARE(f.count("edgeTaps"), 1);
        QCOMPARE(f.count("upperTaps"), 1);
        QCOMPARE(f.count("lowerTaps"), 0);

        // The item exists but is never shown, so the tap gives up after 100 ms of the manual clock
        // and its error repeats the selector.
        const Json missing =
            f.drive({{"cmd", "tap"}, {"text", "hidden parent"}, {"timeoutMs", 100}});
        QCOMPARE(missing.value("ok", true), false);
        QVERIFY(QString::fromStdString(missing.value("error", "")).contains("hidden parent"));
    }

    void gesturesActAsAFinger_data() {
        QTest::addColumn<QByteArray>("command");
        QTest::addColumn<QString>("property");
        // A double because releasedX is a coordinate; the counters are compared as doubles too.
        QTest::addColumn<double>("expected");
        QTest::newRow("tap") << QByteArray(R"({"cmd":"tap"})") << "clicks" << 1.0;
        QTest::newRow("double tap")
            << QByteArray(R"({"cmd":"doubleTap"})") << "doubleClicks" << 1.0;
        QTest::newRow("long press") << QByteArray(R"({"cmd":"longPress"})") << "holds" << 1.0;
        // The hold of 1200 ms is expected to complete although the time-out is 1000 ms: the
        // time-out does not cut a running gesture short.
        QTest::newRow("hold longer than the time-out")
            << QByteArray(R"({"cmd":"longPress","holdMs":1200,"timeoutMs":1000})") << "holds"
            << 1.0;
        // 100 ms stays well below Qt's press-and-hold interval, so no hold may be counted.
        QTest::newRow("short hold is a tap")
            << QByteArray(R"({"cmd":"longPress","holdMs":100})") << "holds" << 0.0;
        // The area is 80 wide at x 110: from its centre (40) to three quarters (60), or by -30.
        QTest::newRow("drag to a fraction")
            << QByteArray(R"({"cmd":"drag","toFraction":0.75})") << "releasedX" << 60.0;
        QTest::newRow("drag by an offset")
            << QByteArray(R"({"cmd":"drag","dx":-30,"dy":0})") << "releasedX" << 10.0;
    }
    void gesturesActAsAFinger() {
        QFETCH(QByteArray, command);
        QFETCH(QString, property);
        QFETCH(double, expected);
        Fixture f;
        Json request = json::parse(command.toStdString());
        // The rows leave the target out; it is added here so that each of them acts on the same
        // area.
        request["objectName"] = "gestures";
        QCOMPARE(f.drive(request).value("ok", false), true);
        // releasedX starts at -1, so a drag that never lets go cannot pass for one that ended at
        // an expected position.
        QCOMPARE(f.gestureCount(property.toLatin1()).toDouble(), expected);
        if (request["cmd"] == "drag") // moves in between, as a finger makes them
            QVERIFY(f.gestureCount("moves").toInt() >= 10);
        // MouseArea reports the first release as a click and the second press as a double click;
        // the second release adds no further click.
        if (request["cmd"] == "doubleTap")
            QCOMPARE(f.gestureCount("clicks").toInt(), 1);
    }

    // Controls take a drag the same way: the handle follows the finger.
    void dragMovesASlider() {
        Fixture f;
        QCOMPARE(f.drive({{"cmd", "drag"}, {"objectName", "slider"}, {"toFraction", 0.95}})
                     .value("ok", false),
                 true);
        QObject *slider = f.view.rootObject()->findChild<QObject *>("slider");
        QVERIFY(slider);
        // The value starts at 0. Only a lower bound is checked, because a handle with a width of
        // its own travels less than the full 100 pixels, so the value need not be exactly 95.
        QVERIFY2(slider->property("value").toDouble() > 85,
                 qPrintable(slider->property("value").toString()));
    }

    void gesturesWaitUntilTheItemCanBeTouched() {
        Fixture f;
        // Covered: the error names what a finger would touch instead.
        const Json covered =
            f.drive({{"cmd", "tap"}, {"objectName", "covered"}, {"timeoutMs", 200}});
        // What lies on top is the unnamed MouseArea filling the cover, yet the error is expected
        // to name the Rectangle around it.
        QCOMPARE(covered.value("ok", true), false);
        QVERIFY2(
            QString::fromStdString(covered.value("error", "")).contains("objectName \"cover\""),
            covered.dump().c_str());
        QCOMPARE(f.count("coveredTaps"), 0);

        const Json disabled =
            f.drive({{"cmd", "tap"}, {"objectName", "switched"}, {"timeoutMs", 200}});
        QVERIFY2(QString::fromStdString(disabled.value("error", "")).contains("disabled"),
                 disabled.dump().c_str());

        // Moving on every frame: never still long enough to be touched.
        auto moving = QObject::connect(
            &f.view, &QQuickWindow::frameSwapped, &f.view,
            [&f] {
                // Each step changes the scene and so brings about the next frame, which keeps the
                // movement going by itself. The queued connection runs this on the view's thread,
                // also when frames are swapped on a render thread.
                f.view.rootObject()->setProperty(
                    "moverX", f.view.rootObject()->property("moverX").toReal() + 1);
            },
            Qt::QueuedConnection);
        const Json mover = f.drive({{"cmd", "tap"}, {"objectName", "mover"}, {"timeoutMs", 300}});
        QVERIFY2(QString::fromStdString(mover.value("error", "")).contains("moving"),
                 mover.dump().c_str());
        QObject::disconnect(moving);
        // The same item takes the tap once it stands still. The counter must then be exactly 1,
        // which also shows that the attempt that timed out pressed nothing.
        QCOMPARE(f.drive({{"cmd", "tap"}, {"objectName", "mover"}}).value("ok", false), true);
        QCOMPARE(f.count("moverTaps"), 1);

        // Waiting within the time-out: the tap comes once the item can be touched.
        f.send({{"cmd", "tap"}, {"objectName", "covered"}, {"id", 7}});
        // Waits behind the first tap: commands are answered one at a time, in the order they came.
        f.send({{"cmd", "tap"}, {"objectName", "switched"}, {"id", 8}});
        QTest::qWait(50);
        f.clock.advance(Milliseconds(50));
        f.collect();
        // After 50 ms neither tap has been answered, so both obstacles are still being waited for.
        QCOMPARE(f.lines.size(), f.taken);
        f.view.rootObject()->setProperty("coverShown", false);
        f.view.rootObject()->setProperty("switchOn", true);
        // Sends a third command but receives the answer to the first, since answers keep the order
        // of the commands: 7, 8, then 9.
        QCOMPARE(f.drive({{"cmd", "routes"}, {"id", 9}}).value("id", 0), 7);
        QCOMPARE(f.nextDriven().value("id", 0), 8);
        QCOMPARE(f.nextDriven().value("id", 0), 9);
        QCOMPARE(f.count("coveredTaps"), 1);
        QCOMPARE(f.count("switchTaps"), 1);
    }

    void waitForHoldsLaterCommandsBackUntilMetOrTimedOut() {
        Fixture f;
        f.send({{"cmd", "waitFor"}, {"text", "late"}, {"timeoutMs", 1000}, {"id", 1}});
        f.send({{"cmd", "routes"}, {"id", 2}});
        // Half of the 1000 ms: the condition is not met and the time is not up, so neither the
        // wait nor the command behind it may answer.
        f.clock.advance(Milliseconds(500));
        QTest::qWait(20);
        f.collect();
        QVERIFY(f.lines.empty());
        f.view.rootObject()->setProperty("lateShown", true);
        // The inspector notices the change when it next looks, and it looks by the manual clock;
        // one poll interval is enough.
        f.clock.advance(Inspector::kPollInterval);
        QCOMPARE(f.next(), (Json{{"ok", true}, {"id", 1}}));
        QCOMPARE(f.next().value("id", 0), 2);

        f.navigator.push(Route{.name = "assessments"});
        // The route is already on top, so the answer comes without the clock moving at all.
        QCOMPARE(f.ask({{"cmd", "waitFor"}, {"route", "assessments"}}).value("ok", false), true);

        f.send({{"cmd", "waitFor"}, {"route", "minis"}, {"timeoutMs", 300}, {"id", 3}});
        // Tests the edge of the time-out: no answer at 299 ms, the refusal at 300 ms.
        f.clock.advance(Milliseconds(299));
        f.collect();
        QCOMPARE(f.lines.size(), f.taken);
        f.clock.advance(Milliseconds(1));
        const Json timedOut = f.next();
        QCOMPARE(timedOut.value("ok", true), false);
        QCOMPARE(timedOut.value("id", 0), 3);
        QVERIFY2(QString::fromStdString(timedOut.value("error", "")).contains("assessments"),
                 timedOut.dump().c_str()); // says where it is instead
    }

    void getResultWaitsForTheModulesReply() {
        Fixture f;
        const Json payload{{"startingPage", "minis"}, {"apiKey", "k"}};
        f.send({{"cmd", "getResult"}, {"payload", payload}, {"id", 1}});
        // Needs no time itself, but must not overtake the getResult before it.
        f.send({{"cmd", "routes"}, {"id", 2}});
        QTest::qWait(20);
        f.collect();
        QVERIFY(f.lines.empty()); // the reply is still on its way
        // Exactly the delay of Fixture::reply(), so the module's answer arrives now.
        f.clock.advance(Milliseconds(10));
        QCOMPARE(f.next(), (Json{{"ok", true}, {"id", 1}}));
        QCOMPARE(f.next().value("id", 0), 2);
        // A payload object reaches the module as compact JSON text, the same as dump() gives.
        QCOMPARE(f.received, QStringList{QString::fromStdString(payload.dump())});

        // Text goes as it stands; an error reply is the module's, not the inspector's.
        f.nextReply = MethodReply::failure({.code = "error", .message = "invalid JSON at byte 2"});
        f.send({{"cmd", "getResult"}, {"text", "{bad"}});
        f.clock.advance(Milliseconds(10));
        // "ok" stays true because the module did answer; its message appears as "error" and its
        // code as "code". The command had no id, so the answer has none.
        QCOMPARE(f.next(),
                 (Json{{"ok", true}, {"error", "invalid JSON at byte 2"}, {"code", "error"}}));
        QCOMPARE(f.received.last(), QString("{bad"));

        f.throwOnSend = true;
        f.send({{"cmd", "getResult"}, {"text", "{}"}});
        f.clock.advance(Milliseconds(10));
        // Here no reply came at all, so "ok" is false and the error carries the exception's text.
        const Json failed = f.next();
        QCOMPARE(failed.value("ok", true), false);
        QVERIFY(QString::fromStdString(failed.value("error", "")).contains("channel closed"));
    }

    void backendRoutesScreenshotAndEvents() {
        Fixture f;
        QCOMPARE(f.ask({{"cmd", "backend"}}),
                 (Json{{"ok", true}, {"url", "http://127.0.0.1:1234"}, {"apiKey", "key"}}));
        f.navigator.push(Route{.name = "assessments"});
        QCOMPARE(f.ask({{"cmd", "routes"}})["routes"], Json::array({"splash-page", "assessments"}));

        // Nothing has made the "shots" directory, so a successful screenshot also shows that
        // missing directories are created.
        const QString path = f.dir.filePath("shots/scene.png");
        const Json shot = f.ask({{"cmd", "screenshot"}, {"path", path.toStdString()}});
        QCOMPARE(shot.value("ok", false), true);
        const QImage image(path);
        // The window's size in pixels, which holds at a device pixel ratio of 1.
        QCOMPARE(image.size(), QSize(200, 200));
        // Qt chooses the image format by the file's suffix; an unknown one cannot be written, and
        // that must come back as an error.
        const Json unwritable =
            f.ask({{"cmd", "screenshot"}, {"path", (path + ".no-such-format").toStdString()}});
        QCOMPARE(unwritable.value("ok", true), false);

        // An event shares the stream with the answers but has no "ok" and no id, which is how a
        // reader tells them apart.
        f.inspector->sendEvent({{"event", "close"}});
        QCOMPARE(f.next(), (Json{{"event", "close"}}));
    }

    void endOfInputFinishesAfterTheLastAnswer() {
        Fixture f;
        QSignalSpy finished(f.inspector.get(), &Inspector::finished);
        // Takes 10 ms of the manual clock, so work is still under way when the input ends.
        f.send({{"cmd", "getResult"}, {"text", "{}"}, {"id", 1}});
        f.write(R"({"cmd":"routes","id":2})"); // the last line needs no line end
        ::shutdown(f.fds[0], SHUT_WR);
        // Only the writing direction was shut down: the inspector sees the end of its input while
        // the test can still read its answers.
        QTest::qWait(20);
        QCOMPARE(finished.count(), 0);
        f.clock.advance(Milliseconds(10));
        QCOMPARE(f.next().value("id", 0), 1);
        QCOMPARE(f.next().value("id", 0), 2);
        // Events of what the last commands set off still go out for a while.
        f.clock.advance(Inspector::kSettleAfterInput - Milliseconds(1));
        QTest::qWait(20);
        QCOMPARE(finished.count(), 0);
        // An event in the last millisecond still goes out but does not prolong the settling time:
        // 1 ms later the full interval is over and finished() is due.
        f.inspector->sendEvent({{"event", "close"}});
        QCOMPARE(f.next(), (Json{{"event", "close"}}));
        f.clock.advance(Milliseconds(1));
        // The signal may already have come during advance(), and wait() only notices later ones,
        // so the count is checked first.
        QVERIFY(finished.count() == 1 || finished.wait(1000));
    }

    void overlongLineIsRefusedAndSkipped() {
        Fixture f;
        // Ten bytes over the limit and without a line end, so the inspector has to refuse it
        // before it knows where the line stops.
        QByteArray huge(Inspector::kMaxLineBytes + 10, 'x');
        // The writer must not block on a full socket while the inspector is not reading.
        QTimer feeder;
        qsizetype sent = 0;
        QObject::connect(&feeder, &QTimer::timeout, [&] {
            // Offers at most 65536 bytes per turn. When the socket is full, write() returns -1,
            // sent stays as it is and the same bytes are offered again next time.
            const ssize_t n = ::write(f.fds[0], huge.constData() + sent,
                                      std::min<qsizetype>(huge.size() - sent, 1 << 16));
            if (n > 0)
                sent += n;
            if (sent == huge.size())
                feeder.stop();
        });
        ::fcntl(f.fds[0], F_SETFL, O_NONBLOCK);
        // An interval of 0 fires on each pass of the event loop, so writing alternates with the
        // inspector's reading.
        feeder.start(0);
        QVERIFY(QTest::qWaitFor([&] { return sent == huge.size(); }, 30000));
        // The first line end closes the overlong line; what follows must be read as a fresh
        // command.
        f.write("\n{\"cmd\":\"routes\",\"id\":2}\n");
        const Json refused = f.next();
        QCOMPARE(refused.value("ok", true), false);
        QVERIFY(QString::fromStdString(refused.value("error", "")).contains("longer than"));
        // The very next answer belongs to the good command, so the long line was refused once, not
        // once per chunk.
        QCOMPARE(f.next().value("id", 0), 2);
    }
};

QTEST_MAIN(TestInspector)
#include "test_inspector.moc"
