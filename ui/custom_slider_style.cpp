/*
 * Maps theme colours to the slider's palette and converts between values, handle positions and
 * finger movement. Values and pixels meet in the travel, the width less the handle size, over
 * which the handle's left edge moves. A controller goes through press(), move() and release(); the
 * values a drag reaches are snapped by snapSliderValue() and emitted through reported(), while
 * m_value stays as the caller set it.
 */
#include "ui/custom_slider_style.h"

#include <algorithm>
#include <cmath>

namespace nuvra {

SliderPalette sliderPalette(const ColorTheme &theme) {
    const auto pick = [](const std::optional<Swatch> &role, std::uint32_t fallback) {
        return QColor::fromRgba(role ? role->value : fallback);
    };
    const std::uint32_t assessments = theme.assessments.value;
    SliderPalette p;
    p.active = pick(theme.sliderInputColor, assessments);
    p.trackBackground = pick(theme.sliderInputBackgroundColor, 0xFFF6E0A6);
    p.handle = pick(theme.sliderInputIconColor, assessments);
    return p;
}

void CustomSliderStyle::attached(ModuleScope &scope) {
    ThemeObject *theme = scope.theme();
    const auto reload = [this, theme] {
        const SliderPalette p = sliderPalette(theme->colorTheme());
        if (p == m_palette)
            return;
        m_palette = p;
        Q_EMIT changed();
    };
    connect(theme, &ThemeObject::changed, this, reload);
    // The palette starts from a default theme, so the current one is read at once instead of at
    // its next change.
    reload();
}

double CustomSliderStyle::fractionFor(double value, double minimum, double maximum) {
    if (!(maximum > minimum) || !std::isfinite(value))
        return 0;
    return std::clamp((value - minimum) / (maximum - minimum), 0.0, 1.0);
}

double CustomSliderStyle::valueAt(double x, double width, double handleSize, double minimum,
                                  double maximum) {
    if (!(maximum > minimum))
        return minimum;
    const double travel = width - handleSize;
    if (!(travel > 0))
        return minimum;
    // For width 236 and handle 36 the travel is 200, so x = 118 gives (118 - 18) / 200 = 0.5.
    const double f = std::clamp((x - handleSize / 2) / travel, 0.0, 1.0);
    return minimum + f * (maximum - minimum);
}

double snapSliderValue(double value, double minimum, double maximum, double step) {
    if (!(maximum > minimum) || !std::isfinite(value))
        return minimum;
    value = std::clamp(value, minimum, maximum);
    if (!(step > 0))
        return value;
    // For 0..10 in steps of 3, both 9.4 and 9.6 give k = 3 and so 9; 9.4 stays there, while 9.6
    // lies nearer the end and becomes 10.
    const double k = std::round((value - minimum) / step);
    const double snapped = minimum + k * step;
    // A range that is no whole number of steps still ends at its maximum.
    if (snapped > maximum || maximum - value < std::abs(snapped - value))
        return maximum;
    return snapped;
}

void CustomSliderController::assign(double &field, double v) {
    if (field == v)
        return;
    field = v;
    Q_EMIT geometryChanged();
}

double CustomSliderController::handleX() const {
    return CustomSliderStyle::fractionFor(m_value, m_minimum, m_maximum) *
           std::max(0.0, m_width - m_handleSize);
}

bool CustomSliderController::press(double x) {
    const double centre = handleX() + m_handleSize / 2;
    if (std::abs(x - centre) > m_handleSize / 2 + kTouchSlack)
        return false;
    m_grabbed = true;
    m_dragging = false;
    m_pressX = x;
    m_pressValue = m_value;
    // Taking the snapped value as already reported keeps a drag silent until it reaches a
    // different one.
    m_lastReported = snapSliderValue(m_value, m_minimum, m_maximum, m_step);
    Q_EMIT activeChanged();
    // A slider with one value has no change to report: touching its handle picks that value,
    // or its user could never answer.
    if (!(m_maximum > m_minimum))
        Q_EMIT reported(m_minimum);
    return true;
}

void CustomSliderController::move(double x) {
    if (!m_grabbed)
        return;
    if (!m_dragging && std::abs(x - m_pressX) < kDragSlop)
        return;
    m_dragging = true;
    const double travel = m_width - m_handleSize;
    if (!(travel > 0) || !(m_maximum > m_minimum))
        return;
    // Measured from the press and not from m_value, which the caller may update during the drag;
    // otherwise the movement would be counted twice. With travel 200 and range 0..1, pressing at
    // 70 with value 0.25 and moving to 90 gives 0.25 + 20 / 200 = 0.35.
    report(m_pressValue + (x - m_pressX) / travel * (m_maximum - m_minimum));
}

void CustomSliderController::release() {
    if (!m_grabbed)
        return;
    m_grabbed = false;
    m_dragging = false;
    Q_EMIT activeChanged();
}

void CustomSliderController::stepBy(int steps) {
    if (!(m_maximum > m_minimum)) {
        Q_EMIT reported(m_minimum); // the only value, as a touch picks it
        return;
    }
    const double step = m_step > 0 ? m_step : (m_maximum - m_minimum) / 100;
    const double from = snapSliderValue(m_value, m_minimum, m_maximum, m_step);
    // At the maximum a further increase is clamped back to this value, so report() emits nothing.
    m_lastReported = from;
    report(from + steps * step);
}

void CustomSliderController::report(double raw) {
    const double v = snapSliderValue(raw, m_minimum, m_maximum, m_step);
    if (v == m_lastReported)
        return;
    m_lastReported = v;
    Q_EMIT reported(v);
}

} // namespace nuvra
