/*
 * Ties a screen's moves to one route of the navigator by id, so they keep their target as the
 * stack changes. An action asked for while the route is covered is stored, and each change of the
 * routes queues a check that runs it, keeps it or drops it.
 */
#include "ui/screen_route.h"

#include "ui/navigator.h"

#include <QQuickItem>

namespace nuvra {

ScreenRoute::ScreenRoute(Navigator &navigator, int id) {
    bind(navigator, id);
}

// A check may already sit in the event queue, where disconnecting cannot reach it; the shared flag
// tells it that this object is gone.
ScreenRoute::~ScreenRoute() {
    *m_alive = false;
    stopWaiting();
}

int ScreenRoute::indexOf(const QObject *object) {
    const QObject *o = object;
    while (o && !qobject_cast<const QQuickItem *>(o))
        o = o->parent();
    // From the nearest item on, the climb follows visual parents, which can differ from QObject
    // parents.
    for (auto *item = qobject_cast<const QQuickItem *>(o); item; item = item->parentItem()) {
        const QVariant index = item->property("navigatorRouteIndex");
        if (index.isValid())
            return index.toInt();
    }
    return -1;
}

int ScreenRoute::idOf(const QObject *object, const Navigator &navigator) {
    const int index = indexOf(object);
    // An index beyond the stack falls back to the top route, and an empty stack gives row -1.
    const int row = index >= 0 && index < navigator.depth() ? index : navigator.depth() - 1;
    return row >= 0 ? navigator.routeId(row) : -1;
}

void ScreenRoute::bind(Navigator &navigator, int id) {
    // A connection left over from the former navigator would keep whenUncovered() from connecting
    // to the new one.
    stopWaiting();
    m_navigator = &navigator;
    m_id = id;
}

bool ScreenRoute::isOpen() const {
    return isBound() && m_navigator->indexOfRoute(m_id) >= 0;
}

bool ScreenRoute::isCovered() const {
    return isBound() && m_navigator->hasRoutesAbove(m_id);
}

void ScreenRoute::whenUncovered(std::function<void()> action) {
    if (!isBound() || !m_navigator->hasRoutesAbove(m_id)) {
        stopWaiting();
        if (!isBound() || isOpen())
            action();
        return;
    }
    m_waiting = std::move(action);
    if (!m_connection)
        m_connection = QObject::connect(m_navigator.data(), &Navigator::routesChanged,
                                        m_navigator.data(), [this, alive = m_alive] {
                                            // Not inside the navigator's own change.
                                            QMetaObject::invokeMethod(
                                                m_navigator.data(),
                                                [this, alive] {
                                                    if (*alive)
                                                        check();
                                                },
                                                Qt::QueuedConnection);
                                        });
}

void ScreenRoute::check() {
    if (!m_waiting)
        return;
    // The route was closed while covered, so its action must not run.
    if (!isOpen()) {
        stopWaiting();
        return;
    }
    if (isCovered())
        return;
    // Moved out first because stopWaiting() clears it. The call comes last, since the action may
    // bind again, wait again or destroy this object.
    auto action = std::move(m_waiting);
    stopWaiting();
    action();
}

void ScreenRoute::stopWaiting() {
    m_waiting = nullptr;
    if (m_connection)
        QObject::disconnect(m_connection);
    m_connection = {};
}

bool ScreenRoute::replace(Route route) {
    if (!isBound())
        return false;
    return m_navigator->replaceRoute(m_id, std::move(route));
}

} // namespace nuvra
