#pragma once

// A number that moves to a new target over a fixed time on the module's clock, along an easing
// curve. The value is computed from the time since the move began, so a clock that jumps (a
// test's ManualClock, a late frame) lands where the curve says.

#include "core/clock.h"

#include <QEasingCurve>

#include <functional>
#include <memory>

namespace nuvra {

class AnimatedValue {
public:
    // `onChange` runs after every change of value().
    AnimatedValue(std::shared_ptr<Clock> clock, Milliseconds duration, QEasingCurve curve,
                  std::function<void()> onChange);

    // Where the move is now on the clock, also between two steps.
    double value() const;
    double target() const { return m_to; }
    bool running() const { return m_frame.active(); }

    // Moves from the value shown now to `target`.
    void animateTo(double target);
    // Shows `value` at once, ending a move under way.
    void jumpTo(double value);

    // Time between two steps of a move.
    static constexpr Milliseconds kFrame{16};

private:
    void step();
    void show(double value);

    std::shared_ptr<Clock> m_clock;
    Milliseconds m_duration;
    QEasingCurve m_curve;
    std::function<void()> m_onChange;
    double m_value = 0;
    double m_from = 0;
    double m_to = 0;
    Milliseconds m_start{0};
    TimerHandle m_frame;
};

// Flutter-style ease-out, the cubic Bézier (0, 0) (0.58, 1).
QEasingCurve easeOutCurve();

} // namespace nuvra
