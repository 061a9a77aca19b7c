/*
 * Holds one series' answers, position and submission status in a single state value that is
 * replaced through copyWith, never edited in place. build takes the questions from the list
 * already loaded, addAnswer files an answer under the current question, the two moves change the
 * question, and submitAnswers posts the whole map. currentAnswerQuestion repeats the map's entry
 * for the current question, so each move has to look it up again.
 */
#include "features/assessment_series/assessment_series.h"

#include "bridge/module_keys_manager.h"
#include "bridge/usage_data_manager.h"
#include "data/assessments/assessments_providers.h"

namespace nuvra {

// A field left unset keeps its old value, so an empty text or map still counts as a new value. The
// series info, its questions and their total have no patch field: build alone sets them.
AssessmentSeriesState AssessmentSeriesState::copyWith(const Patch &patch) const {
    AssessmentSeriesState next = *this;
    if (patch.answers)
        next.answers = *patch.answers;
    if (patch.currentAnswerQuestion)
        next.currentAnswerQuestion = *patch.currentAnswerQuestion;
    if (patch.currentAssessment)
        next.currentAssessment = *patch.currentAssessment;
    if (patch.currentNumberQuestion)
        next.currentNumberQuestion = *patch.currentNumberQuestion;
    if (patch.status)
        next.status = *patch.status;
    return next;
}

Json AssessmentSeriesState::answersJson() const {
    // In question order, the order they were given in: the map alone would sort the ids as
    // texts ("10" before "9").
    Json values = Json::object();
    for (const auto &assessment : assessments) {
        const auto found = answers.find(QString::number(assessment.id));
        if (found != answers.end())
            values[found->first.toStdString()] = found->second.toStdString();
    }
    // An answer whose id matches none of the questions is still sent, added after the others.
    for (const auto &[id, answer] : answers)
        if (!values.contains(id.toStdString()))
            values[id.toStdString()] = answer.toStdString();
    return values;
}

QString AssessmentSeriesState::toString() const {
    QStringList pairs;
    for (const auto &[id, answer] : answers)
        pairs << id + QStringLiteral(": ") + answer;
    // One arg call fills all the places at once, so a "%1" inside a name or an answer stays as it
    // is.
    return QStringLiteral("AssessmentSeriesState(assessmentInfo: %1, currentAssessment: %2, "
                          "totalQuestions: %3, currentNumberQuestion: %4, answers: {%5}, "
                          "currentAnswerQuestion: %6, status: %7)")
        .arg(assessmentInfo.toString(), QString::number(currentAssessment.id),
             QString::number(totalQuestions), QString::number(currentNumberQuestion),
             pairs.join(QStringLiteral(", ")), currentAnswerQuestion, nuvra::toString(status));
}

AssessmentSeries::AssessmentSeries(std::int64_t serieId)
    : m_serieId(serieId) {}

AssessmentSeriesState AssessmentSeries::build() {
    // Marks a new state, so that a submission begun under the previous one can tell that its
    // result no longer belongs here.
    ++*m_generation;
    AssessmentSeriesState initial;
    // Read, not watched: submitAnswers invalidates this list, and a watch would then rebuild the
    // state and lose the answers and the success status.
    const auto list = ref().read(assessmentsProvider);
    // The list fetched again after a submission still offers the entries it showed.
    if (list.hasError() || !list.hasValue())
        return initial;
    for (const auto &category : *list.value()) {
        for (const auto &info : category.assessmentInfos) {
            if (info.assessmentSerieId != m_serieId)
                continue;
            initial.assessmentInfo = info;
            initial.assessments = info.assessments;
            initial.totalQuestions = int(info.assessments.size());
            // A series without questions keeps its info but has a total of 0, so hasQuestions is
            // false and addAnswer ignores input.
            if (!info.assessments.empty())
                initial.currentAssessment = info.assessments.front();
            return initial;
        }
    }
    return initial;
}

void AssessmentSeries::addAnswer(const std::optional<QString> &answer) {
    if (!answer || !state().hasQuestions())
        return;
    auto answers = state().answers;
    // Answering the same question again replaces its entry, so the count that isValid compares
    // does not grow.
    answers[QString::number(state().currentAssessment.id)] = *answer;
    setState(state().copyWith({.answers = answers, .currentAnswerQuestion = *answer}));
}

void AssessmentSeries::setNextAssessment() {
    const int q = state().currentNumberQuestion;
    if (q + 1 > state().totalQuestions)
        return;
    // The position counts from 1 and the index from 0, so q already points at the next question:
    // on question 2, index 2 is the third.
    const Assessment next = state().assessments[std::size_t(q)];
    const auto found = state().answers.find(QString::number(next.id));
    setState(state().copyWith(
        {.currentAnswerQuestion = found == state().answers.end() ? QString() : found->second,
         .currentAssessment = next,
         .currentNumberQuestion = q + 1}));
}

void AssessmentSeries::setPreviousAssessment() {
    const int q = state().currentNumberQuestion;
    if (q < 2)
        return;
    // Two less for the same reason: on question 3, index 1 is the second question.
    const Assessment previous = state().assessments[std::size_t(q - 2)];
    auto answers = state().answers;
    // Dropping the answer also lowers the count behind isValid. Going back from an answered
    // question 3 of 3 leaves two answers, so the next confirm moves forward instead of posting.
    if (!state().currentAnswerQuestion.isEmpty())
        answers.erase(QString::number(state().currentAssessment.id));
    const auto found = answers.find(QString::number(previous.id));
    const QString previousAnswer = found == answers.end() ? QString() : found->second;
    setState(state().copyWith({.answers = answers,
                               .currentAnswerQuestion = previousAnswer,
                               .currentAssessment = previous,
                               .currentNumberQuestion = q - 1}));
}

QCoro::Task<void> AssessmentSeries::submitAnswers() {
    if (state().status == FormSubmissionStatus::inProgress)
        co_return;
    // Set before the first suspension, so a second call during the post stops at the check above.
    setState(state().copyWith({.status = FormSubmissionStatus::inProgress}));
    const QString userId = ref().watch(moduleKeysManagerProvider.select(&ModuleKeys::userId));
    const auto repository = ref().read(assessmentsRepositoryProvider);
    // What the code after the await needs is taken now, because this notifier may be rebuilt or
    // destroyed while the post runs.
    const ContainerHandle container = ref().containerHandle();
    const std::weak_ptr<std::uint64_t> generation = m_generation;
    const std::uint64_t startedIn = *m_generation;
    Json values = state().answersJson();

    bool posted = false;
    try {
        co_await repository->submitAssessmentValue(userId, std::move(values));
        posted = true;
    } catch (...) {
        // Shown as the failed status; answers and position stay.
    }

    // The lock fails once the notifier is gone, and the order of the tests then keeps mounted()
    // and setState from being reached. A changed count means build ran during the post, so the
    // status is left alone.
    const auto alive = generation.lock();
    if (alive && *alive == startedIn && mounted())
        setState(state().copyWith(
            {.status = posted ? FormSubmissionStatus::success : FormSubmissionStatus::failure}));
    if (!posted)
        co_return;
    // Done even if the series screen has closed, since the post went through: the list has to be
    // fetched again and the submission counted.
    if (Container *c = container.get()) {
        c->invalidate(assessmentsProvider);
        c->notifier(usageDataManagerProvider).incrementAssessmentsSubmitted();
    }
}

const Family<NotifierProvider<AssessmentSeries>, std::int64_t> assessmentSeriesProvider =
    NotifierProvider<AssessmentSeries>::family<std::int64_t>(
        [](std::int64_t id) { return std::make_unique<AssessmentSeries>(id); });

} // namespace nuvra
