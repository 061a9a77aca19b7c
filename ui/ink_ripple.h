#pragma once

// The ink of a tap: a highlight over the whole shape and a splash circle growing from the
// press point, both clipped to a rounded rectangle (a circle when the radius is half the size).
// InkWell.qml drives it; it is only visible while the ink shows.

#include <QColor>
#include <QPointF>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace nuvra {

class InkRipple : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY inkChanged)
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY inkChanged)
    // Radius of the bottom corners; negative: the same as `radius`.
    Q_PROPERTY(qreal bottomRadius READ bottomRadius WRITE setBottomRadius NOTIFY inkChanged)
    Q_PROPERTY(QPointF center READ center WRITE setCenter NOTIFY inkChanged)
    // 0: no splash yet, 1: the splash covers the whole shape.
    Q_PROPERTY(qreal progress READ progress WRITE setProgress NOTIFY inkChanged)

public:
    explicit InkRipple(QQuickItem *parent = nullptr);

    QColor color() const { return m_color; }
    void setColor(const QColor &c);
    qreal radius() const { return m_radius; }
    void setRadius(qreal r);
    qreal bottomRadius() const { return m_bottomRadius; }
    void setBottomRadius(qreal r);
    QPointF center() const { return m_center; }
    void setCenter(const QPointF &p);
    qreal progress() const { return m_progress; }
    void setProgress(qreal p);

    void paint(QPainter *painter) override;

protected:
    QSGNode *updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *data) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;

Q_SIGNALS:
    void inkChanged();

private:
    void changed();

    QColor m_color = QColor::fromRgba(0x1F000000);
    qreal m_radius = 0;
    qreal m_bottomRadius = -1;
    QPointF m_center;
    qreal m_progress = 0;
};

} // namespace nuvra
