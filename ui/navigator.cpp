/*
 * Keeps the stack of open routes and shows it to QML as a list model: the stack's rows from bottom
 * to top, then the popped routes still animating out, newest first. Pushes and pops change the
 * stack at once, while timers on the clock only drive the slide and drop exiting rows later.
 * Popping, replacing or resetting also completes a caller waiting in pushForResult, which runs on
 * inside that call and may itself change the stack.
 */
#include "ui/navigator.h"

#include <algorithm>
#include <coroutine>

namespace nuvra {

namespace {

// A full-screen dialog counts as a page: it slides, and it hides what lies below.
bool isPage(RouteKind kind) {
    return kind == RouteKind::Page || kind == RouteKind::FullScreenDialog;
}

// Quick at first, settling gently: how a page glides into place.
qreal easeOutCubic(qreal t) {
    const qreal u = 1 - t;
    return 1 - u * u * u;
}

} // namespace

Navigator::Navigator(QObject *parent)
    : QAbstractListModel(parent) {}

Navigator::~Navigator() {
    // Callers waiting for a result get null rather than waiting forever.
    auto stack = std::exchange(m_stack, {});
    for (auto &e : stack)
        finish(e, {});
}

// The callback is taken out before it runs, so a route completes at most once even if the resumed
// caller comes back here. The local pointer also keeps the callback alive while it runs.
void Navigator::finish(Entry &entry, const QVariant &result) {
    if (auto complete = std::exchange(entry.complete, nullptr))
        (*complete)(result);
}

// The top route's name shares depthChanged, so a replace emits it too, though the depth stays the
// same. Rows below the top are reported because what lies above them decides both roles.
void Navigator::changed() {
    Q_EMIT depthChanged();
    Q_EMIT routesChanged();
    if (!m_stack.empty()) {
        const auto top = index(int(m_stack.size()) - 1);
        Q_EMIT dataChanged(index(0), top, {IsTopRole, CoveredRole});
    }
}

void Navigator::reset(Route first) {
    beginResetModel();
    m_exiting.clear();
    m_entering.clear();
    m_slidingOut = 0;
    m_frames.cancel();
    auto old = std::exchange(m_stack, {});
    m_stack.push_back({std::move(first), m_nextId++, nullptr});
    endResetModel();
    // The old routes complete only now, so their callers find the new first route already on the
    // stack.
    for (auto &e : old)
        finish(e, {});
    changed();
}

void Navigator::push(Route route) {
    const int row = int(m_stack.size());
    beginInsertRows({}, row, row);
    m_stack.push_back({std::move(route), m_nextId++, nullptr});
    endInsertRows();
    startEntering(m_stack.back());
    changed();
}

// The awaiter lives in the suspended coroutine's frame, so the route's callback can store the
// result in it and then resume the coroutine.
QCoro::Task<QVariant> Navigator::pushForResult(Route route) {
    struct Awaiter {
        Navigator *navigator;
        Route route;
        QVariant result;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> h) {
            const int row = int(navigator->m_stack.size());
            navigator->beginInsertRows({}, row, row);
            navigator->m_stack.push_back(
                {std::move(route), navigator->m_nextId++,
                 std::make_shared<std::function<void(QVariant)>>([this, h](QVariant r) {
                     result = std::move(r);
                     // Resuming may end the frame that holds the awaiter, so nothing may touch it
                     // after this call.
                     h.resume();
                 })});
            navigator->endInsertRows();
            navigator->startEntering(navigator->m_stack.back());
            navigator->changed();
        }
        QVariant await_resume() { return std::move(result); }
    };
    // A named awaiter: GCC 12 destroys a braced temporary awaiter's members twice.
    Awaiter awaiter{this, std::move(route), {}};
    co_return co_await awaiter;
}

void Navigator::replace(Route route) {
    if (m_stack.empty()) {
        push(std::move(route));
        return;
    }
    const int row = int(m_stack.size()) - 1;
    beginRemoveRows({}, row, row);
    Entry old = std::move(m_stack.back());
    m_stack.pop_back();
    endRemoveRows();
    m_entering.erase(old.id);
    beginInsertRows({}, row, row);
    m_stack.push_back({std::move(route), m_nextId++, nullptr});
    endInsertRows();
    // Completed after the swap, so the caller waiting on the old route sees the new one in its
    // place.
    finish(old, {});
    changed();
}

bool Navigator::pop(const QVariant &result) {
    return popTop(result, true);
}

