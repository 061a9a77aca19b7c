#pragma once

// The route a screen is shown on, so that the screen's own moves act on it and not on whatever
// lies on top: a timed screen whose time runs out while a dialog or sheet is open over it
// moves on once that is closed (nothing moves under a sheet the user is working in, and a tap
// meant for the sheet cannot land on the next screen), and "replace this screen" replaces this
// screen.

#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include <functional>

namespace nuvra {

class Navigator;
struct Route;

class ScreenRoute {
public:
    ScreenRoute() = default;
    ScreenRoute(Navigator &navigator, int id);
    ~ScreenRoute();
    ScreenRoute(const ScreenRoute &) = delete;
    ScreenRoute &operator=(const ScreenRoute &) = delete;

    // The route whose page holds `object` (a view model of that page): inside the navigator's
    // view the route of the page's slot, elsewhere the top route; -1 on an empty stack.
    static int idOf(const QObject *object, const Navigator &navigator);
    // The stack position of the page's slot that holds `object`; -1 outside the navigator's view.
    static int indexOf(const QObject *object);

    // Binds to another route; a waiting action is dropped.
    void bind(Navigator &navigator, int id);
    int id() const { return m_id; }
    bool isBound() const { return m_navigator && m_id >= 0; }
    // Still on the stack.
    bool isOpen() const;
    // Routes lie above it.
    bool isCovered() const;

    // Runs `action` at once when nothing lies above the route, else once nothing does (from
    // the event loop, after the navigator's change); never once the route is gone. One action
    // waits at a time: a later call replaces it. Unbound, it runs at once.
    void whenUncovered(std::function<void()> action);
    bool isWaiting() const { return bool(m_waiting); }
    // Replaces this route, closing what lies above it first; false when it is gone.
    bool replace(Route route);

private:
    void check();
    void stopWaiting();

    QPointer<Navigator> m_navigator;
    int m_id = -1;
    std::function<void()> m_waiting;
    QMetaObject::Connection m_connection;
    // Guards the queued check against this object's end.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace nuvra
