/*
 * Drives the numbered-question screen from a copy of one series' state. Calls from QML go to the
 * series notifier; its change comes back through the subscription to stateChanged, which renews
 * the copy, refills the choices for a new question and emits changed, so the getters only read the
 * copy. Until a scope is attached there is no copy, and the calls do nothing. The second model
 * serves the completion dialog.
 */
#include "features/assessment_series/assessment_series_page_model.h"

#include "theme/text_helpers.h"

#include "app/route_table.h"
#include "features/assessment/assessment_page_model.h"
#include "ui/navigator.h"
#include "ui/nuvra_dialog.h"

#include <QCoreApplication>
#include <QPointer>

namespace nuvra {

// Works on either side of attached: before it only the id is kept, and attached subscribes later;
// after it the model moves to the new series at once. A missing "seriesId" reads as 0.
void AssessmentSeriesPageModel::setRouteArguments(const QVariantMap &arguments) {
    m_arguments = arguments;
    m_serieId = arguments.value(QStringLiteral("seriesId")).toLongLong();
    if (scope())
        subscribe();
    Q_EMIT changed();
}

void AssessmentSeriesPageModel::attached(ModuleScope &) {
    subscribe();
}

void AssessmentSeriesPageModel::subscribe() {
    const auto provider = assessmentSeriesProvider(m_serieId);
    m_sub = scope()->container().listen(provider, [this] { stateChanged(); });
    // Cleared so that the new series is not compared with the status and question of the earlier
    // one. The direct call then fills the copy without waiting for a change.
    m_state.reset();
    stateChanged();
}

void AssessmentSeriesPageModel::stateChanged() {
    // Taken before the copy is replaced, because the completion dialog below opens on the step
    // into success, not on each later change while the status stays there.
    const auto previous = m_state ? std::optional(m_state->status) : std::nullopt;
    auto state = scope()->container().read(assessmentSeriesProvider(m_serieId));
    const bool sameQuestion = m_state && m_state->currentAssessment == state.currentAssessment;
    m_state = std::move(state);
    if (!sameQuestion)
        m_choices.setRows(choiceRowsOf(m_state->currentAssessment));
    Q_EMIT changed();
    if (m_state->status == FormSubmissionStatus::success &&
        previous != FormSubmissionStatus::success) {
        const AssessmentInfo &info = m_state->assessmentInfo;
        scope()->navigator()->push(
            routes::assessmentSeriesCompleteDialog(info.name, info.thumbnailUrl));
    }
}

PagePhase::Value AssessmentSeriesPageModel::phase() const {
    return m_state && m_state->hasQuestions() ? PagePhase::Content : PagePhase::Error;
}

QString AssessmentSeriesPageModel::title() const {
    if (!m_state)
        return {};
    return QCoreApplication::translate("AssessmentSeriesPageModel", "Question %1/%2")
        .arg(m_state->currentNumberQuestion)
        .arg(m_state->totalQuestions)
        .toUpper();
}

QString AssessmentSeriesPageModel::label() const {
    return m_state ? shownText(m_state->currentAssessment.label) : QString();
}

QString AssessmentSeriesPageModel::inputType() const {
    return m_state ? inputTypeOf(m_state->currentAssessment) : QString();
}

QString AssessmentSeriesPageModel::video() const {
    return m_state ? m_state->currentAssessment.assessmentVideo : QString();
}

QString AssessmentSeriesPageModel::inputKey() const {
    return m_state ? QString::number(m_state->currentAssessment.id) : QString();
}

QString AssessmentSeriesPageModel::initialAnswer() const {
    return m_state ? m_state->currentAnswerQuestion : QString();
}

QString AssessmentSeriesPageModel::buttonText() const {
    return m_state && m_state->currentNumberQuestion == m_state->totalQuestions
               ? QCoreApplication::translate("AssessmentSeriesPageModel", "Complete")
               : QCoreApplication::translate("AssessmentSeriesPageModel", "Continue");
}

bool AssessmentSeriesPageModel::showButton() const {
    // An empty answer counts as none, so the button stays hidden until the current question has a
    // text recorded.
    return m_state && !m_state->currentAnswerQuestion.isEmpty() && !submitting();
}

bool AssessmentSeriesPageModel::submitting() const {
    return m_state && m_state->status == FormSubmissionStatus::inProgress;
}

void AssessmentSeriesPageModel::addAnswer(const QString &answer) {
    if (scope())
        scope()->container().notifier(assessmentSeriesProvider(m_serieId)).addAnswer(answer);
}

void AssessmentSeriesPageModel::confirm() {
    // showButton guards more than the view: it stops a confirm without an answer or during a
    // running post.
    if (!scope() || !showButton())
        return;
    auto &series = scope()->container().notifier(assessmentSeriesProvider(m_serieId));
    // With five questions, confirming the fourth answer finds 4 of 5 and moves on; the fifth makes
    // 5 of 5 and posts. The task is not awaited, as its outcome arrives through the state's
    // status.
    if (m_state->isValid())
        series.submitAnswers();
    else
        series.setNextAssessment();
}

void AssessmentSeriesPageModel::back() {
    if (!scope() || !m_state)
        return;
    if (m_state->currentNumberQuestion <= 1) {
        scope()->navigator()->pop();
        return;
    }
    scope()->container().notifier(assessmentSeriesProvider(m_serieId)).setPreviousAssessment();
}

void AssessmentSeriesPageModel::close() {
    if (scope())
        askToLeave();
}

QCoro::Task<> AssessmentSeriesPageModel::askToLeave() {
    // The navigator may be destroyed while the dialog waits for the user, so it is held weakly and
    // tested again afterwards. Past the await only locals are used, not this model, which may be
    // gone by then.
    QPointer<Navigator> navigator(scope()->navigator());
    // Named first: GCC 12 mishandles braced temporaries in a co_await's arguments.
    Route leave = routes::leaveDialog(QCoreApplication::translate(
        "AssessmentSeriesPageModel", "If you leave now, your responses won't be saved."));
    auto dialog = NuvraDialog::show(*navigator, leave);
    const QVariant leaving = co_await dialog;
    // Nothing is posted: leaving drops the series' answers with its screen.
    // Later: the dialog's pop is still under way when its result arrives.
    if (navigator && leaving.toBool())
        QMetaObject::invokeMethod(
            navigator.data(), [navigator] { navigator->pop(); }, Qt::QueuedConnection);
}

void AssessmentSeriesCompleteModel::seeAll() {
    if (!scope())
        return;
    // Kept in a local so that nothing is read from this model once the first pop has closed its
    // dialog.
    Navigator *navigator = scope()->navigator();
    navigator->pop(); // this dialog
    navigator->pop(); // the series screen, which uncovers the list
}

} // namespace nuvra
