/*
 * Animates a number with a chain of one-shot timers: animateTo() notes the start and the end,
 * step() shows the current value and arms the next timer, and show() stores and reports changes.
 * The timer handle doubles as the running flag, which decides whether value() computes from the
 * clock or returns the stored number.
 */
#include "features/health_score/animated_value.h"

#include <QPointF>

namespace nuvra {

AnimatedValue::AnimatedValue(std::shared_ptr<Clock> clock, Milliseconds duration,
                             QEasingCurve curve, std::function<void()> onChange)
    : m_clock(std::move(clock))
    , m_duration(duration)
    , m_curve(std::move(curve))
    , m_onChange(std::move(onChange)) {}

void AnimatedValue::animateTo(double target) {
    // Read before the cancel, after which value() would fall back to the last step's number; a new
    // target midway thus continues from the current position.
    const double from = value();
    m_frame.cancel();
    show(from);
    m_from = from;
    m_to = target;
    if (m_from == m_to || m_duration <= Milliseconds(0)) {
        show(m_to);
        return;
    }
    m_start = m_clock->now();
    m_frame = m_clock->singleShot(kFrame, [this] { step(); });
}

void AnimatedValue::jumpTo(double value) {
    m_frame.cancel();
    m_from = m_to = value;
    show(value);
}

double AnimatedValue::value() const {
    if (!running())
        return m_value;
    const auto elapsed = m_clock->now() - m_start;
    if (elapsed >= m_duration)
        return m_to;
    const double t = double(elapsed.count()) / double(m_duration.count());
    return m_from + (m_to - m_from) * m_curve.valueForProgress(t);
}

void AnimatedValue::step() {
    const auto elapsed = m_clock->now() - m_start;
    if (elapsed >= m_duration) {
        m_frame.cancel();
        show(m_to);
        return;
    }
    show(value());
    // The last wait is cut to the time left: with 500 ms, the step at 496 ms waits 4 ms, not 16.
    m_frame = m_clock->singleShot(std::min(kFrame, m_duration - elapsed), [this] { step(); });
}

void AnimatedValue::show(double value) {
    if (value == m_value)
        return;
    m_value = value;
    if (m_onChange)
        m_onChange();
}

QEasingCurve easeOutCurve() {
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0, 0), QPointF(0.58, 1), QPointF(1, 1));
    return curve;
}

} // namespace nuvra
