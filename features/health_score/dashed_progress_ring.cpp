/*
 * Paints a ring of dashes whose filled share follows value and maximum. Setters store a changed
 * value, emit the shared ringChanged and request a repaint; paint() then derives the geometry
 * afresh from the fields.
 */
#include "features/health_score/dashed_progress_ring.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace nuvra {

DashedProgressRing::DashedProgressRing(QQuickItem *parent)
    : QQuickPaintedItem(parent) {
    setAntialiasing(true);
}

void DashedProgressRing::assign(double &field, double v) {
    // NaN differs from itself, so the equality test alone would let it through; infinities are
    // dropped as well.
    if (field == v || !std::isfinite(v))
        return;
    field = v;
    Q_EMIT ringChanged();
    update();
}

void DashedProgressRing::setColor(const QColor &c) {
    if (c == m_color)
        return;
    m_color = c;
    Q_EMIT ringChanged();
    update();
}

void DashedProgressRing::setTrackColor(const QColor &c) {
    if (c == m_trackColor)
        return;
    m_trackColor = c;
    Q_EMIT ringChanged();
    update();
}

void DashedProgressRing::setDashCount(int n) {
    // At least one dash, because paint() divides by the count.
    n = std::clamp(n, 1, 720);
    if (n == m_dashCount)
        return;
    m_dashCount = n;
    Q_EMIT ringChanged();
    update();
}

double DashedProgressRing::fraction() const {
    if (m_maximum <= 0)
        return 0;
    return std::clamp(m_value / m_maximum, 0.0, 1.0);
}

void DashedProgressRing::paint(QPainter *painter) {
    const double side = std::min(width(), height());
    const double stroke = std::clamp(m_strokeWidth, 0.0, side / 2);
    if (side <= 0 || stroke <= 0)
        return;
    // The pen is centred on its path, so insetting by half the stroke keeps the outer edge inside
    // the item.
    const QRectF ring((width() - side) / 2 + stroke / 2, (height() - side) / 2 + stroke / 2,
                      side - stroke, side - stroke);
    // With the defaults a slot is 360 / 50 = 7.2 degrees and a dash 5.2. A fraction of 0.25 gives
    // filled = 12.5: dashes 0 to 11 are full and dash 12 is coloured for 2.6 degrees.
    const double slot = m_sweepAngle / m_dashCount;
    const double dash = std::max(0.0, slot - std::min(m_gapAngle, slot));
    const double filled = fraction() * m_dashCount;

    painter->setRenderHint(QPainter::Antialiasing);
    // QPainter counts degrees counter-clockwise from three o'clock.
    const auto arc = [&](double from, double span, const QColor &colour) {
        if (span <= 0)
            return;
        QPainterPath path;
        path.arcMoveTo(ring, 90 - from);
        path.arcTo(ring, 90 - from, -span);
        painter->setPen(QPen(colour, stroke, Qt::SolidLine, Qt::FlatCap));
        painter->drawPath(path);
    };
    for (int i = 0; i < m_dashCount; ++i) {
        // The gap is split around each dash, so the ring starts half a gap after startAngle.
        const double from = m_startAngle + i * slot + (slot - dash) / 2;
        // The track covers just the unfilled rest of the dash, so a translucent colour does not
        // mix with it.
        const double part = std::clamp(filled - i, 0.0, 1.0);
        arc(from + dash * part, dash * (1 - part), m_trackColor);
        arc(from, dash * part, m_color);
    }
}

} // namespace nuvra
