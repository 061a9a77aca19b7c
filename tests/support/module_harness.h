#pragma once

// A whole module for tests: configured through its in-process host channel as a host would,
// with a view closer that counts. ModuleScreen also shows it in a phone-sized window.

#include "app/module.h"
#include "core/json_read.h"
#include "platform/fakes/fake_view_closer.h"
#include "platform/in_process_channel.h"
#include "ui/input_layout_sync.h"
#include "ui/module_scope.h"
#include "ui/navigator.h"

#include <QCoroTask>
#include <QDir>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>

#include <memory>

namespace nuvra::testing {

// Where a test leaves its screenshots: NUVRA_TEST_OUTPUT (set by CTest) or the temp folder.
inline QString testOutputDir(const QString &subdir = {}) {
    QString dir = qEnvironmentVariable("NUVRA_TEST_OUTPUT", QDir::tempPath());
    if (!subdir.isEmpty())
        dir += "/" + subdir;
    QDir().mkpath(dir);
    return dir;
}

// Work a module posts as it goes (coroutines resumed after a wait it cancelled, objects
// deleted later) runs in the event loop. A test's cleanup runs it, so that nothing is left
// waiting when the test process ends.
inline void finishPostedWork() {
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

struct ModuleHarness {
    // With a clock (a ManualClock), every timer and animation of the module runs on it.
    // `locale` chooses the language of the module's texts ("en_XA": the pseudo-translation).
    explicit ModuleHarness(std::shared_ptr<Clock> clock = nullptr, const QString &locale = {})
        : pair(std::make_shared<InProcessChannelPair>())
        , closer(std::make_shared<FakeViewCloser>())
        , module({.hostChannel = std::shared_ptr<MethodChannel>(pair, &pair->moduleChannel()),
                  .viewCloser = closer,
                  .clock = std::move(clock),
                  .locale = locale}) {
        pair->hostEnd().setMethodCallHandler([this](MethodCall call) -> QCoro::Task<QVariant> {
            hostCalls << call;
            co_return QVariant();
        });
    }

    // Sends "getResult" with the payload's JSON text and expects the module's empty reply.
    void getResult(const Json &payload) { getResultText(QString::fromStdString(payload.dump())); }
    void getResultText(const QString &text) {
        const auto reply = QCoro::waitFor(pair->hostEnd().invokeMethod("getResult", text));
        QCOMPARE(reply.kind, MethodReply::Kind::Success);
    }

    QStringList routes() { return module.navigator().routeNames(); }
    ModuleScope &scope() { return *ModuleScope::fromEngine(&module.engine()); }
    QStringList hostMethods() const {
        QStringList methods;
        for (const auto &call : hostCalls)
            methods << call.method;
        return methods;
    }

    std::shared_ptr<InProcessChannelPair> pair;
    std::shared_ptr<FakeViewCloser> closer;
    Module module;
    QList<MethodCall> hostCalls;
};

inline QList<QQuickItem *> descendants(QQuickItem *root) {
    QList<QQuickItem *> all;
    if (!root)
        return all;
    for (auto *child : root->childItems()) {
        all << child;
        all << descendants(child);
    }
    return all;
}

struct ModuleScreen : ModuleHarness {
    explicit ModuleScreen(std::shared_ptr<Clock> clock = nullptr, const QString &locale = {})
        : ModuleHarness(std::move(clock), locale)
        , view(&module.engine(), nullptr) {}

    bool show() {
        view.setResizeMode(QQuickView::SizeRootObjectToView);
        view.resize(390, 844);
        view.setSource(Module::rootUrl());
        if (view.status() != QQuickView::Ready) {
            for (const auto &e : view.errors())
                qWarning() << e.toString();
            return false;
        }
        view.show();
        return QTest::qWaitForWindowExposed(&view);
    }

    QQuickItem *find(const QString &objectName) {
        for (auto *item : descendants(view.rootObject()))
            if (item->objectName() == objectName)
                return item;
        return nullptr;
    }
    // The page that shows the route on top.
    QQuickItem *topSlot() { return find("route:" + module.navigator().topRouteName()); }

    // Saves the window as <output>/<subdir>/<name>.png once the scene has settled (a theme
    // change takes 200 ms to animate).
    void save(const QString &subdir, const QString &name) {
        QTest::qWait(250);
        const QImage shot = view.grabWindow();
        QVERIFY(!shot.isNull());
        QVERIFY(shot.save(testOutputDir(subdir) + "/" + name + ".png"));
    }

    // Taps the centre of `item` as it lies once laid out, which is where the window's press
    // will find it (containers still waiting to place their children are laid out first).
    void tap(QQuickItem *item) {
        QVERIFY(item);
        QVERIFY(item->isVisible());
        InputLayoutSync::layOut(view.contentItem());
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QVERIFY(QRectF(0, 0, view.width(), view.height()).contains(centre));
        QTest::mouseClick(&view, Qt::LeftButton, {}, centre.toPoint());
    }

    QQuickView view;
};

} // namespace nuvra::testing