bool Navigator::popTop(const QVariant &result, bool animated) {
    if (!canPop())
        return false;
    const int row = int(m_stack.size()) - 1;
    const auto kind = m_stack.back().route.kind;
    if (m_clock && animated) {
        // The row stays where it is: the last stack row becomes the first exiting one.
        // A page popped while still coming in goes back the way it came.
        const auto entering = m_entering.find(m_stack.back().id);
        // A page popped 90 ms into its 300 ms slide has cameIn 0.3, and so leaves in 90 ms rather
        // than 300.
        const std::optional<qreal> cameIn =
            entering == m_entering.end()
                ? std::nullopt
                : std::optional<qreal>(qreal(elapsed(entering->second.start).count()) /
                                       qreal(kPageTransition.count()));
        Entry old = std::move(m_stack.back());
        m_stack.pop_back();
        m_entering.erase(old.id);
        finish(old, result);
        if (isPage(kind)) {
            const auto duration =
                cameIn ? Milliseconds(qRound64(*cameIn * qreal(kPageTransition.count())))
                       : kPageTransition;
            beginExit(std::move(old), duration, true);
            m_exiting.front()->cameIn = cameIn;
        } else {
            beginExit(std::move(old), kExitDuration, false);
        }
        // The row kept its place but is now exiting, and changed() covers only the stack's rows,
        // so it is reported here with all its roles.
        Q_EMIT dataChanged(index(row), index(row));
        changed();
        transitionsChanged();
        return true;
    }
    beginRemoveRows({}, row, row);
    Entry old = std::move(m_stack.back());
    m_stack.pop_back();
    endRemoveRows();
    m_entering.erase(old.id);
    changed();
    // Comes last, so that the resumed caller finds the model and its signals up to date.
    finish(old, result);
    return true;
}

void Navigator::beginExit(Entry entry, Milliseconds duration, bool slides) {
    auto exiting = std::make_unique<Exiting>();
    exiting->entry = std::move(entry);
    Exiting *raw = exiting.get();
    if (slides) {
        raw->slideStart = m_clock->now();
        ++m_slidingOut;
    }
    m_exiting.insert(m_exiting.begin(), std::move(exiting));
    // The entry's index shifts as other routes are popped or removed, so the timer looks it up by
    // address, which the unique_ptr keeps stable.
    raw->timer = m_clock->singleShot(duration, [this, raw] {
        const auto it = std::find_if(m_exiting.begin(), m_exiting.end(),
                                     [raw](const auto &e) { return e.get() == raw; });
        if (it == m_exiting.end())
            return;
        // Worked out now because the stack may have changed: with 2 routes on it, the second
        // exiting entry is row 3.
        const int row = int(m_stack.size() + (it - m_exiting.begin()));
        beginRemoveRows({}, row, row);
        auto done = std::move(*it);
        m_exiting.erase(it);
        endRemoveRows();
        if (done->slideStart) {
            --m_slidingOut;
            transitionsChanged();
        }
    });
}

void Navigator::startEntering(const Entry &entry) {
    // The first route has nothing to come in over.
    if (!m_clock || !isPage(entry.route.kind) || m_stack.size() < 2)
        return;
    // Copied, since the reference points into m_stack and may be invalid when the timer fires.
    const int id = entry.id;
    m_entering[id] = {m_clock->now(), m_clock->singleShot(kPageTransition, [this, id] {
                          m_entering.erase(id);
                          transitionsChanged();
                      })};
    transitionsChanged();
}

// Clamped, so a late frame cannot carry a page past its end: 320 ms counts as 300, and progress
// stays within 0 to 1. Needs a clock; the callers check for one.
Milliseconds Navigator::elapsed(Milliseconds since) const {
    return std::clamp(m_clock->now() - since, Milliseconds(0), kPageTransition);
}

qreal Navigator::slide(int row) const {
    const Entry *entry = entryAt(row);
    if (!entry || !m_clock)
        return 0;
    if (row < int(m_stack.size())) {
        const auto it = m_entering.find(entry->id);
        if (it == m_entering.end())
            return 0;
        return 1 - easeOutCubic(qreal(elapsed(it->second.start).count()) / kPageTransition.count());
    }
    const auto &exiting = m_exiting[std::size_t(row) - m_stack.size()];
    if (!exiting->slideStart)
        return 0;
    const qreal progress = qreal(elapsed(*exiting->slideStart).count()) / kPageTransition.count();
    // Plays the entry backwards from where it stopped: with cameIn 0.3 the slide starts at 0.343,
    // the offset at the moment of the pop, and reaches 1 when progress is 0.3, after 90 ms.
    if (exiting->cameIn)
        return 1 - easeOutCubic(std::max<qreal>(0, *exiting->cameIn - progress));
    return easeOutCubic(progress);
}

// Positions are not stored: slide reads the clock whenever a view asks, so it is enough to report
// the role as changed.
void Navigator::redrawMoving() {
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0), index(rowCount() - 1), {SlideRole});
}

