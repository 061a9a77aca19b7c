#pragma once

// The ready-made sessions: the recommended templates, and either every template or the host's
// categories filled with the templates that share a tag with them.

#include "core/provider.h"
#include "data/workout/workout_repository.h"

#include <vector>

namespace nuvra::workout {

struct WorkoutPregeneratedState {
    std::vector<WorkoutTemplate> recommendedWorkouts;
    // The host's categories that matched at least one template, each filled with its templates.
    std::vector<WorkoutCategory> categoriesWithWorkouts;
    // Every template when the host names no category; empty when it names any.
    std::vector<WorkoutTemplate> workouts;

    QString toString() const;
    bool operator==(const WorkoutPregeneratedState &) const = default;
};

// Fills the categories, in the host's order, with the templates (in list order) that share at
// least one tag with each; a category that matches nothing is left out.
std::vector<WorkoutCategory> categoriesWithWorkouts(const std::vector<WorkoutCategory> &categories,
                                                    const std::vector<WorkoutTemplate> &templates);

class WorkoutPregeneratedController : public AsyncNotifier<WorkoutPregeneratedState> {
public:
    QCoro::Task<WorkoutPregeneratedState> build() override;
};

extern const AsyncNotifierProvider<WorkoutPregeneratedController>
    workoutPregeneratedControllerProvider;

} // namespace nuvra::workout
