#pragma once

// One module's worth of UI plumbing for the kit's tests: a container wired to an in-process
// host (which records "receiveResult") and a view closer that counts, a navigator, the theme,
// the module scope and a QML engine with the kit installed. Given a clock, the module's time
// is that clock's.

#include "assets/assets.h"
#include "bridge/host_ports.h"
#include "bridge/method_channel_service.h"
#include "core/clock_provider.h"
#include "platform/fakes/fake_view_closer.h"
#include "platform/in_process_channel.h"
#include "ui/module_scope.h"
#include "ui/navigator.h"
#include "ui/theme_object.h"
#include "ui/ui_kit.h"

#include <QCoroTask>
#include <QDir>
#include <QQmlEngine>
#include <QTest>

#include <memory>

namespace nuvra::testing {

struct KitHarness {
    explicit KitHarness(const UiKitOptions &options = {}, std::shared_ptr<Clock> clock = {})
        : pair(std::make_shared<InProcessChannelPair>())
        , closer(std::make_shared<FakeViewCloser>()) {
        initAssets();
        loadModuleFonts();
        if (clock)
            container.overrideWithValue(clockProvider, std::move(clock));
        container.overrideWithValue(hostChannelProvider,
                                    std::shared_ptr<MethodChannel>(pair, &pair->moduleChannel()));
        container.overrideWithValue(viewCloserProvider,
                                    std::static_pointer_cast<ViewCloser>(closer));
        container.read(invokeMethodChannelProvider);
        pair->hostEnd().setMethodCallHandler([this](MethodCall call) -> QCoro::Task<QVariant> {
            received.append(call.method);
            co_return QVariant();
        });
        theme = std::make_unique<ThemeObject>(container);
        scope = std::make_unique<ModuleScope>(container, navigator, *theme);
        engine = std::make_unique<QQmlEngine>();
        engine->addImportPath(QStringLiteral("qrc:/"));
        scope->install(*engine);
        installUiKit(*engine, *scope, options);
    }
    ~KitHarness() {
        engine.reset(); // views first: they hold the scope
    }

    // Sends "getResult" with `json` as the host would.
    void getResult(const QString &json) {
        const auto reply = QCoro::waitFor(pair->hostEnd().invokeMethod("getResult", json));
        QCOMPARE(reply.kind, MethodReply::Kind::Success);
    }

    // Whether the module has left: the counters went to the host and the view was closed.
    bool exited() const { return received.contains("receiveResult") && closer->closeCount == 1; }

    static Route page(const QString &name, const QUrl &component = {}) {
        Route r;
        r.name = name;
        r.component = component;
        return r;
    }

    std::shared_ptr<InProcessChannelPair> pair;
    std::shared_ptr<FakeViewCloser> closer;
    QStringList received;
    Container container;
    Navigator navigator;
    std::unique_ptr<ThemeObject> theme;
    std::unique_ptr<ModuleScope> scope;
    std::unique_ptr<QQmlEngine> engine;
};

inline QString testOutputDir() {
    const QString dir = qEnvironmentVariable("NUVRA_TEST_OUTPUT", QDir::tempPath());
    QDir().mkpath(dir);
    return dir;
}

} // namespace nuvra::testing
