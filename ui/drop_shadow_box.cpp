/*
 * Draws a cached shadow picture as up to nine textured patches. A property or size change
 * schedules a polish and a repaint: updatePolish() fetches the picture for the current key into
 * m_shadow and sets m_textureDirty, then updatePaintNode() uploads it and lays out the patches.
 * The offsets aren't part of the key, so changing one moves the patches without a new picture or
 * upload.
 */
#include "ui/drop_shadow_box.h"

#include "ui/ui_kit.h"

#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGTexture>

#include <memory>

namespace nuvra {

namespace {

// Owns the texture the patches share.
class ShadowNode : public QSGNode {
public:
    std::unique_ptr<QSGTexture> texture;
};

} // namespace

DropShadowBox::DropShadowBox(QQuickItem *parent)
    : QQuickItem(parent) {
    setFlag(ItemHasContents);
}

void DropShadowBox::setColor(const QColor &c) {
    if (c == m_color)
        return;
    m_color = c;
    changed();
}

void DropShadowBox::assign(qreal &field, qreal value) {
    // qFuzzyCompare() finds zero equal to nothing but zero, so a change from 0 to a tiny value
    // still counts.
    if (qFuzzyCompare(field, value))
        return;
    field = value;
    changed();
}

void DropShadowBox::changed() {
    Q_EMIT shadowChanged();
    polish();
    update();
}

void DropShadowBox::componentComplete() {
    QQuickItem::componentComplete();
    polish();
}

void DropShadowBox::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size()) {
        polish();
        update();
    }
}

void DropShadowBox::itemChange(ItemChange change, const ItemChangeData &value) {
    QQuickItem::itemChange(change, value);
    if (change == ItemVisibleHasChanged && value.boolValue)
        polish();
}

void DropShadowBox::updatePolish() {
    if (width() <= 0 || height() <= 0 || m_color.alpha() == 0) {
        if (!m_shadow.isNull()) {
            // A null m_shadow makes updatePaintNode() delete the nodes, so an empty or fully
            // transparent box leaves nothing in the scene.
            m_shadow = {};
            m_key = {};
            m_textureDirty = true;
            update();
        }
        return;
    }
    const ShadowKey key = shadowKey(width(), height(), m_radius, m_blur, m_color);
    if (key == m_key && !m_shadow.isNull())
        return;
    ShadowCache *cache = nullptr;
    if (auto *kit = UiKit::of(this))
        cache = &kit->shadowCache();
    if (!cache) {
        if (!m_ownCache)
            m_ownCache = std::make_unique<ShadowCache>(8);
        cache = m_ownCache.get();
    }
    m_key = key;
    m_shadow = cache->get(key);
    m_textureDirty = true;
    update();
}

QSGNode *DropShadowBox::updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *) {
    auto *node = static_cast<ShadowNode *>(oldNode);
    if (m_shadow.isNull()) {
        // Deleting the node also frees its nine children and the texture it owns.
        delete node;
        return nullptr;
    }
    // The tree is built once and then only updated in place: the software scene graph places
    // nodes added later under an existing node without the item's transform.
    if (!node) {
        node = new ShadowNode;
        for (int i = 0; i < 9; ++i) {
            QSGImageNode *image = window()->createImageNode();
            // The nine nodes share one texture that ShadowNode owns; if each owned it, it would be
            // freed more than once.
            image->setOwnsTexture(false);
            image->setFiltering(QSGTexture::Linear);
            node->appendChildNode(image);
        }
    }
    // Holds the replaced texture until the function returns, because the image nodes point to it
    // until setTexture() below gives them the new one.
    std::unique_ptr<QSGTexture> oldTexture;
    if (m_textureDirty || !node->texture) {
        oldTexture = std::exchange(
            node->texture,
            std::unique_ptr<QSGTexture>(window()->createTextureFromImage(m_shadow.image)));
        m_textureDirty = false;
    }

    const auto patches = shadowPatches(m_shadow, size(), QPointF(m_offsetX, m_offsetY));
    std::size_t i = 0;
    for (QSGNode *child = node->firstChild(); child; child = child->nextSibling(), ++i) {
        auto *image = static_cast<QSGImageNode *>(child);
        image->setTexture(node->texture.get());
        if (i < patches.size()) {
            image->setSourceRect(patches[i].source);
            image->setRect(patches[i].target);
        } else {
            // Spare nodes stay in the tree and get an empty target, so they draw nothing.
            image->setSourceRect(QRectF(0, 0, 1, 1));
            image->setRect(QRectF());
        }
    }
    return node;
}

} // namespace nuvra
