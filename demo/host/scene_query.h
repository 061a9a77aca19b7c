#pragma once

// What the inspector sees of a window's scene, as a user would: which items are visible, which
// one a selector means, and which item a press at a point would reach.

#include <QList>
#include <QRectF>
#include <QString>

#include <optional>

class QQuickItem;
class QQuickWindow;

namespace nuvra::demo {

struct Selector {
    enum class Kind { Text, Name, ObjectName } kind;
    QString value;
};

// "text \"Close\"", "accessible name \"Close\"", ...
QString describe(const Selector &selector);

// The part of `item` a user can see, in scene coordinates; nullopt when there is none: the item
// and all its ancestors visible, none of them fully transparent, and some of it inside the
// window and inside every clipping ancestor. An item without area counts by its position.
std::optional<QRectF> visiblePart(const QQuickItem *item, const QQuickWindow *window);

// Visible items that match, in paint order (the last one is on top).
QList<QQuickItem *> findVisible(const QQuickWindow *window, const Selector &selector);

// The item that a press at `scenePoint` would reach: the topmost visible, enabled item under
// it that takes mouse or touch presses; nullptr when none would.
QQuickItem *receiverAt(const QQuickWindow *window, const QPointF &scenePoint);

// Enabled, in the item's own sense too (a disabled MouseArea lets presses through).
bool isTouchable(const QQuickItem *item);

// Whether `item` is `ancestor` or lies below it.
bool isWithin(const QQuickItem *item, const QQuickItem *ancestor);

// An item as a person reading an error can find it: its names, and the nearest named ancestor.
QString describeItem(const QQuickItem *item);

} // namespace nuvra::demo
