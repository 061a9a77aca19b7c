/*
 * Shows the builder's questions as rows for QML and sends taps and the build request back. A
 * change in the questions or in their validity runs refresh(), which reads both and rebuilds the
 * rows; a tap goes to the input controller, and its new state returns by the same path. The rows
 * point to answer lists owned by this model, so those lists must outlive the rows that show them.
 */
#include "features/workout/session_builder_page_model.h"

#include "theme/text_helpers.h"

#include "app/route_table.h"
#include "bridge/module_keys_manager.h"
#include "features/workout/session_builder.h"

#include <QCoreApplication>

namespace nuvra::workout {

// Compares the untranslated type, so it must get the question's own type and not the title shown
// on the tile. Any other type, such as "Time", gets the square size.
QSizeF answerButtonSize(const QString &type) {
    if (type == QLatin1String("Equipment"))
        return {140, 40};
    if (type == QLatin1String("Body Area"))
        return {350, 53};
    if (type == QLatin1String("Focus"))
        return {93, 166};
    return {75, 75};
}

SessionBuilderPageModel::SessionBuilderPageModel(QObject *parent)
    : ViewModel(parent) {}

void SessionBuilderPageModel::attached(ModuleScope &scope) {
    m_input = scope.container().listen(buildrSessionInputControllerProvider, [this] { refresh(); });
    m_validity = scope.container().listen(validWorkoutBuildrProvider, [this] { refresh(); });
    refresh();
}

void SessionBuilderPageModel::refresh() {
    Container &container = scope()->container();
    const auto input = container.read(buildrSessionInputControllerProvider);
    const auto phase = PagePhase::of(input);
    if (phase != m_phase) {
        m_phase = phase;
        Q_EMIT phaseChanged();
    }
    // Without a value the list becomes empty and the tiles go away.
    m_questions = input.optionalValue().value_or(std::vector<WorkoutQuestion>{});
    m_valid = container.read(validWorkoutBuildrProvider);
    showQuestions();
    Q_EMIT questionsChanged();
}

void SessionBuilderPageModel::showQuestions() {
    // Lists are added only for new places and otherwise reused, so a row's answers pointer stays
    // the same when a tap changes the selection.
    while (m_answers.size() < m_questions.size())
        m_answers.push_back(std::make_unique<BuilderAnswerRows>());
    std::vector<BuilderQuestionRow> rows;
    for (std::size_t i = 0; i < m_questions.size(); ++i) {
        const WorkoutQuestion &q = m_questions[i];
        std::vector<BuilderAnswerRow> answers;
        for (const auto &a : q.answers)
            answers.push_back({.description = shownText(a.description), .selected = a.selected});
        m_answers[i]->setRows(std::move(answers));
        const QSizeF button = answerButtonSize(q.type);
        // Once "30 min" is chosen for the first question, the second tile unlocks; the third stays
        // locked until equipment is chosen, and "None" counts, as its label is not empty.
        rows.push_back(
            {.questionId = qint64(q.id),
             .type = QCoreApplication::translate("SessionBuilder", q.type.toUtf8().constData()),
             .question = shownText(q.question),
             .icon = q.icon,
             .answersSelected = q.answersSelected,
             // A tile opens once the question before it is answered.
             .unlocked = i == 0 || !m_questions[i - 1].answersSelected.isEmpty(),
             .buttonWidth = button.width(),
             .buttonHeight = button.height(),
             .answers = m_answers[i].get()});
    }
    m_rows.setRows(std::move(rows));
    // Dropped after the rows that show them.
    m_answers.resize(m_rows.rows().size());
}

void SessionBuilderPageModel::toggleAnswer(int questionIndex, int answerIndex) {
    if (!scope() || questionIndex < 0 || std::size_t(questionIndex) >= m_questions.size())
        return;
    const WorkoutQuestion &q = m_questions[std::size_t(questionIndex)];
    if (answerIndex < 0 || std::size_t(answerIndex) >= q.answers.size())
        return;
    // The answer is a reference into m_questions, which refresh() replaces; the controller
    // computes the new list from it before publishing anything.
    scope()
        ->container()
        .notifier(buildrSessionInputControllerProvider)
        .toggleAnswer(q.answers[std::size_t(answerIndex)], q.multipleChoice);
}

bool SessionBuilderPageModel::buildSession() {
    if (!scope() || !m_valid)
        return false;
    ++m_rebuildCount;
    Q_EMIT rebuildCountChanged();
    Container &container = scope()->container();
    // The answers decide what is generated, even after a ready-made session was opened.
    container.invalidate(selectedWorkoutIdProvider);
    // Discards any earlier workout, so pressing again with no template selected generates anew.
    // Both invalidations come before the push, so the loading page starts from the new build.
    container.invalidate(buildrSessionLoadingControllerProvider);
    scope()->navigator()->push(routes::sessionLoadingPage());
    return true;
}

} // namespace nuvra::workout
