/*
 * Loads the ready-made templates in two repository requests made one after the other: first those
 * tagged "recommended", then the whole list without a tag. The host's categories are parsed before
 * either request, so a setting of the wrong type fails build() without a fetch. With categories
 * configured, the whole list only serves to fill them and is then emptied.
 */
#include "features/workout/workout_pregenerated_controller.h"

#include "bridge/module_keys_manager.h"
#include "theme/text_helpers.h"

namespace nuvra::workout {

namespace {

QString listText(const auto &records) {
    QStringList parts;
    for (const auto &record : records)
        parts << record.toString();
    return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

// An absent or null setting means no categories, which leads to the plain list; any other value
// that is not an array throws.
std::vector<WorkoutCategory> hostCategories(const std::optional<Json> &configured) {
    std::vector<WorkoutCategory> categories;
    if (!configured || configured->is_null())
        return categories;
    if (!configured->is_array())
        throw JsonError("\"workout_categories\" must be array");
    for (const auto &element : *configured)
        categories.push_back(
            WorkoutCategory::fromJson(json::asObject(element, "workout_categories[]")));
    return categories;
}

} // namespace

QString WorkoutPregeneratedState::toString() const {
    // The multi-argument arg() replaces the placeholders in one pass, so a "%2" inside a record's
    // text stays as it is.
    return QStringLiteral("WorkoutPregeneratedState(recommendedWorkouts: %1, "
                          "categoriesWithWorkouts: %2, workouts: %3)")
        .arg(listText(recommendedWorkouts), listText(categoriesWithWorkouts), listText(workouts));
}

std::vector<WorkoutCategory> categoriesWithWorkouts(const std::vector<WorkoutCategory> &categories,
                                                    const std::vector<WorkoutTemplate> &templates) {
    std::vector<WorkoutCategory> filled;
    for (const auto &category : categories) {
        std::vector<WorkoutTemplate> matching;
        // A template goes into each category it shares a tag with, so one template can appear in
        // several rows.
        for (const auto &t : templates)
            if (elementsAppearInBothList(t.tags, category.tags))
                matching.push_back(t);
        if (matching.empty())
            continue;
        filled.push_back(category);
        filled.back().workoutTemplates = std::move(matching);
    }
    return filled;
}

QCoro::Task<WorkoutPregeneratedState> WorkoutPregeneratedController::build() {
    Ref &r = ref();
    // The keys and the repository are read into locals before the first co_await, so both requests
    // use the same user and repository.
    const auto categories =
        hostCategories(r.watch(moduleKeysManagerProvider.select(&ModuleKeys::workoutCategories)));
    const QString userId = r.watch(moduleKeysManagerProvider.select(&ModuleKeys::userId));
    const auto repository = r.watch(workoutRepositoryProvider);

    std::optional<QString> recommendedTag = QStringLiteral("recommended");
    WorkoutPregeneratedState state;
    state.recommendedWorkouts =
        co_await repository->getPregeneratedWorkouts(userId, recommendedTag);
    std::optional<QString> noTags;
    state.workouts = co_await repository->getPregeneratedWorkouts(userId, noTags);
    // The test is on the configured categories, not the filled ones: if none matches a template,
    // both lists end up empty.
    if (!categories.empty()) {
        state.categoriesWithWorkouts = categoriesWithWorkouts(categories, state.workouts);
        state.workouts.clear();
    }
    co_return state;
}

const AsyncNotifierProvider<WorkoutPregeneratedController> workoutPregeneratedControllerProvider;

} // namespace nuvra::workout
