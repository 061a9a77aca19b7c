#pragma once

// The session page: which screen the session's state calls for (phase, coming up, exercise,
// complete).

#include "core/provider.h"
#include "ui/view_model.h"

#include <QtQml/qqmlregistration.h>

namespace nuvra::workout {

class SessionExercisesPageModel : public nuvra::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Screen screen READ screen NOTIFY stateChanged)
    // Rises with every new state: a screen is built afresh for each, even for two exercise
    // states in a row.
    Q_PROPERTY(int stateSerial READ stateSerial NOTIFY stateChanged)

public:
    // NoSession: the workout yields nothing to play.
    enum class Screen { NoSession, Phase, ComingUp, Exercise, Complete };
    Q_ENUM(Screen)

    explicit SessionExercisesPageModel(QObject *parent = nullptr);

    Screen screen() const { return m_screen; }
    int stateSerial() const { return m_serial; }

Q_SIGNALS:
    void stateChanged();

protected:
    void attached(ModuleScope &scope) override;

private:
    void refresh();

    Screen m_screen = Screen::NoSession;
    int m_serial = 0;
    Subscription m_session;
};

} // namespace nuvra::workout
