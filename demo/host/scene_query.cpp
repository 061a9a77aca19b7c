#include "demo/host/scene_query.h"

#include <QAccessible>
#include <QQuickItem>
#include <QQuickWindow>

#include <algorithm>
#include <functional>

namespace nuvra::demo {

bool takesPresses(const QQuickItem *item) {
    // A Text asks for the left button only to follow its links: it lets every other press go
    // on to what lies below it, and the module's texts have no links.
    if (item->inherits("QQuickText"))
        return false;
    return (item->acceptedMouseButtons() & Qt::LeftButton) || item->acceptTouchEvents();
}

namespace {

bool shownByItsView(const QQuickItem *item);

// Children in the order they are painted: by z, then in declaration order.
QList<QQuickItem *> paintOrder(const QQuickItem *item) {
    QList<QQuickItem *> children = item->childItems();
    std::stable_sort(children.begin(), children.end(),
                     [](QQuickItem *a, QQuickItem *b) { return a->z() < b->z(); });
    return children;
}

QString accessibleName(const QQuickItem *item) {
    // Present for items that set Accessible.name (and for all items while an assistive
    // technology is active).
    QAccessibleInterface *iface =
        QAccessible::queryAccessibleInterface(const_cast<QQuickItem *>(item));
    return iface && iface->isValid() ? iface->text(QAccessible::Name) : QString();
}

bool matches(const QQuickItem *item, const Selector &selector) {
    switch (selector.kind) {
    case Selector::Kind::Text: {
        const QVariant text = item->property("text");
        return text.isValid() && text.toString() == selector.value;
    }
    case Selector::Kind::Name:
        return accessibleName(item) == selector.value;
    case Selector::Kind::ObjectName:
        return item->objectName() == selector.value;
    }
    return false;
}

// Mirrors the window's delivery: children above the item first (topmost first), then the item,
// then children below it; a clipping item hides what lies outside it.
QQuickItem *receiverBelow(QQuickItem *item, const QPointF &scenePoint) {
    if (!item->isVisible() || !isTouchable(item) || !shownByItsView(item))
        return nullptr;
    const QPointF local = item->mapFromScene(scenePoint);
    if (item->clip() && !item->clipRect().contains(local))
        return nullptr;
    const QList<QQuickItem *> children = paintOrder(item);
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if ((*it)->z() >= 0)
            if (QQuickItem *found = receiverBelow(*it, scenePoint))
                return found;
    if (takesPresses(item) && item->contains(local))
        return item;
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if ((*it)->z() < 0)
            if (QQuickItem *found = receiverBelow(*it, scenePoint))
                return found;
    return nullptr;
}

QString namesOf(const QQuickItem *item) {
    QStringList parts;
    if (const QString name = accessibleName(item); !name.isEmpty())
        parts << QStringLiteral("accessible name \"%1\"").arg(name);
    if (!item->objectName().isEmpty())
        parts << QStringLiteral("objectName \"%1\"").arg(item->objectName());
    return parts.join(QStringLiteral(", "));
}

// A list view (ListView, GridView) parents the delegates it is still building, and those it
// keeps for reuse, to its content item, hidden from the scene but "visible" to isVisible()
// and with their bindings unevaluated or stale: only the items the view has laid out, and its
// header, footer and highlight, are on screen.
bool shownByItsView(const QQuickItem *item) {
    const QQuickItem *content = item->parentItem();
    const QQuickItem *view = content ? content->parentItem() : nullptr;
    if (!view || !view->inherits("QQuickItemView") ||
        content != view->property("contentItem").value<QQuickItem *>())
        return true;
    for (const char *part : {"headerItem", "footerItem", "highlightItem"})
        if (view->property(part).value<QQuickItem *>() == item)
            return true;
    auto *v = const_cast<QQuickItem *>(view);
    int index = -1;
    const QPointF centre(item->x() + item->width() / 2, item->y() + item->height() / 2);
    QMetaObject::invokeMethod(v, "indexAt", Q_RETURN_ARG(int, index), Q_ARG(qreal, centre.x()),
                              Q_ARG(qreal, centre.y()));
    QQuickItem *laidOut = nullptr;
    if (index >= 0)
        QMetaObject::invokeMethod(v, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, laidOut),
                                  Q_ARG(int, index));
    return laidOut == item;
}

} // namespace

bool isTouchable(const QQuickItem *item) {
    // A MouseArea's own "enabled" lets presses through to what lies below it.
    return item->isEnabled() && item->property("enabled").toBool();
}

QString describe(const Selector &selector) {
    switch (selector.kind) {
    case Selector::Kind::Text:
        return QStringLiteral("text \"%1\"").arg(selector.value);
    case Selector::Kind::Name:
        return QStringLiteral("accessible name \"%1\"").arg(selector.value);
    case Selector::Kind::ObjectName:
        return QStringLiteral("objectName \"%1\"").arg(selector.value);
    }
    return {};
}

std::optional<QRectF> visiblePart(const QQuickItem *item, const QQuickWindow *window) {
    if (!item->isVisible()) // effective visibility: false when any ancestor is hidden
        return std::nullopt;
    for (const QQuickItem *p = item; p; p = p->parentItem())
        if (p->opacity() <= 0.0 || !shownByItsView(p))
            return std::nullopt;
    QRectF area(0, 0, window->width(), window->height());
    for (const QQuickItem *p = item->parentItem(); p; p = p->parentItem())
        if (p->clip())
            area &= p->mapRectToScene(p->clipRect());
    const QRectF rect = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    if (rect.width() <= 0 || rect.height() <= 0) {
        if (!area.contains(rect.topLeft()))
            return std::nullopt;
        return QRectF(rect.topLeft(), QSizeF(0, 0));
    }
    const QRectF part = rect & area;
    if (part.isEmpty())
        return std::nullopt;
    return part;
}

QList<QQuickItem *> findVisible(const QQuickWindow *window, const Selector &selector) {
    QList<QQuickItem *> found;
    std::function<void(QQuickItem *)> visit = [&](QQuickItem *item) {
        if (!item->isVisible() || !shownByItsView(item))
            return; // nothing below a hidden item is visible either
        if (matches(item, selector) && visiblePart(item, window))
            found.push_back(item);
        for (QQuickItem *child : paintOrder(item))
            visit(child);
    };
    visit(window->contentItem());
    return found;
}

QQuickItem *receiverAt(const QQuickWindow *window, const QPointF &scenePoint) {
    return receiverBelow(window->contentItem(), scenePoint);
}

bool isWithin(const QQuickItem *item, const QQuickItem *ancestor) {
    for (const QQuickItem *p = item; p; p = p->parentItem())
        if (p == ancestor)
            return true;
    return false;
}

QString describeItem(const QQuickItem *item) {
    if (!item)
        return QStringLiteral("nothing");
    QString type = QString::fromLatin1(item->metaObject()->className());
    type = type.left(type.indexOf(QLatin1String("_QML"))); // InkWell_QMLTYPE_9: InkWell
    QString text = type;
    if (const QString names = namesOf(item); !names.isEmpty())
        return text + QStringLiteral(" (") + names + QLatin1Char(')');
    for (const QQuickItem *p = item->parentItem(); p; p = p->parentItem())
        if (const QString names = namesOf(p); !names.isEmpty())
            return text + QStringLiteral(" in the item with ") + names;
    return text;
}

} // namespace nuvra::demo
