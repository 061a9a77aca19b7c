#pragma once

// The prescriptions list: every prescribed exercise under its body segment; a tile opens its
// prescription with its position in the flattened list.

#include "core/provider.h"
#include "ui/view_model.h"

#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace nuvra {

class PrescriptionsPageModel : public ViewModel {
    Q_OBJECT
    QML_ELEMENT
    // "loading", "error" or "data"
    Q_PROPERTY(QString status READ status NOTIFY changed)
    // [{label, exercises: [{id, name, exerciseImage, index}]}]; label in capitals.
    Q_PROPERTY(QVariantList segments READ segments NOTIFY changed)

public:
    explicit PrescriptionsPageModel(QObject *parent = nullptr)
        : ViewModel(parent) {}

    QString status() const { return m_status; }
    QVariantList segments() const { return m_segments; }

    // Pushes the prescription page on top of the list.
    Q_INVOKABLE void open(int index, qint64 id);

Q_SIGNALS:
    void changed();

protected:
    void attached(ModuleScope &scope) override;

private:
    void refresh();

    QString m_status = QStringLiteral("loading");
    QVariantList m_segments;
    Subscription m_list;
};

} // namespace nuvra
