/*
 * Feeds a completion dialog from three watched sources and carries out its buttons. The route
 * arguments give the assessment id, and attached() then listens to the start page, the next
 * assessment's id and the assessment itself. A change in one of them runs refresh(), which reads
 * all three again and emits a single changed().
 */
#include "features/assessment/assessment_complete_model.h"

#include "theme/text_helpers.h"

#include "app/route_table.h"
#include "bridge/module_keys_manager.h"
#include "bridge/usage_data_manager.h"
#include "data/assessments/assessments_providers.h"
#include "features/assessment/next_assessment.h"

#include <QCoreApplication>

namespace nuvra {

void AssessmentCompleteModel::setRouteArguments(const QVariantMap &arguments) {
    m_arguments = arguments;
    m_id = arguments.value(QStringLiteral("assessmentId")).toLongLong();
    // Subscriptions made earlier still follow the former id, so they are made again for this one;
    // without a scope, attached() makes them later.
    if (scope())
        attached(*scope());
    Q_EMIT changed();
}

void AssessmentCompleteModel::attached(ModuleScope &scope) {
    auto &container = scope.container();
    m_startingPageSub = container.listen(
        moduleKeysManagerProvider.select(&ModuleKeys::startingPage), [this] { refresh(); });
    m_nextSub = container.listen(nextAssessmentIdProvider(m_id), [this] { refresh(); });
    // The screen under the dialog keeps the assessment loaded.
    m_assessmentSub = container.listen(getAssessmentProvider(m_id), [this] { refresh(); });
    refresh();
}

void AssessmentCompleteModel::refresh() {
    auto &container = scope()->container();
    m_startingPage = container.read(moduleKeysManagerProvider).startingPage;
    m_next = container.read(nextAssessmentIdProvider(m_id));
    const auto assessment = container.read(getAssessmentProvider(m_id));
    // While the assessment has no value, the title and video read last stay.
    if (const Assessment *a = assessment.value()) {
        m_video = a->assessmentVideo;
        m_title = a->hasVideo()
                      ? shownText(a->label).toUpper()
                      : QCoreApplication::translate("AssessmentCompleteModel", "Question ");
    }
    Q_EMIT changed();
}

void AssessmentCompleteModel::finish() {
    if (scope())
        scope()->exitModule();
}

void AssessmentCompleteModel::seeAll() {
    if (scope())
        scope()->navigator()->popUntil(QStringLiteral("assessments"));
}

void AssessmentCompleteModel::continueToNext() {
    if (!scope() || !m_next)
        return;
    // Copied before the steps below, which can change m_next or close this dialog.
    const std::int64_t next = *m_next;
    Navigator *navigator = scope()->navigator();
    scope()->container().notifier(usageDataManagerProvider).incrementAssessmentsStarted();
    // The dialog has to go first, so that replace() acts on the assessment page beneath it.
    navigator->pop();
    navigator->replace(routes::assessmentPage(next));
}

} // namespace nuvra