// Runs when a slide starts or ends: a page covers those below only once it is in place, and the
// frame timer is started or stopped to match.
void Navigator::transitionsChanged() {
    redrawMoving();
    if (!m_stack.empty())
        Q_EMIT dataChanged(index(0), index(int(m_stack.size()) - 1), {CoveredRole});
    if (!isMoving())
        m_frames.cancel();
    else if (!m_frames.active())
        m_frames = m_clock->periodic(kTransitionFrame, [this] { redrawMoving(); });
}

// Maps a model row to its route: with 3 on the stack and 2 exiting, row 4 is the second exiting
// one and row 5 gives null.
const Navigator::Entry *Navigator::entryAt(int row) const {
    if (row < 0)
        return nullptr;
    if (row < int(m_stack.size()))
        return &m_stack[row];
    const auto exiting = std::size_t(row) - m_stack.size();
    return exiting < m_exiting.size() ? &m_exiting[exiting]->entry : nullptr;
}

void Navigator::popUntil(const QString &name) {
    // Only the top route is seen leaving; the ones below it go at once.
    bool top = true;
    while (canPop() && m_stack.back().route.name != name) {
        popTop({}, top);
        top = false;
    }
}

int Navigator::indexOfRoute(int id) const {
    const auto it =
        std::find_if(m_stack.begin(), m_stack.end(), [id](const Entry &e) { return e.id == id; });
    return it == m_stack.end() ? -1 : int(it - m_stack.begin());
}

bool Navigator::hasRoutesAbove(int id) const {
    const int index = indexOfRoute(id);
    return index >= 0 && index < int(m_stack.size()) - 1;
}

void Navigator::popAbove(int id) {
    // Completing a popped route may open or close others: look the route up afresh each time;
    // what opens meanwhile closes too, so that the route ends on top.
    bool top = true;
    while (hasRoutesAbove(id)) {
        popTop({}, top);
        top = false;
    }
}

bool Navigator::replaceRoute(int id, Route route) {
    popAbove(id);
    // Callers resumed by popAbove may have removed the route itself, so it is looked up only now;
    // if still there, it is on top, where replace acts.
    if (indexOfRoute(id) < 0)
        return false;
    replace(std::move(route));
    return true;
}

QString Navigator::topRouteName() const {
    return m_stack.empty() ? QString() : m_stack.back().route.name;
}

QStringList Navigator::routeNames() const {
    QStringList names;
    for (const auto &e : m_stack)
        names << e.route.name;
    return names;
}

int Navigator::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : int(m_stack.size() + m_exiting.size());
}

QVariant Navigator::data(const QModelIndex &index, int role) const {
    const Entry *entry = index.isValid() ? entryAt(index.row()) : nullptr;
    if (!entry)
        return {};
    const Entry &e = *entry;
    const bool exiting = index.row() >= int(m_stack.size());
    switch (role) {
    case NameRole:
        return e.route.name;
    case ArgumentsRole:
        return e.route.arguments;
    case KindRole:
        return int(e.route.kind);
    case ComponentRole:
        return e.route.component;
    case IdRole:
        return e.id;
    case BarrierColorRole:
        // fromRgba keeps the alpha, so 0x80000000 is black at about half opacity.
        return QColor::fromRgba(e.route.barrierColor);
    case BarrierDismissibleRole:
        return e.route.barrierDismissible;
    case IsTopRole:
        return index.row() == int(m_stack.size()) - 1;
    case CoveredRole:
        return !exiting && isCovered(index.row());
    case ExitingRole:
        return exiting;
    case OverlayRole:
        return e.route.kind == RouteKind::Dialog || e.route.kind == RouteKind::BottomSheet;
    case SlideRole:
        return slide(index.row());
    }
    return {};
}

// Dialogs and sheets leave the route below visible, and so does a page still sliding in. In a
// stack of page, settled page and dialog, row 0 is covered but row 1 is not.
bool Navigator::isCovered(int index) const {
    for (int i = index + 1; i < int(m_stack.size()); ++i) {
        if (isPage(m_stack[i].route.kind) && !m_entering.count(m_stack[i].id))
            return true;
    }
    return false;
}

QHash<int, QByteArray> Navigator::roleNames() const {
    return {{NameRole, "routeName"},
            {ArgumentsRole, "routeArguments"},
            {KindRole, "routeKind"},
            {ComponentRole, "routeComponent"},
            {IdRole, "routeId"},
            {BarrierColorRole, "barrierColor"},
            {BarrierDismissibleRole, "barrierDismissible"},
            {IsTopRole, "isTop"},
            {CoveredRole, "covered"},
            {OverlayRole, "isOverlay"},
            {ExitingRole, "exiting"},
            {SlideRole, "slide"}};
}

} // namespace nuvra
