/*
 * Loads one assessment and embeds a page model for it whose results go to the flow. Attaching
 * subscribes to the assessment's provider and refreshes at once; a refresh turns the provider's
 * state into a phase, and the first data builds the content. The content's two callbacks lead back
 * here, one handing its answers to fetchNextPage(), the other ending the flow.
 */
#include "features/relief/relief_assessment_model.h"

#include "data/assessments/assessments_providers.h"

#include <QPointer>
#include <QQmlEngine>

namespace nuvra {

ReliefAssessmentModel::~ReliefAssessmentModel() {
    m_content.reset();
}

// Has to be set before attaching, since attached() subscribes with the id it finds.
void ReliefAssessmentModel::setAssessmentId(qint64 id) {
    if (m_assessmentId == id)
        return;
    m_assessmentId = id;
    Q_EMIT assessmentIdChanged();
}

void ReliefAssessmentModel::attached(ModuleScope &scope) {
    m_load = scope.container().listen(getAssessmentProvider(m_assessmentId), [this] { refresh(); });
    refresh();
}

void ReliefAssessmentModel::refresh() {
    // The content is made once: the answers being given belong to it.
    if (m_content)
        return;
    const auto value = scope()->container().read(getAssessmentProvider(m_assessmentId));
    const PagePhase::Value before = m_phase;
    if (value.hasError()) {
        m_phase = PagePhase::Error;
    } else if (value.hasData()) {
        QPointer<ReliefAssessmentModel> self(this);
        m_content = std::make_unique<AssessmentPageModel>();
        // The unique_ptr frees the content, so the QML engine must not collect it as well.
        QQmlEngine::setObjectOwnership(m_content.get(), QQmlEngine::CppOwnership);
        m_content->embed(
            *value.value(),
            [self](Json values) {
                if (self)
                    self->fetchNextPage(std::move(values));
            },
            [self] {
                if (self)
                    self->endFlow();
            },
            true);
        m_content->attach(*scope());
        m_phase = PagePhase::Content;
    } else {
        m_phase = PagePhase::Loading;
    }
    if (m_phase != before)
        Q_EMIT phaseChanged();
}

} // namespace nuvra
