/*
 * Keeps orientation lists and overlay styles in two separate lists, so the order between a request
 * of one kind and one of the other is not recorded.
 */
#pragma once

#include "platform/system_chrome.h"

namespace nuvra {

// Records every request in order.
class FakeSystemChrome final : public SystemChrome {
public:
    void setPreferredOrientations(QList<DeviceOrientation> orientations) override {
        orientationRequests.append(std::move(orientations));
    }
    void setSystemUiOverlayStyle(SystemUiOverlayStyle style) override {
        overlayStyleRequests.append(std::move(style));
    }

    QList<QList<DeviceOrientation>> orientationRequests;
    QList<SystemUiOverlayStyle> overlayStyleRequests;
};

} // namespace nuvra
