#pragma once

// The session builder: four questions made from the backend's generation attributes and
// equipment, the answers the user picks, and the workout generated from them (or from a
// ready-made template when one is selected).

#include "core/clock.h"
#include "core/provider.h"
#include "data/workout/workout_repository.h"

#include <vector>

namespace nuvra::workout {

// The four questions in order (time, equipment, body area, focus), every answer unselected.
std::vector<WorkoutQuestion> buildWorkoutQuestions(const TemplateAttributes &attributes,
                                                   const std::vector<Equipment> &equipment);

// The questions after a tap on `answer`: it flips; in a single-choice question the others clear;
// switching "None" on clears every other equipment answer.
std::vector<WorkoutQuestion> toggledAnswer(const std::vector<WorkoutQuestion> &questions,
                                           const QuestionAnswer &answer, bool multipleChoice);

// "duration", "area_of_body" and "modality" of the chosen answers (the first one wins).
WorkoutQueryParameters selectedAnswers(const std::vector<WorkoutQuestion> &questions);

// "available_equipment[<id>]" = id for each chosen equipment item; "None" gives none.
WorkoutQueryParameters selectedEquipmentAnswers(const std::vector<WorkoutQuestion> &questions);

// At least as many chosen answers, over all questions, as there are questions.
bool isValidWorkoutBuildr(const std::vector<WorkoutQuestion> &questions);

class BuildrSessionInputController : public AsyncNotifier<std::vector<WorkoutQuestion>> {
public:
    QCoro::Task<std::vector<WorkoutQuestion>> build() override;

    void toggleAnswer(const QuestionAnswer &answer, bool multipleChoice);
    WorkoutQueryParameters selected() const;
    WorkoutQueryParameters selectedEquipment() const;

private:
    std::vector<WorkoutQuestion> questions() const;
};

class BuildrSessionLoadingController : public AsyncNotifier<Workout> {
public:
    // The wait before generating, which the loading page shows.
    static constexpr Milliseconds kGenerationWait{2000};

    QCoro::Task<Workout> build() override;
};

extern const AsyncNotifierProvider<BuildrSessionInputController>
    buildrSessionInputControllerProvider;
extern const Provider<bool> validWorkoutBuildrProvider;
extern const AsyncNotifierProvider<BuildrSessionLoadingController>
    buildrSessionLoadingControllerProvider;
// Exercises of the generated workout, each block counted once whatever its repetitions.
extern const Provider<std::int64_t> totalWorkoutExercisesCountProvider;

} // namespace nuvra::workout
