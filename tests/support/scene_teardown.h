#pragma once

// Qt 6.4's software scene graph (the offscreen tests) never frees the textures of images still
// shown when their window is destroyed. Removing the scene and letting the event loop turn once
// first frees them, so a test window goes this way.

#include <QCoreApplication>
#include <QQuickView>

namespace nuvra::testing {

inline void releaseScene(QQuickView &view) {
    view.setSource(QUrl());
    QCoreApplication::processEvents();
}

} // namespace nuvra::testing
