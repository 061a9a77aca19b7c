#pragma once

// The prescriptions list: every prescribed exercise under its body segment; a tile opens its
// prescription with its position in the flattened list.

#include "core/provider.h"
#include "ui/page_phase.h"
#include "ui/view_model.h"

#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace nuvra {

class PrescriptionsPageModel : public ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(nuvra::PagePhase::Value phase READ phase NOTIFY changed)
    // [{label, exercises: [{id, name, exerciseImage, index}]}]; label in capitals.
    Q_PROPERTY(QVariantList segments READ segments NOTIFY changed)

public:
    explicit PrescriptionsPageModel(QObject *parent = nullptr)
        : ViewModel(parent) {}

    PagePhase::Value phase() const { return m_phase; }
    QVariantList segments() const { return m_segments; }

    // Pushes the prescription page on top of the list.
    Q_INVOKABLE void open(int index, qint64 id);

Q_SIGNALS:
    void changed();

protected:
    void attached(ModuleScope &scope) override;

private:
    void refresh();

    PagePhase::Value m_phase = PagePhase::Loading;
    QVariantList m_segments;
    Subscription m_list;
};

} // namespace nuvra
