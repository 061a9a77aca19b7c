#include "app/root_controller.h"

#include "app/route_table.h"
#include "bridge/module_keys_manager.h"

namespace nuvra {

RootController::RootController(Container &container, Navigator &navigator)
    : m_container(container)
    , m_navigator(navigator) {
    m_startingPage = container.listen(moduleKeysManagerProvider.select(&ModuleKeys::startingPage),
                                      [this] { restart(); });
    // The workout pages show the selected workout: with another one selected by the host, the
    // workout before it must not stay on screen (or be started) while the new one loads.
    m_workout = container.listen(selectedWorkoutIdProvider, [this] {
        if (m_container.read(moduleKeysManagerProvider).startingPage == QLatin1String("workout"))
            restart();
    });
    restart();
}

void RootController::restart() {
    const ModuleKeys keys = m_container.read(moduleKeysManagerProvider);
    m_viewKey = QStringLiteral("key-") + keys.startingPage;
    m_navigator.reset(routes::firstScreen(keys.startingPage, keys.assessmentId, keys.reliefId));
}

} // namespace nuvra
