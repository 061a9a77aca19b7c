#pragma once

// The loading page of a generated workout: the wait, the failure with "GO BACK", and, as soon
// as a workout is there, the details page in its place.

#include "core/provider.h"
#include "ui/page_phase.h"
#include "ui/view_model.h"

#include <QtQml/qqmlregistration.h>

namespace nuvra::workout {

class SessionLoadingPageModel : public nuvra::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(nuvra::PagePhase::Value phase READ phase NOTIFY phaseChanged)

public:
    explicit SessionLoadingPageModel(QObject *parent = nullptr);

    PagePhase::Value phase() const { return m_phase; }

    // "GO BACK": closes this page; as the module's first page, leaves the module.
    Q_INVOKABLE void goBack();

Q_SIGNALS:
    void phaseChanged();

protected:
    void attached(ModuleScope &scope) override;

private:
    void refresh();

    PagePhase::Value m_phase = PagePhase::Loading;
    bool m_replaced = false;
    Subscription m_loading;
};

} // namespace nuvra::workout
