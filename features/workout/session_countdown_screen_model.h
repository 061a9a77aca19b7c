#pragma once

// The base of the phase and coming-up screens' models: the state they show, taken once, and
// the count-down that moves the session on.

#include "core/count_down_timer.h"
#include "ui/screen_route.h"
#include "ui/view_model.h"

#include <QtQml/qqmlregistration.h>

#include <memory>

namespace nuvra::workout {

struct WorkoutSessionState;
class WorkoutSessionController;

// What the phase and coming-up screens share: the state they were built for, taken once, and
// a count-down of the state's seconds plus one that starts at once and, at zero, moves the
// session on.
class SessionCountdownScreenModel : public nuvra::ViewModel {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QString countdownText READ countdownText NOTIFY countdownChanged)

public:
    using ViewModel::ViewModel;
    ~SessionCountdownScreenModel() override;

    QString countdownText() const;
    int remainingSeconds() const { return m_timer ? m_timer->remainingSeconds() : 0; }

    // The back and forward buttons of the screen's top row.
    Q_INVOKABLE virtual void back() = 0;
    Q_INVOKABLE void forward();

Q_SIGNALS:
    void countdownChanged();
    void contentChanged();

protected:
    void attached(ModuleScope &scope) override;
    // The state the screen shows; called once.
    virtual void take(const WorkoutSessionState &state) = 0;
    // At zero, and on forward.
    virtual void moveOn(WorkoutSessionController &session) = 0;
    virtual void started(ModuleScope &) {}
    WorkoutSessionController &session();

private:
    std::unique_ptr<CountDownTimer> m_timer;
    bool m_movedOn = false;
    ScreenRoute m_route;
};

} // namespace nuvra::workout
