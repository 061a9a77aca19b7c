/*
 * Turns display settings into text: an orientation becomes a fixed camel-case name, and an overlay
 * style a one-line description with its colour as #AARRGGBB.
 */
#include "platform/system_chrome.h"

namespace nuvra {

QString toString(DeviceOrientation orientation) {
    switch (orientation) {
    case DeviceOrientation::PortraitUp:
        return QStringLiteral("portraitUp");
    case DeviceOrientation::PortraitDown:
        return QStringLiteral("portraitDown");
    case DeviceOrientation::LandscapeLeft:
        return QStringLiteral("landscapeLeft");
    case DeviceOrientation::LandscapeRight:
        return QStringLiteral("landscapeRight");
    }
    // Reached only by a value outside the enumerators; the result is a null string.
    return {};
}

QString SystemUiOverlayStyle::toString() const {
    return QStringLiteral("SystemUiOverlayStyle(statusBarColor: %1)")
        .arg(statusBarColor ? statusBarColor->name(QColor::HexArgb) : QStringLiteral("null"));
}

} // namespace nuvra
