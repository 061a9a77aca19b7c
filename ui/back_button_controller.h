#pragma once

// The behaviour of the round back and close buttons and of the error screen's "GO BACK":
// whether the navigator could go back is taken once, when the button is built: inside the
// navigator's view, whether the button's route has routes below it; elsewhere, whether the
// navigator could pop then (the button is then taken to be on the top route). Activating
// first emits `closing` (the close button's onClose runs there), then goes back one route if
// it could, or else leaves the module: a button on the module's first screen closes it. When
// `closing` took the button's own route off the stack, that was the way back, and nothing
// more happens.

#include "ui/view_model.h"

#include <QtQml/qqmlregistration.h>

namespace nuvra {

class BackButtonController : public nuvra::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool couldGoBack READ couldGoBack NOTIFY couldGoBackChanged)

public:
    explicit BackButtonController(QObject *parent = nullptr)
        : ViewModel(parent) {}

    bool couldGoBack() const { return m_couldGoBack; }

    Q_INVOKABLE void activate();

Q_SIGNALS:
    void couldGoBackChanged();
    // Emitted first on activation, before going back or leaving.
    void closing();

protected:
    void attached(ModuleScope &scope) override;

private:
    bool m_couldGoBack = false;
    int m_routeId = -1; // the route the button is on; -1: none
};

} // namespace nuvra
