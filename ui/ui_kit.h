#pragma once

// The UI kit's per-engine parts: the tinted-icon image provider, the image cache behind
// CachedImage and the shadow cache behind DropShadowBox. A module installs them on its engine
// once; two modules in one process have their own.

#include "ui/image_cache.h"
#include "ui/shadow_image.h"

#include <QObject>
#include <QString>

class QQmlEngine;
class QJSEngine;

namespace nuvra {

class ModuleScope;

struct UiKitOptions {
    // Empty: pictures are kept in the module's file cache (fileCacheProvider); otherwise in a
    // file cache of their own in this folder (tests).
    QString imageCacheDirectory;
};

class UiKit : public QObject {
    Q_OBJECT

public:
    UiKit(QQmlEngine &engine, ModuleScope &scope, const UiKitOptions &options);

    ImageCache &imageCache() { return m_imageCache; }
    ShadowCache &shadowCache() { return m_shadowCache; }

    static UiKit *fromEngine(const QJSEngine *engine);
    // The kit of the engine that created `object` (nullptr outside a module engine).
    static UiKit *of(const QObject *object);

private:
    ImageCache m_imageCache;
    ShadowCache m_shadowCache;
};

// Installs the kit on `engine` ("image://nuvraicon/..." and the caches); call once, after
// ModuleScope::install. The kit lives as long as the engine.
UiKit &installUiKit(QQmlEngine &engine, ModuleScope &scope, const UiKitOptions &options = {});

} // namespace nuvra
