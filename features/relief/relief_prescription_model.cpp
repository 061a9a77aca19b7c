/*
 * Hosts a prescription page inside the relief flow: attaching creates the page, hands it the id
 * and two callbacks into the base class, then attaches it to the same scope.
 */
#include "features/relief/relief_prescription_model.h"

#include <QPointer>
#include <QQmlEngine>

namespace nuvra {

ReliefPrescriptionModel::~ReliefPrescriptionModel() {
    m_page.reset();
}

void ReliefPrescriptionModel::setPrescribedExerciseId(qint64 id) {
    if (m_id == id)
        return;
    m_id = id;
    Q_EMIT prescribedExerciseIdChanged();
}

void ReliefPrescriptionModel::attached(ModuleScope &scope) {
    QPointer<ReliefPrescriptionModel> self(this);
    m_page = std::make_unique<PrescriptionPageModel>();
    // Keeps deletion with m_page, out of reach of QML's garbage collector.
    QQmlEngine::setObjectOwnership(m_page.get(), QQmlEngine::CppOwnership);
    m_page->embed(
        m_id,
        [self] {
            if (self)
                self->fetchNextPage();
        },
        [self] {
            if (self)
                self->endFlow();
        });
    m_page->attach(scope);
    Q_EMIT pageChanged();
}

} // namespace nuvra
