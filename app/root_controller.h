#pragma once

// The root view's behaviour: opens the first screen of the start page, and starts the navigation
// afresh whenever the host changes the start page, or, on start page "workout", selects another
// workout. Other key changes keep the stack.

#include "core/provider.h"
#include "ui/navigator.h"

namespace nuvra {

class RootController {
public:
    RootController(Container &container, Navigator &navigator);

    // "key-" followed by the start page: the identity of the current navigation.
    const QString &viewKey() const { return m_viewKey; }

private:
    void restart();

    Container &m_container;
    Navigator &m_navigator;
    QString m_viewKey;
    Subscription m_startingPage;
    Subscription m_workout;
};

} // namespace nuvra
