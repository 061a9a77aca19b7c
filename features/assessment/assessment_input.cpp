/*
 * Holds the answers to one assessment and takes them from picking through confirming to posting.
 * addAnswer() writes the side being answered; confirmAnswer() either opens the right side of a
 * bilateral assessment or starts submitAnswers(), and each step publishes a new state made by
 * copyWith(). The number of answers is what marks the side: with none or one a bilateral
 * assessment is on the left, with two on the right. A post can outlast the build or the object
 * that began it, so a shared build counter decides whether its outcome still reaches the state.
 */
#include "features/assessment/assessment_input.h"

#include "bridge/module_keys_manager.h"
#include "bridge/usage_data_manager.h"
#include "data/assessments/assessments_providers.h"

#include <QCoreApplication>

namespace nuvra {

QString toString(FormSubmissionStatus status) {
    switch (status) {
    case FormSubmissionStatus::initial:
        return QStringLiteral("initial");
    case FormSubmissionStatus::inProgress:
        return QStringLiteral("inProgress");
    case FormSubmissionStatus::success:
        return QStringLiteral("success");
    case FormSubmissionStatus::failure:
        return QStringLiteral("failure");
    }
    return {};
}

// An unset patch field keeps the old value, while one set to an empty string replaces it, which is
// how confirmAnswer() clears the answer for the right side.
AssessmentInputState AssessmentInputState::copyWith(const Patch &patch) const {
    return AssessmentInputState{
        .assessment = assessment,
        .answers = patch.answers.value_or(answers),
        .answer = patch.answer.value_or(answer),
        .status = patch.status.value_or(status),
    };
}

// The count of answers picks the form, not isBilateral. For id 7, ["3"] gives {"7": "3"} and ["3",
// "5"] gives {"7": {"left_value": "3", "right_value": "5"}}; a bilateral state with only its left
// side gives the first form too.
Json AssessmentInputState::mapValues() const {
    const std::string id = std::to_string(assessment.id);
    if (answers.size() == 2)
        return Json{{id, Json{{"left_value", answers[0].toStdString()},
                              {"right_value", answers[1].toStdString()}}}};
    if (answers.size() == 1)
        return Json{{id, answers[0].toStdString()}};
    return Json::object();
}

QString AssessmentInputState::toString() const {
    return QStringLiteral("AssessmentInputState(assessment: %1, answers: [%2], answer: %3, "
                          "status: %4)")
        .arg(QString::number(assessment.id), answers.join(QStringLiteral(", ")), answer,
             nuvra::toString(status));
}

AssessmentInput::AssessmentInput(Assessment assessment)
    : m_assessment(std::move(assessment)) {}

AssessmentInput::~AssessmentInput() = default;

AssessmentInputState AssessmentInput::build() {
    // A post still running remembers the old number, so its outcome can't land in the fresh state.
    ++*m_generation;
    return AssessmentInputState{.assessment = m_assessment};
}

void AssessmentInput::addAnswer(const std::optional<QString> &answer) {
    if (!answer)
        return;
    // Bilateral example: picking "2" gives ["2"], and "4" before confirming gives ["4"].
    // Confirming makes it ["4", ""], and a pick of "1" then gives ["4", "1"].
    QStringList answers = state().answers;
    if (state().assessment.isBilateral) {
        // The left side is fixed once it was confirmed: only the right side changes then.
        if (answers.isEmpty())
            answers.append(*answer);
        else if (answers.size() == 1)
            answers[0] = *answer;
        else if (answers.size() == 2)
            answers[1] = *answer;
        else
            return;
    } else if (answers.isEmpty()) {
        answers.append(*answer);
    } else {
        answers[0] = *answer;
    }
    setState(state().copyWith({.answer = *answer, .answers = answers}));
}

void AssessmentInput::confirmAnswer() {
    const AssessmentInputState &current = state();
    if (current.status == FormSubmissionStatus::inProgress)
        return;
    const std::string id = std::to_string(current.assessment.id);
    if (!current.assessment.isBilateral) {
        if (current.answers.isEmpty())
            return;
        submitAnswers(Json{{id, current.answers[0].toStdString()}});
        return;
    }
    if (current.answers.size() == 1) {
        // The appended "" brings the count to two, which turns the step to the right side, and the
        // emptied answer keeps isValid() false until that side is picked.
        setState(
            current.copyWith({.answer = QString(), .answers = current.answers + QStringList{""}}));
        return;
    }
    if (current.answers.size() == 2)
        submitAnswers(current.mapValues());
}

QCoro::Task<void> AssessmentInput::submitAnswers(Json values) {
    // The coroutine runs up to its first suspension within the caller's call, so a second
    // confirmAnswer() already finds inProgress and returns.
    setState(state().copyWith({.status = FormSubmissionStatus::inProgress}));
    // Watched: another user starts this assessment afresh.
    const QString userId = ref().watch(moduleKeysManagerProvider.select(&ModuleKeys::userId));
    const auto repository = ref().read(assessmentsRepositoryProvider);
    // Taken before the wait, because afterwards the object may be gone and only these locals can
    // tell.
    const ContainerHandle container = ref().containerHandle();
    const std::weak_ptr<std::uint64_t> generation = m_generation;
    const std::uint64_t startedIn = *m_generation;

    bool posted = false;
    try {
        co_await repository->submitAssessmentValue(userId, std::move(values));
        posted = true;
    } catch (...) {
        // Shown as the failed status; the answers stay for another try.
    }

    // `this` is touched only while it is alive and still in the build that posted.
    const auto alive = generation.lock();
    // The order of the tests matters: mounted() may be called only once the lock has shown that
    // the object lives. A post begun in build 1 finds 2 after a rebuild, and its outcome is
    // dropped.
    if (alive && *alive == startedIn && mounted())
        setState(state().copyWith(
            {.status = posted ? FormSubmissionStatus::success : FormSubmissionStatus::failure}));
    if (!posted)
        co_return;
    if (Container *c = container.get()) {
        c->invalidate(assessmentsProvider);
        c->notifier(usageDataManagerProvider).incrementAssessmentsSubmitted();
    }
}

const Family<NotifierProvider<AssessmentInput>, Assessment> assessmentInputProvider =
    NotifierProvider<AssessmentInput>::family<Assessment>([](Assessment assessment) {
        return std::make_unique<AssessmentInput>(std::move(assessment));
    });

// A bilateral assessment stays on the left with one answer, since that answer can still be
// changed; only the second entry moves it on.
AssessmentStep assessmentStep(const AssessmentInputState &state) {
    if (!state.assessment.isBilateral)
        return {QCoreApplication::translate("AssessmentInput", "Confirm"),
                QStringLiteral("assesment"), QString()};
    if (state.answers.size() == 2)
        return {QCoreApplication::translate("AssessmentInput", "Confirm Values"),
                QStringLiteral("assesment-right"),
                QCoreApplication::translate("AssessmentInput", "Right")};
    return {QCoreApplication::translate("AssessmentInput", "Confirm Side"),
            QStringLiteral("assesment-left"),
            QCoreApplication::translate("AssessmentInput", "Left")};
}

} // namespace nuvra
