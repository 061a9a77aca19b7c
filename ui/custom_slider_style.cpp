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
    const double f = std::clamp((x - handleSize / 2) / travel, 0.0, 1.0);
    return minimum + f * (maximum - minimum);
}

} // namespace nuvra
