#pragma once

// The kit's one drop shadow. Give it the geometry of the box that casts it; it draws the
// blurred box around that geometry, shifted by the offset:
//
//   DropShadowBox { anchors.fill: card; radius: 20; color: "#29000000"; offsetX: 2; offsetY: 3;
//                   blur: 6; visible: !Theme.hideDropShadow }
//
// The picture comes from the module's shadow cache and is drawn with at most nine image nodes,
// so it renders the same on the software and the OpenGL scene graph.

#include "ui/shadow_image.h"

#include <QColor>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace nuvra {

class DropShadowBox : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY shadowChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY shadowChanged)
    Q_PROPERTY(qreal offsetX READ offsetX WRITE setOffsetX NOTIFY shadowChanged)
    Q_PROPERTY(qreal offsetY READ offsetY WRITE setOffsetY NOTIFY shadowChanged)
    Q_PROPERTY(qreal blur READ blur WRITE setBlur NOTIFY shadowChanged)

public:
    explicit DropShadowBox(QQuickItem *parent = nullptr);

    qreal radius() const { return m_radius; }
    void setRadius(qreal v) { assign(m_radius, v); }
    QColor color() const { return m_color; }
    void setColor(const QColor &c);
    qreal offsetX() const { return m_offsetX; }
    void setOffsetX(qreal v) { assign(m_offsetX, v); }
    qreal offsetY() const { return m_offsetY; }
    void setOffsetY(qreal v) { assign(m_offsetY, v); }
    qreal blur() const { return m_blur; }
    void setBlur(qreal v) { assign(m_blur, v); }

    // The picture drawn now (for tests).
    const ShadowImage &shadowImage() const { return m_shadow; }

Q_SIGNALS:
    void shadowChanged();

protected:
    void componentComplete() override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;
    void updatePolish() override;
    QSGNode *updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *) override;

private:
    void assign(qreal &field, qreal value);
    void changed();

    qreal m_radius = 0;
    QColor m_color = QColor::fromRgba(0x29000000);
    qreal m_offsetX = 0;
    qreal m_offsetY = 0;
    qreal m_blur = 0;

    // Kept on the GUI thread, uploaded by the render thread while the GUI thread waits.
    ShadowKey m_key;
    ShadowImage m_shadow;
    bool m_textureDirty = false;
    std::unique_ptr<ShadowCache> m_ownCache; // outside a module engine
};

} // namespace nuvra
