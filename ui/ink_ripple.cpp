/*
 * Paints a tap's ink: a rounded shape filled with the highlight and, over it, a circle whose size
 * follows progress. The setters store a new value and go through changed, which notifies bindings
 * and schedules a repaint. Painting is put off while the item is hidden and asked for again when
 * it becomes visible.
 */
#include "ui/ink_ripple.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace nuvra {

InkRipple::InkRipple(QQuickItem *parent)
    : QQuickPaintedItem(parent) {
    setAntialiasing(true);
}

void InkRipple::changed() {
    Q_EMIT inkChanged();
    update();
}

void InkRipple::setColor(const QColor &c) {
    if (c != m_color) {
        m_color = c;
        changed();
    }
}

void InkRipple::setRadius(qreal r) {
    if (!qFuzzyCompare(r, m_radius)) {
        m_radius = r;
        changed();
    }
}

void InkRipple::setBottomRadius(qreal r) {
    if (!qFuzzyCompare(r, m_bottomRadius)) {
        m_bottomRadius = r;
        changed();
    }
}

void InkRipple::setCenter(const QPointF &p) {
    if (p != m_center) {
        m_center = p;
        changed();
    }
}

void InkRipple::setProgress(qreal p) {
    // qFuzzyCompare is relative, so leaving 0 counts as a change however small the step. The value
    // is stored as given and limited to 0..1 in paint.
    if (!qFuzzyCompare(p, m_progress)) {
        m_progress = p;
        changed();
    }
}

QSGNode *InkRipple::updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *data) {
    // Every tappable control has an ink, hidden until a press: painting it before that would
    // fill one texture per control when a screen first shows.
    if (!isVisible())
        return oldNode;
    return QQuickPaintedItem::updatePaintNode(oldNode, data);
}

void InkRipple::itemChange(ItemChange change, const ItemChangeData &value) {
    QQuickPaintedItem::itemChange(change, value);
    // What changed while hidden was not painted.
    if (change == ItemVisibleHasChanged && value.boolValue)
        update();
}

void InkRipple::paint(QPainter *painter) {
    const QRectF r = boundingRect();
    if (r.isEmpty())
        return;
    // Corners cannot be rounder than half the shorter side: a 40 x 20 item with radius 30 gets 10.
    const qreal limit = std::min(r.width(), r.height()) / 2;
    const qreal top = std::clamp(m_radius, 0.0, limit);
    const qreal bottom = m_bottomRadius < 0 ? top : std::clamp(m_bottomRadius, 0.0, limit);

    QPainterPath shape;
    // Runs clockwise from the top edge; arcTo counts angles counter-clockwise from three o'clock,
    // hence the sweeps of -90. With radius 0 the lines meet in the corners.
    shape.moveTo(r.left() + top, r.top());
    shape.lineTo(r.right() - top, r.top());
    shape.arcTo(QRectF(r.right() - 2 * top, r.top(), 2 * top, 2 * top), 90, -90);
    shape.lineTo(r.right(), r.bottom() - bottom);
    shape.arcTo(QRectF(r.right() - 2 * bottom, r.bottom() - 2 * bottom, 2 * bottom, 2 * bottom), 0,
                -90);
    shape.lineTo(r.left() + bottom, r.bottom());
    shape.arcTo(QRectF(r.left(), r.bottom() - 2 * bottom, 2 * bottom, 2 * bottom), 270, -90);
    shape.lineTo(r.left(), r.top() + top);
    shape.arcTo(QRectF(r.left(), r.top(), 2 * top, 2 * top), 180, -90);
    shape.closeSubpath();

    painter->setRenderHint(QPainter::Antialiasing);
    painter->setClipPath(shape);
    QColor highlight = m_color;
    // Half the alpha, because the splash lies over the highlight in the same colour: the default
    // 0x1F is about 0.12, each layer about 0.06, and where both lie the result is close to 0.12
    // again.
    highlight.setAlphaF(m_color.alphaF() * 0.5);
    painter->fillPath(shape, highlight);

    // The splash grows to the farthest corner from where the finger went down.
    const qreal reach = std::max({std::hypot(m_center.x() - r.left(), m_center.y() - r.top()),
                                  std::hypot(m_center.x() - r.right(), m_center.y() - r.top()),
                                  std::hypot(m_center.x() - r.left(), m_center.y() - r.bottom()),
                                  std::hypot(m_center.x() - r.right(), m_center.y() - r.bottom())});
    // In a 100 x 40 item pressed at (20, 20) the right corners are farthest, hypot(80, 20) or
    // about 82.5, so progress 0.5 gives a radius of about 41.
    const qreal splash = reach * std::clamp(m_progress, 0.0, 1.0);
    if (splash > 0) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(highlight);
        painter->drawEllipse(m_center, splash, splash);
    }
}

} // namespace nuvra
