#pragma once

// The workout feature's one door to the backend: equipment and generation attributes for the
// session builder, generated workouts, and the ready-made templates. Every answer is the
// backend's envelope of "success", "result" and "error_message".

#include "core/provider.h"
#include "data/workout/workout_records.h"

#include <QCoroTask>
#include <QString>

#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace nuvra::workout {

// Every failure of the repository, whatever its cause; the message says what went wrong and
// never reaches the screen.
class WorkoutRepositoryError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Generation answers in the order the builder made them; sent as they stand.
using WorkoutQueryParameters = std::vector<std::pair<QString, QString>>;

class IWorkoutRepository {
public:
    virtual ~IWorkoutRepository() = default;

    virtual QCoro::Task<std::vector<Equipment>> fetchEquipment() = 0;
    virtual QCoro::Task<TemplateAttributes> fetchTemplateAttributes() = 0;
    virtual QCoro::Task<Workout> getWorkout(QString userId, std::int64_t workoutId) = 0;
    virtual QCoro::Task<Workout> getWorkoutFromAttributes(WorkoutQueryParameters parameters) = 0;
    virtual QCoro::Task<std::vector<WorkoutTemplate>>
    getPregeneratedWorkouts(QString userId, std::optional<QString> tags = std::nullopt) = 0;
};

// Takes the general HTTP client from the container each time an operation runs, so a change
// of the keys reaches the next request.
class WorkoutRepository final : public IWorkoutRepository {
public:
    explicit WorkoutRepository(ContainerHandle container)
        : m_container(std::move(container)) {}

    QCoro::Task<std::vector<Equipment>> fetchEquipment() override;
    QCoro::Task<TemplateAttributes> fetchTemplateAttributes() override;
    QCoro::Task<Workout> getWorkout(QString userId, std::int64_t workoutId) override;
    QCoro::Task<Workout> getWorkoutFromAttributes(WorkoutQueryParameters parameters) override;
    QCoro::Task<std::vector<WorkoutTemplate>>
    getPregeneratedWorkouts(QString userId, std::optional<QString> tags = std::nullopt) override;

private:
    ContainerHandle m_container;
};

// Lives as long as the container.
extern const Provider<std::shared_ptr<IWorkoutRepository>> workoutRepositoryProvider;

} // namespace nuvra::workout
