/*
 * Ties one UiKit to one QML engine: installUiKit() creates it, stores it in a dynamic property of
 * the engine and registers the image providers, and fromEngine() and of() find it again through
 * that property.
 */
#include "ui/ui_kit.h"

#include "media/media_ports.h"
#include "platform/disk_file_cache.h"
#include "ui/module_scope.h"
#include "ui/rounded_image_provider.h"
#include "ui/tinted_svg_provider.h"

#include <QQmlEngine>

namespace nuvra {

namespace {
constexpr char kKitProperty[] = "_nuvraUiKit";
}

// `directory` is copied because the options may be a temporary, as the default argument is; the
// container is captured by reference and must outlive the image cache.
UiKit::UiKit(QQmlEngine &engine, ModuleScope &scope, const UiKitOptions &options)
    : QObject(&engine)
    , m_imageCache([&container = scope.container(),
                    directory = options.imageCacheDirectory]() -> std::shared_ptr<FileCache> {
        if (directory.isEmpty())
            return container.read(fileCacheProvider);
        return std::make_shared<DiskFileCache>(DiskFileCacheOptions{.directory = directory});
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
    // A second call returns the first kit and ignores its own options.
    if (auto *existing = UiKit::fromEngine(&engine))
        return *existing;
    auto *kit = new UiKit(engine, scope, options);
    engine.setProperty(kKitProperty, QVariant::fromValue(static_cast<QObject *>(kit)));
    // The engine takes ownership of its image providers.
    engine.addImageProvider(QStringLiteral("nuvraicon"), new TintedSvgProvider);
    engine.addImageProvider(QStringLiteral("nuvrarounded"), new RoundedImageProvider);
    return *kit;
}

} // namespace nuvra
