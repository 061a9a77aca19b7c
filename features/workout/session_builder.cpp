/*
 * Turns generation attributes and equipment into four questions, applies the user's taps to them
 * and requests a workout from the result. The free functions work on plain values; the input
 * controller keeps the question list as its state and replaces it on each tap. The loading
 * controller copies the chosen answers out of it, waits, resets the builder and then asks the
 * repository for a workout, either by those answers or by the selected template's id. Question ids
 * link the steps: every answer carries its question's id, and the query keys are chosen by it.
 */
#include "features/workout/session_builder.h"

#include "bridge/module_keys_manager.h"
#include "core/clock_provider.h"

#include <QCoreApplication>

namespace nuvra::workout {

namespace {

// Shares the id space of the equipment items, so it must differ from all of theirs:
// toggledAnswer() tells answers apart by id alone within a question.
constexpr std::int64_t kNoEquipmentId = -1;
constexpr std::int64_t kTimeQuestion = 0;
constexpr std::int64_t kEquipmentQuestion = 1;
constexpr std::int64_t kBodyAreaQuestion = 2;
constexpr std::int64_t kFocusQuestion = 3;

// The prompt is translated here but the type is kept in English, because the page model compares
// it with fixed strings to size the buttons and translates it only for display.
WorkoutQuestion question(std::int64_t id, const char *type, const char *prompt, const char *icon,
                         bool multipleChoice, std::vector<QuestionAnswer> answers) {
    return WorkoutQuestion{
        .id = id,
        .question = QCoreApplication::translate("SessionBuilder", prompt),
        .answers = std::move(answers),
        .multipleChoice = multipleChoice,
        .type = QString::fromUtf8(type),
        .icon = QString::fromUtf8(icon),
    };
}

// Ids are positions in the list, so they repeat from one question to the next; an answer is
// identified by questionId and id together.
std::vector<QuestionAnswer> textAnswers(std::int64_t questionId, const QStringList &values) {
    std::vector<QuestionAnswer> answers;
    for (qsizetype i = 0; i < values.size(); ++i)
        answers.push_back(
            {.id = i, .questionId = questionId, .description = values[i], .value = values[i]});
    return answers;
}

// Adds the pair only if the key is not there yet, keeping insertion order. After duration=30, a
// call with duration=45 changes nothing.
void putFirst(WorkoutQueryParameters &parameters, const QString &key, const QString &value) {
    for (const auto &[existing, _] : parameters)
        if (existing == key)
            return;
    parameters.emplace_back(key, value);
}

} // namespace

std::vector<WorkoutQuestion> buildWorkoutQuestions(const TemplateAttributes &attributes,
                                                   const std::vector<Equipment> &equipment) {
    std::vector<QuestionAnswer> times;
    for (std::size_t i = 0; i < attributes.duration.size(); ++i) {
        // The bare number is what the query sends and the label is what the user sees: 30 gives
        // value "30" and description "30 min".
        const QString minutes = QString::number(attributes.duration[i]);
        times.push_back(
            {.id = std::int64_t(i),
             .questionId = kTimeQuestion,
             .description = QCoreApplication::translate("SessionBuilder", "%1 min").arg(minutes),
             .value = minutes});
    }
    std::vector<QuestionAnswer> items;
    for (const auto &e : equipment)
        items.push_back({.id = e.id,
                         .questionId = kEquipmentQuestion,
                         .description = e.label,
                         .value = e.label});
    // Added even when the equipment list is empty, so this question can still be answered and the
    // tile after it unlocked.
    items.push_back({.id = kNoEquipmentId,
                     .questionId = kEquipmentQuestion,
                     .description = QCoreApplication::translate("SessionBuilder", "None"),
                     .value = QString()});

    return {
        question(kTimeQuestion, QT_TRANSLATE_NOOP("SessionBuilder", "Time"),
                 QT_TRANSLATE_NOOP("SessionBuilder", "Select the length of your session:"),
                 "assets/clock_icon.svg", false, std::move(times)),
        question(kEquipmentQuestion, QT_TRANSLATE_NOOP("SessionBuilder", "Equipment"),
                 QT_TRANSLATE_NOOP("SessionBuilder", "Select the equipment available to you."),
                 "assets/weight_icon.svg", true, std::move(items)),
        question(kBodyAreaQuestion, QT_TRANSLATE_NOOP("SessionBuilder", "Body Area"),
                 QT_TRANSLATE_NOOP("SessionBuilder", "Choose what area to work on this session:"),
                 "assets/icon_body.svg", false,
                 textAnswers(kBodyAreaQuestion, attributes.areaOfBody)),
        question(kFocusQuestion, QT_TRANSLATE_NOOP("SessionBuilder", "Focus"),
                 QT_TRANSLATE_NOOP("SessionBuilder", "Choose what area to work on this session:"),
                 "assets/type_icon.svg", false, textAnswers(kFocusQuestion, attributes.modality)),
    };
}

// Builds a new list and leaves the given one untouched. The question is matched first, then the
// answer, because answer ids are unique only within a question.
std::vector<WorkoutQuestion> toggledAnswer(const std::vector<WorkoutQuestion> &questions,
                                           const QuestionAnswer &answer, bool multipleChoice) {
    std::vector<WorkoutQuestion> next;
    next.reserve(questions.size());
    for (const auto &q : questions) {
        if (q.id != answer.questionId) {
            next.push_back(q);
            continue;
        }
        std::vector<QuestionAnswer> answers;
        answers.reserve(q.answers.size());
        // Judged by the answer as it was before the tap: unselected "None" is being switched on,
        // selected "None" is being switched off and follows the ordinary rule.
        const bool noneSwitchedOn = answer.id == kNoEquipmentId && !answer.selected;
        for (const auto &a : q.answers) {
            // The tapped answer flips, and the others keep their choice only in a multiple-choice
            // question. Tapping the chosen answer of a single-choice question therefore leaves it
            // with none. With items 7 and 9 chosen, switching "None" on clears both and leaves
            // only id -1.
            bool selected = a.id == answer.id ? !a.selected : multipleChoice && a.selected;
            if (noneSwitchedOn)
                selected = a.id == kNoEquipmentId;
            answers.push_back(a);
            answers.back().selected = selected;
        }
        // Rebuilt from the descriptions in answer order, not in the order of the taps. It is empty
        // when nothing is chosen, which the page model takes as unanswered when it unlocks tiles.
        QStringList chosen;
        for (const auto &a : answers)
            if (a.selected)
                chosen << a.description;
        WorkoutQuestion updated = q;
        updated.answers = std::move(answers);
        updated.expanded = false;
        updated.answersSelected = chosen.join(QLatin1Char('\n'));
        next.push_back(std::move(updated));
    }
    return next;
}

// Equipment answers match no branch and are left out; selectedEquipmentAnswers() gathers them
// under keys of their own.
WorkoutQueryParameters selectedAnswers(const std::vector<WorkoutQuestion> &questions) {
    WorkoutQueryParameters parameters;
    for (const auto &q : questions) {
        for (const auto &a : q.answers) {
            if (!a.selected)
                continue;
            if (a.questionId == kTimeQuestion)
                putFirst(parameters, QStringLiteral("duration"), a.value);
            else if (a.questionId == kBodyAreaQuestion)
                putFirst(parameters, QStringLiteral("area_of_body"), a.value);
            else if (a.questionId == kFocusQuestion)
                putFirst(parameters, QStringLiteral("modality"), a.value);
        }
    }
    return parameters;
}

WorkoutQueryParameters selectedEquipmentAnswers(const std::vector<WorkoutQuestion> &questions) {
    WorkoutQueryParameters parameters;
    for (const auto &q : questions) {
        if (q.id != kEquipmentQuestion)
            continue;
        // The id is part of the key, so putFirst() keeps every distinct item: 4 and 9 give
        // available_equipment[4]=4 and available_equipment[9]=9.
        for (const auto &a : q.answers)
            if (a.selected && a.id != kNoEquipmentId)
                putFirst(parameters, QStringLiteral("available_equipment[%1]").arg(a.id),
                         QString::number(a.id));
        break;
    }
    return parameters;
}

bool isValidWorkoutBuildr(const std::vector<WorkoutQuestion> &questions) {
    std::size_t chosen = 0;
    for (const auto &q : questions)
        for (const auto &a : q.answers)
            chosen += a.selected ? 1 : 0;
    return chosen >= questions.size();
}

// ---- input controller ----

QCoro::Task<std::vector<WorkoutQuestion>> BuildrSessionInputController::build() {
    // Watched, so a different repository makes the questions load again, with all answers
    // unselected.
    const auto repository = ref().watch(workoutRepositoryProvider);
    // The two requests run one after the other, and if either throws, no questions are returned.
    const TemplateAttributes attributes = co_await repository->fetchTemplateAttributes();
    const std::vector<Equipment> equipment = co_await repository->fetchEquipment();
    co_return buildWorkoutQuestions(attributes, equipment);
}

// Without a loaded value this is an empty list, so selected() and selectedEquipment() then return
// no parameters instead of failing.
std::vector<WorkoutQuestion> BuildrSessionInputController::questions() const {
    const auto &current = state().optionalValue();
    return current ? *current : std::vector<WorkoutQuestion>{};
}

void BuildrSessionInputController::toggleAnswer(const QuestionAnswer &answer, bool multipleChoice) {
    setData(toggledAnswer(questions(), answer, multipleChoice));
}

WorkoutQueryParameters BuildrSessionInputController::selected() const {
    return selectedAnswers(questions());
}

WorkoutQueryParameters BuildrSessionInputController::selectedEquipment() const {
    return selectedEquipmentAnswers(questions());
}

const AsyncNotifierProvider<BuildrSessionInputController> buildrSessionInputControllerProvider;

// The value is checked first because an empty list would pass isValidWorkoutBuildr(), 0 being at
// least 0.
const Provider<bool> validWorkoutBuildrProvider = Provider<bool>([](Ref &ref) {
    const auto questions = ref.watch(buildrSessionInputControllerProvider);
    return questions.hasValue() && isValidWorkoutBuildr(*questions.optionalValue());
});

// ---- loading controller ----

QCoro::Task<Workout> BuildrSessionLoadingController::build() {
    Ref &r = ref();
    // Watched, so selecting another workout or clearing the selection starts a new build.
    const std::optional<std::int64_t> workoutId = r.watch(selectedWorkoutIdProvider);
    // The builder's answers, when it is open; a ready-made session or the host's workout needs
    // none, and opening the builder here would fetch its questions for nothing.
    WorkoutQueryParameters parameters;
    WorkoutQueryParameters equipment;
    if (r.exists(buildrSessionInputControllerProvider)) {
        auto &input = r.notifier(buildrSessionInputControllerProvider);
        // Copied before the wait, since the invalidation after it discards the answers.
        parameters = input.selected();
        equipment = input.selectedEquipment();
    }
    const QString userId = r.watch(moduleKeysManagerProvider.select(&ModuleKeys::userId));
    putFirst(parameters, QStringLiteral("user_id"), userId);
    // Equipment keys cannot clash with the ones already present, so a plain append is enough. With
    // everything answered the order is duration, area_of_body, modality, user_id, then the
    // equipment.
    parameters.insert(parameters.end(), equipment.begin(), equipment.end());
    const auto repository = r.watch(workoutRepositoryProvider);
    // Only read, so a change of clock does not restart the build; the shared pointer keeps the
    // clock alive while the coroutine is suspended.
    const std::shared_ptr<Clock> clock = r.read(clockProvider);

    co_await clock->sleep(kGenerationWait);

    // The builder starts over with fresh questions the next time it is shown. `r` is this
    // build's own reference: when the provider was dropped or rebuilt during the wait (another
    // workout selected, another user), it throws here, and this build sends no request.
    r.invalidate(buildrSessionInputControllerProvider);
    r.invalidate(validWorkoutBuildrProvider);
    // With no template selected the gathered parameters describe the workout; otherwise they go
    // unused and only the user and the template id are sent.
    if (!workoutId)
        co_return co_await repository->getWorkoutFromAttributes(std::move(parameters));
    co_return co_await repository->getWorkout(userId, *workoutId);
}

const AsyncNotifierProvider<BuildrSessionLoadingController> buildrSessionLoadingControllerProvider;

// Gives 0 until a workout is there. Two blocks with 4 and 3 exercises give 7.
const Provider<std::int64_t> totalWorkoutExercisesCountProvider =
    Provider<std::int64_t>([](Ref &ref) -> std::int64_t {
        const auto generated = ref.watch(buildrSessionLoadingControllerProvider);
        if (!generated.hasValue())
            return 0;
        std::int64_t count = 0;
        for (const auto &block : generated.optionalValue()->workoutTemplateBody.workoutBlocks)
            count += std::int64_t(block.workoutExercises.size());
        return count;
    });

} // namespace nuvra::workout
