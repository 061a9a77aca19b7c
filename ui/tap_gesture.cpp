/*
 * Turns presses, releases and cancels into tap, double tap and long press signals. A phase records
 * how far the gesture has come, and two timers from a clock move it on when no input arrives. With
 * double taps enabled, a first tap is held back until the second one comes or its time runs out.
 */
#include "ui/tap_gesture.h"

#include "core/clock_provider.h"

namespace nuvra {

TapGesture::TapGesture(QObject *parent)
    : ViewModel(parent) {}

TapGesture::~TapGesture() = default;

void TapGesture::attached(ModuleScope &scope) {
    if (!m_clock)
        m_clock = scope.container().read(clockProvider);
}

Clock &TapGesture::clock() {
    // Used before or without attached(); attached() then leaves this clock in place.
    if (!m_clock)
        m_clock = std::make_shared<SystemClock>();
    return *m_clock;
}

void TapGesture::setEnabled(bool enabled) {
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    if (!enabled)
        reset();
    Q_EMIT enabledChanged();
}

void TapGesture::setDoubleTapEnabled(bool enabled) {
    if (enabled == m_doubleTapEnabled)
        return;
    m_doubleTapEnabled = enabled;
    Q_EMIT doubleTapEnabledChanged();
    // A tap waiting for a double tap that can no longer come runs now.
    if (!enabled && m_phase == Phase::Waiting) {
        // Reset comes before the signal, so the timer cannot report the same tap again and a
        // handler finds the gesture idle.
        reset();
        Q_EMIT tap();
    }
}

void TapGesture::setLongPressEnabled(bool enabled) {
    if (enabled == m_longPressEnabled)
        return;
    m_longPressEnabled = enabled;
    if (!enabled)
        m_longPressTimer.cancel();
    Q_EMIT longPressEnabledChanged();
}

void TapGesture::setPhase(Phase phase) {
    const bool wasWaiting = waiting();
    m_phase = phase;
    if (waiting() != wasWaiting)
        Q_EMIT waitingChanged();
}

void TapGesture::reset() {
    m_longPressTimer.cancel();
    m_doubleTapTimer.cancel();
    m_longPressed = false;
    setPhase(Phase::Idle);
}

void TapGesture::press() {
    if (!m_enabled)
        return;
    switch (m_phase) {
    case Phase::Idle:
        m_longPressed = false;
        setPhase(Phase::FirstDown);
        if (m_longPressEnabled) {
            m_longPressTimer = clock().singleShot(kLongPressTimeout, [this] {
                // The phase stays FirstDown; the flag tells release() that this hold has been
                // reported.
                m_longPressed = true;
                Q_EMIT longPress();
            });
        }
        break;
    case Phase::Waiting:
        // Otherwise the first tap would be reported while the second is still held. No long press
        // is timed for this second press.
        m_doubleTapTimer.cancel();
        setPhase(Phase::SecondDown);
        break;
    case Phase::FirstDown:
    case Phase::SecondDown:
        break; // another finger on a control already held
    }
}

void TapGesture::release(bool inside) {
    switch (m_phase) {
    case Phase::FirstDown: {
        m_longPressTimer.cancel();
        // Taking the flag also clears it for the next gesture.
        const bool longPressed = std::exchange(m_longPressed, false);
        if (longPressed || !inside) {
            setPhase(Phase::Idle);
            return;
        }
        if (!m_doubleTapEnabled) {
            setPhase(Phase::Idle);
            Q_EMIT tap();
            return;
        }
        setPhase(Phase::Waiting);
        m_doubleTapTimer = clock().singleShot(kDoubleTapTimeout, [this] {
            setPhase(Phase::Idle);
            Q_EMIT tap();
        });
        return;
    }
    case Phase::SecondDown:
        setPhase(Phase::Idle);
        if (inside)
            Q_EMIT doubleTap();
        else
            Q_EMIT tap(); // the first tap stands
        return;
    case Phase::Idle:
    case Phase::Waiting:
        return;
    }
}

void TapGesture::cancel() {
    switch (m_phase) {
    case Phase::FirstDown:
        reset();
        return;
    case Phase::SecondDown:
        // The first tap was already complete, so it is reported though the second was cancelled.
        reset();
        Q_EMIT tap();
        return;
    case Phase::Idle:
    // A cancel between the taps changes nothing; the timer still delivers the first one.
    case Phase::Waiting:
        return;
    }
}

} // namespace nuvra
