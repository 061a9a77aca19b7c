/*
 * Filters the events of the window its item is in and, when a press starts, lays out what is below
 * the item's parent before letting the event through. itemChange moves the filter along with the
 * item, and the destructor takes it off.
 */
#include "ui/input_layout_sync.h"

#include <QEvent>
#include <QQuickWindow>

namespace nuvra {

namespace {

// Items that place their children only when polished.
bool laysOutChildren(const QQuickItem *item) {
    // Tested by name because these Qt Quick classes have no public C++ headers.
    return item->inherits("QQuickBasePositioner") || item->inherits("QQuickLayout") ||
           item->inherits("QQuickItemView");
}

// Moves and releases are left out, so they do not cost a walk of the item tree.
bool startsPress(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::TouchBegin:
    case QEvent::TabletPress:
        return true;
    default:
        return false;
    }
}

} // namespace

InputLayoutSync::InputLayoutSync(QQuickItem *parent)
    : QQuickItem(parent) {}

InputLayoutSync::~InputLayoutSync() {
    watch(nullptr);
}

void InputLayoutSync::layOut(QQuickItem *root) {
    if (!root || !root->isVisible())
        return; // hidden items get no press
    // A copy: laying out a view may create or drop its delegates.
    const QList<QQuickItem *> children = root->childItems();
    for (QQuickItem *child : children)
        layOut(child);
    // After the children, since a container places them by their sizes.
    if (laysOutChildren(root))
        root->ensurePolished();
}

void InputLayoutSync::itemChange(ItemChange change, const ItemChangeData &data) {
    // data.window is null when the item leaves its scene, which only removes the filter.
    if (change == ItemSceneChange)
        watch(data.window);
    QQuickItem::itemChange(change, data);
}

bool InputLayoutSync::eventFilter(QObject *watched, QEvent *event) {
    if (watched == m_window && startsPress(event->type()))
        layOut(parentItem());
    return false;
}

void InputLayoutSync::watch(QQuickWindow *window) {
    if (m_window == window)
        return;
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = window;
    if (m_window)
        m_window->installEventFilter(this);
}

} // namespace nuvra
