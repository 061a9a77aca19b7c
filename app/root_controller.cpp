#include "app/root_controller.h"

#include "app/route_table.h"
#include "bridge/module_keys_manager.h"

namespace nuvra {

RootController::RootController(Container &container, Navigator &navigator)
    : m_container(container)
    , m_navigator(navigator) {
    m_startingPage = container.listen(moduleKeysManagerProvider.select(&ModuleKeys::startingPage),
                                      [this] { restart(); });
    restart();
}

void RootController::restart() {
    const ModuleKeys keys = m_container.read(moduleKeysManagerProvider);
    m_viewKey = QStringLiteral("key-") + keys.startingPage;
    m_navigator.reset(routes::firstScreen(keys.startingPage, keys.assessmentId, keys.reliefId));
}

} // namespace nuvra
