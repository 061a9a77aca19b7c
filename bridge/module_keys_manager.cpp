#include "bridge/module_keys_manager.h"

namespace nuvra {

void ModuleKeysManager::updateModuleKeys(const ModuleKeysUpdate &u) {
    QStringList dashboardItems = ModuleKeys::defaultDashboardItems();
    if (u.dashboardItems) {
        const auto items = json::as<std::vector<QString>>(*u.dashboardItems, "dashboard_items");
        dashboardItems = QStringList(items.begin(), items.end());
    }
    // The workout first: the keys' watchers (a start page "workout" opening its loading page)
    // then find the workout the host asked for, not the one before it.
    if (u.workoutId)
        ref().notifier(selectedWorkoutIdProvider).set(*u.workoutId);
    setState(state().copyWith({
        .apiBaseUrl = u.apiBaseUrl,
        .apiKey = u.apiKey,
        .assessmentId = u.assessmentId,
        .colors = u.colors,
        .dashboardItems = dashboardItems,
        .fontFamily = u.fontFamily,
        .isAppBarTransparent = u.isAppBarTransparent,
        .primaryColor = u.primaryColor,
        .reliefId = u.reliefId,
        .startingPage = u.startingPage,
        .textStyles = u.textStyles,
        .userId = u.userId,
        .workoutCategories = u.workoutCategories,
    }));
}

} // namespace nuvra
