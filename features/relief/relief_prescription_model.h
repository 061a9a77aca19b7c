#pragma once

// A prescription of the flow: its end (or next) asks for the next page, and leaving asks first.

#include "features/prescriptions/prescription_page_model.h"
#include "features/relief/relief_screen_model.h"

#include <QtQml/qqmlregistration.h>

#include <memory>

namespace nuvra {

class ReliefPrescriptionModel : public nuvra::ReliefScreenModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double prescribedExerciseId READ prescribedExerciseId WRITE setPrescribedExerciseId
                   NOTIFY prescribedExerciseIdChanged)
    Q_PROPERTY(nuvra::PrescriptionPageModel *page READ page NOTIFY pageChanged)

public:
    using ReliefScreenModel::ReliefScreenModel;
    ~ReliefPrescriptionModel() override;

    qint64 prescribedExerciseId() const { return m_id; }
    void setPrescribedExerciseId(qint64 id);
    PrescriptionPageModel *page() const { return m_page.get(); }

Q_SIGNALS:
    void prescribedExerciseIdChanged();
    void pageChanged();

protected:
    void attached(ModuleScope &scope) override;

private:
    qint64 m_id = 0;
    std::unique_ptr<PrescriptionPageModel> m_page;
};

} // namespace nuvra
