/*
 * Derives a drop shadow's colour, offset and blur from one elevation and shows the item only while
 * it casts; apply() works all of this out again when the elevation or the theme changes.
 */
#include "ui/elevation_shadow.h"

#include "ui/module_scope.h"
#include "ui/theme_object.h"

#include <algorithm>

namespace nuvra {

ElevationShadowSpec elevationShadow(qreal elevation) {
    // An elevation of 3 gives offset 0 by 1.5 and blur 3; a negative one counts as 0.
    const qreal e = std::max<qreal>(0, elevation);
    return {QColor::fromRgba(0x40000000), 0, e / 2, e};
}

ElevationShadow::ElevationShadow(QQuickItem *parent)
    : DropShadowBox(parent) {
    apply();
}

void ElevationShadow::setElevation(qreal elevation) {
    // Adding 1 lets values very close to zero compare as equal, which qFuzzyCompare() alone would
    // not.
    if (qFuzzyCompare(elevation + 1, m_elevation + 1))
        return;
    m_elevation = elevation;
    apply();
    Q_EMIT elevationChanged();
}

void ElevationShadow::componentComplete() {
    DropShadowBox::componentComplete();
    if (auto *scope = ModuleScope::of(this)) {
        m_theme = scope->theme();
        connect(m_theme, &ThemeObject::changed, this, &ElevationShadow::apply);
    }
    apply();
}

void ElevationShadow::apply() {
    const ElevationShadowSpec spec = elevationShadow(m_elevation);
    setColor(spec.color);
    setOffsetX(spec.offsetX);
    setOffsetY(spec.offsetY);
    setBlur(spec.blur);
    const bool casts = m_elevation > 0 && !(m_theme && m_theme->hideDropShadow());
    setVisible(casts);
    if (casts != m_casts) {
        m_casts = casts;
        Q_EMIT castsChanged();
    }
}

} // namespace nuvra
