#include "ui/back_button_controller.h"

#include "ui/screen_route.h"

#include <QPointer>

namespace nuvra {

void BackButtonController::attached(ModuleScope &scope) {
    // A page built under others (the whole stack drawn at once) still knows it is the first.
    Navigator *navigator = scope.navigator();
    const int index = ScreenRoute::indexOf(this);
    m_couldGoBack = index >= 0 ? index > 0 : navigator->canPop();
    const int routeIndex =
        index >= 0 && index < navigator->depth() ? index : navigator->depth() - 1;
    m_routeId = routeIndex >= 0 ? navigator->routeId(routeIndex) : -1;
    Q_EMIT couldGoBackChanged();
}

void BackButtonController::activate() {
    ModuleScope *moduleScope = scope();
    if (!moduleScope)
        return;
    const bool goBack = m_couldGoBack;
    QPointer<BackButtonController> self(this);
    Q_EMIT closing();
    // When the handler closed the screen this button was on, that was the way back: going
    // back again would close a screen the user did not ask to leave. The screen's view may
    // stay a while longer (it is deleted later, or fades out), so ask the stack.
    if (!self)
        return;
    if (m_routeId >= 0 && !moduleScope->navigator()->containsRoute(m_routeId))
        return;
    if (goBack)
        moduleScope->navigator()->pop();
    else
        moduleScope->exitModule();
}

} // namespace nuvra
