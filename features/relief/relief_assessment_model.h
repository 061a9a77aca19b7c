#pragma once

// An assessment of the flow: its answers go to the flow instead of the backend's answer store.

#include "core/provider.h"
#include "features/assessment/assessment_page_model.h"
#include "features/relief/relief_screen_model.h"
#include "ui/page_phase.h"

#include <QtQml/qqmlregistration.h>

#include <memory>

namespace nuvra {

class ReliefAssessmentModel : public nuvra::ReliefScreenModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(
        double assessmentId READ assessmentId WRITE setAssessmentId NOTIFY assessmentIdChanged)
    Q_PROPERTY(nuvra::PagePhase::Value phase READ phase NOTIFY phaseChanged)
    // Made when the phase turns to content.
    Q_PROPERTY(nuvra::AssessmentPageModel *content READ content NOTIFY phaseChanged)

public:
    using ReliefScreenModel::ReliefScreenModel;
    ~ReliefAssessmentModel() override;

    qint64 assessmentId() const { return m_assessmentId; }
    void setAssessmentId(qint64 id);
    PagePhase::Value phase() const { return m_phase; }
    AssessmentPageModel *content() const { return m_content.get(); }

Q_SIGNALS:
    void assessmentIdChanged();
    void phaseChanged();

protected:
    void attached(ModuleScope &scope) override;

private:
    void refresh();

    qint64 m_assessmentId = 0;
    PagePhase::Value m_phase = PagePhase::Loading;
    Subscription m_load;
    std::unique_ptr<AssessmentPageModel> m_content;
};

} // namespace nuvra
