#include "ui/navigator.h"

#include <algorithm>
#include <coroutine>

namespace nuvra {

Navigator::Navigator(QObject *parent)
    : QAbstractListModel(parent) {}

Navigator::~Navigator() {
    // Callers waiting for a result get null rather than waiting forever.
    auto stack = std::exchange(m_stack, {});
    for (auto &e : stack)
        finish(e, {});
}

void Navigator::finish(Entry &entry, const QVariant &result) {
    if (auto complete = std::exchange(entry.complete, nullptr))
        (*complete)(result);
}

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
    auto old = std::exchange(m_stack, {});
    m_stack.push_back({std::move(first), m_nextId++, nullptr});
    endResetModel();
    for (auto &e : old)
        finish(e, {});
    changed();
}

void Navigator::push(Route route) {
    const int row = int(m_stack.size());
    beginInsertRows({}, row, row);
    m_stack.push_back({std::move(route), m_nextId++, nullptr});
    endInsertRows();
    changed();
}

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
                     h.resume();
                 })});
            navigator->endInsertRows();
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
    beginInsertRows({}, row, row);
    m_stack.push_back({std::move(route), m_nextId++, nullptr});
    endInsertRows();
    finish(old, {});
    changed();
}

bool Navigator::pop(const QVariant &result) {
    if (!canPop())
        return false;
    const int row = int(m_stack.size()) - 1;
    const auto kind = m_stack.back().route.kind;
    if (m_clock && (kind == RouteKind::Dialog || kind == RouteKind::BottomSheet)) {
        // The row stays where it is: the last stack row becomes the first exiting one.
        Entry old = std::move(m_stack.back());
        m_stack.pop_back();
        finish(old, result);
        beginExit(std::move(old));
        Q_EMIT dataChanged(index(row), index(row));
        changed();
        return true;
    }
    beginRemoveRows({}, row, row);
    Entry old = std::move(m_stack.back());
    m_stack.pop_back();
    endRemoveRows();
    changed();
    finish(old, result);
    return true;
}

void Navigator::beginExit(Entry entry) {
    auto exiting = std::make_unique<Exiting>();
    exiting->entry = std::move(entry);
    Exiting *raw = exiting.get();
    m_exiting.insert(m_exiting.begin(), std::move(exiting));
    raw->timer = m_clock->singleShot(kExitDuration, [this, raw] {
        const auto it = std::find_if(m_exiting.begin(), m_exiting.end(),
                                     [raw](const auto &e) { return e.get() == raw; });
        if (it == m_exiting.end())
            return;
        const int row = int(m_stack.size() + (it - m_exiting.begin()));
        beginRemoveRows({}, row, row);
        auto done = std::move(*it);
        m_exiting.erase(it);
        endRemoveRows();
    });
}

const Navigator::Entry *Navigator::entryAt(int row) const {
    if (row < 0)
        return nullptr;
    if (row < int(m_stack.size()))
        return &m_stack[row];
    const auto exiting = std::size_t(row) - m_stack.size();
    return exiting < m_exiting.size() ? &m_exiting[exiting]->entry : nullptr;
}

void Navigator::popUntil(const QString &name) {
    while (canPop() && m_stack.back().route.name != name)
        pop();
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
    }
    return {};
}

bool Navigator::isCovered(int index) const {
    for (int i = index + 1; i < int(m_stack.size()); ++i) {
        const auto kind = m_stack[i].route.kind;
        if (kind == RouteKind::Page || kind == RouteKind::FullScreenDialog)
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
            {ExitingRole, "exiting"}};
}

} // namespace nuvra
