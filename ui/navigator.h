#pragma once

// The module's route stack. Pages, dialogs and bottom sheets are all routes, each with its route
// name and arguments; QML renders the stack (NavigatorView) and tests read it.

#include "core/clock.h"

#include <QAbstractListModel>
#include <QColor>
#include <QCoroTask>
#include <QPointer>
#include <QUrl>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace nuvra {

enum class RouteKind { Page, Dialog, FullScreenDialog, BottomSheet };

struct Route {
    QString name;
    QVariantMap arguments;
    RouteKind kind = RouteKind::Page;
    // The QML component that shows the route.
    QUrl component;
    // Dialogs: colour laid over the routes below (ARGB), and whether a tap outside closes it.
    quint32 barrierColor = 0x80000000;
    bool barrierDismissible = false;
};

class Navigator : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int depth READ depth NOTIFY depthChanged)
    Q_PROPERTY(QString topRouteName READ topRouteName NOTIFY depthChanged)

public:
    enum Roles {
        NameRole = Qt::UserRole + 1,
        ArgumentsRole,
        KindRole,
        ComponentRole,
        IdRole,
        BarrierColorRole,
        BarrierDismissibleRole,
        IsTopRole,
        CoveredRole,
        OverlayRole,
        ExitingRole,
        // How far a page is off to the right while it slides, in widths: 1 off screen, 0 in place.
        SlideRole
    };

    explicit Navigator(QObject *parent = nullptr);
    ~Navigator() override;

    // With a clock, a popped dialog or sheet stays in the model for its fade-out (marked
    // exiting, no longer on the stack) and leaves it 200 ms later; without one it goes at once.
    // Pages move on that clock too: a pushed page slides in over kPageTransition, a popped one
    // slides out (exiting meanwhile); a new first screen (reset) and a replaced page have no
    // transition.
    void setClock(Clock *clock) { m_clock = clock; }
    static constexpr Milliseconds kExitDuration{200};
    static constexpr Milliseconds kPageTransition{300};
    // How often a moving page is redrawn.
    static constexpr Milliseconds kTransitionFrame{16};

    // Starts afresh with one route: every route on the stack is discarded.
    void reset(Route first);

    void push(Route route);
    // Pushes and completes with the value the route is popped with (null when none).
    QCoro::Task<QVariant> pushForResult(Route route);
    void replace(Route route);
    // Pops the top route with `result`; does nothing on the last route.
    bool pop(const QVariant &result = {});
    // Pops routes until the top one is named `name` (or only one is left).
    void popUntil(const QString &name);
    bool canPop() const { return m_stack.size() > 1; }

    // A screen's own moves act on the route it is shown on, by the route's id, not on whatever
    // lies on top of it: a dialog or sheet opened over the screen is never the one replaced.
    //
    // Where the route is on the stack; -1 when it is not (or no longer) there.
    int indexOfRoute(int id) const;
    // Whether any route (a dialog, a sheet or a page) lies above the route.
    bool hasRoutesAbove(int id) const;
    // Closes every route above the route (each completes with null), the top one seen leaving;
    // a route opened while they close closes as well.
    void popAbove(int id);
    // Closes what lies above the route, then replaces the route itself; false (and nothing
    // changed) when the route is not on the stack.
    bool replaceRoute(int id, Route route);

    // Routes are pushed as objects from the route table's constructors, never by name: a
    // mistyped name or a missing argument cannot compile.
    Q_INVOKABLE bool popRoute(const QVariant &result = {}) { return pop(result); }
    Q_INVOKABLE bool canGoBack() const { return canPop(); }

    int depth() const { return int(m_stack.size()); }
    QString topRouteName() const;
    QStringList routeNames() const;
    const Route &route(int index) const { return m_stack[index].route; }
    // Stable id of the route at `index`; ids are never reused.
    int routeId(int index) const { return m_stack[index].id; }
    // Whether the route with this id is still on the stack (a route fading out is not).
    bool containsRoute(int id) const {
        return std::any_of(m_stack.begin(), m_stack.end(),
                           [id](const Entry &e) { return e.id == id; });
    }
    // Whether a page (not a dialog or sheet) lies above the route at `index` and has finished
    // sliding in: the route need not be drawn.
    bool isCovered(int index) const;
    // 0 in place, up to 1 (off to the right) while the row's page slides in or out.
    qreal slide(int row) const;
    bool isMoving() const { return !m_entering.empty() || m_slidingOut > 0; }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void depthChanged();
    void routesChanged();

private:
    struct Entry {
        Route route;
        int id;
        std::shared_ptr<std::function<void(QVariant)>> complete;
    };
    void finish(Entry &entry, const QVariant &result);
    bool popTop(const QVariant &result, bool animated);
    void changed();
    void beginExit(Entry entry, Milliseconds duration, bool slides);
    void startEntering(const Entry &entry);
    void redrawMoving();
    void transitionsChanged();
    Milliseconds elapsed(Milliseconds since) const;
    void clearExiting();
    const Entry *entryAt(int row) const;

    std::vector<Entry> m_stack;
    // Popped overlays still fading out: model rows after the stack's.
    struct Exiting {
        Entry entry;
        TimerHandle timer;
        std::optional<Milliseconds> slideStart; // pages slide out; overlays fade in QML
        // Popped while still coming in: how far in it had come (0 to 1); it goes back from there.
        std::optional<qreal> cameIn;
    };
    // Pages sliding in, by route id: when they started, and the end of their transition.
    struct Entering {
        Milliseconds start;
        TimerHandle done;
    };
    std::map<int, Entering> m_entering;
    int m_slidingOut = 0;
    TimerHandle m_frames;
    std::vector<std::unique_ptr<Exiting>> m_exiting;
    Clock *m_clock = nullptr;
    int m_nextId = 1;
};

} // namespace nuvra
