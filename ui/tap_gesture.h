#pragma once

// Turns a control's presses and releases into taps, double taps and long presses, timed on the
// module's clock (so tests on a manual clock are exact):
//
//   InkWell { onPressed: gesture.press(); onReleased: mouse => gesture.release(containsMouse)
//             onCanceled: gesture.cancel() }
//   TapGesture { id: gesture; doubleTapEnabled: true; onTap: ...; onDoubleTap: ... }
//
// Without a double-tap action every tap runs at once, however quickly it follows the last one.
// With one, exactly one of the two runs: a second press within kDoubleTapTimeout of the first
// release makes a double tap; otherwise the tap runs once that time has passed. With
// longPressEnabled, holding for kLongPressTimeout is a long press and its release no tap.

#include "core/clock.h"
#include "ui/view_model.h"

#include <QtQml/qqmlregistration.h>

#include <memory>

namespace nuvra {

class TapGesture : public nuvra::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool enabled READ isEnabled WRITE setEnabled NOTIFY enabledChanged)
    Q_PROPERTY(bool doubleTapEnabled READ doubleTapEnabled WRITE setDoubleTapEnabled NOTIFY
                   doubleTapEnabledChanged)
    Q_PROPERTY(bool longPressEnabled READ longPressEnabled WRITE setLongPressEnabled NOTIFY
                   longPressEnabledChanged)
    // Whether a first tap is waiting to learn whether a second one follows.
    Q_PROPERTY(bool waiting READ waiting NOTIFY waitingChanged)

public:
    static constexpr Milliseconds kDoubleTapTimeout{300};
    static constexpr Milliseconds kLongPressTimeout{500};

    explicit TapGesture(QObject *parent = nullptr);
    ~TapGesture() override;

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    bool doubleTapEnabled() const { return m_doubleTapEnabled; }
    void setDoubleTapEnabled(bool enabled);
    bool longPressEnabled() const { return m_longPressEnabled; }
    void setLongPressEnabled(bool enabled);
    bool waiting() const { return m_phase == Phase::Waiting || m_phase == Phase::SecondDown; }

    // A finger went down on the control.
    Q_INVOKABLE void press();
    // The finger came up, over the control (`inside`) or after leaving it.
    Q_INVOKABLE void release(bool inside = true);
    // The press was taken away (a list began to scroll, the control went away).
    Q_INVOKABLE void cancel();

    // Uses `clock` instead of the module's (outside a module engine).
    void setClock(std::shared_ptr<Clock> clock) { m_clock = std::move(clock); }

Q_SIGNALS:
    void enabledChanged();
    void doubleTapEnabledChanged();
    void longPressEnabledChanged();
    void waitingChanged();
    void tap();
    void doubleTap();
    void longPress();

protected:
    void attached(ModuleScope &scope) override;

private:
    enum class Phase { Idle, FirstDown, Waiting, SecondDown };
    void setPhase(Phase phase);
    void reset();
    Clock &clock();

    std::shared_ptr<Clock> m_clock;
    bool m_enabled = true;
    bool m_doubleTapEnabled = false;
    bool m_longPressEnabled = false;
    Phase m_phase = Phase::Idle;
    bool m_longPressed = false;
    TimerHandle m_longPressTimer;
    TimerHandle m_doubleTapTimer;
};

} // namespace nuvra
