#include "ui/ui_kit.h"

#include "bridge/client_providers.h"
#include "ui/module_scope.h"
#include "ui/tinted_svg_provider.h"

#include <QQmlEngine>

namespace nuvra {

namespace {
constexpr char kKitProperty[] = "_nuvraUiKit";
}

UiKit::UiKit(QQmlEngine &engine, ModuleScope &scope, const UiKitOptions &options)
    : QObject(&engine)
    , m_imageCache(options.imageCacheDirectory.isEmpty() ? ImageCache::defaultDirectory()
                                                         : options.imageCacheDirectory,
                   [&container = scope.container()]() -> QNetworkAccessManager * {
                       return container.read(networkAccessManagerProvider).get();
                   }) {}

UiKit *UiKit::fromEngine(const QJSEngine *engine) {
    if (!engine)
        return nullptr;
    return qobject_cast<UiKit *>(engine->property(kKitProperty).value<QObject *>());
}

UiKit *UiKit::of(const QObject *object) {
    return fromEngine(qmlEngine(object));
}

UiKit &installUiKit(QQmlEngine &engine, ModuleScope &scope, const UiKitOptions &options) {
    if (auto *existing = UiKit::fromEngine(&engine))
        return *existing;
    auto *kit = new UiKit(engine, scope, options);
    engine.setProperty(kKitProperty, QVariant::fromValue(static_cast<QObject *>(kit)));
    engine.addImageProvider(QStringLiteral("nuvraicon"), new TintedSvgProvider);
    return *kit;
}

} // namespace nuvra
