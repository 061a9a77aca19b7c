#pragma once

// Owner of the current ModuleKeys; changed only by the host's "getResult".

#include "bridge/module_keys.h"
#include "core/provider.h"

namespace nuvra {

// The arguments of updateModuleKeys. apiKey, userId and workoutCategories are always supplied;
// an absent optional keeps the current value (dashboardItems: absent means the full default).
struct ModuleKeysUpdate {
    std::optional<QString> apiBaseUrl;
    QString apiKey;
    std::optional<std::int64_t> assessmentId;
    std::optional<Json> colors;
    std::optional<Json> dashboardItems; // a JSON array whose elements must all be texts
    std::optional<QString> fontFamily;
    std::optional<bool> isAppBarTransparent;
    std::optional<QString> primaryColor;
    std::optional<std::int64_t> reliefId;
    std::optional<QString> startingPage;
    std::optional<Json> textStyles;
    QString userId;
    Json workoutCategories = Json::array();
    std::optional<std::int64_t> workoutId;
};

class ModuleKeysManager : public Notifier<ModuleKeys> {
public:
    ModuleKeys build() override { return {}; }

    // Throws JsonError (and changes nothing) when a dashboard item is not a text.
    void updateModuleKeys(const ModuleKeysUpdate &update);
};

// The workout the host asked for (start page "workout"); none until one is given.
class SelectedWorkoutId : public Notifier<std::optional<std::int64_t>> {
public:
    std::optional<std::int64_t> build() override { return std::nullopt; }
    void set(std::optional<std::int64_t> id) { setState(id); }
};

inline const auto moduleKeysManagerProvider = NotifierProvider<ModuleKeysManager>::keepAlive();
inline const auto selectedWorkoutIdProvider = NotifierProvider<SelectedWorkoutId>::keepAlive();

} // namespace nuvra
