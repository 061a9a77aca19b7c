/*
 * Carries a change from one element to the elements built from it, and drops elements that no one
 * listens to. A change first calls internal listeners, which queue rebuilds; propagate then
 * empties that queue before it calls the other listeners. Losing the last listener queues a check
 * on the event loop, and what is still unwatched by then is removed and disposed. ContainerState
 * holds the queues and flags that these steps share. A Ref is an element's way back to its
 * container, and it throws once the element has been rebuilt or disposed.
 */
#include "core/provider.h"

#include <QMetaObject>

#include <algorithm>

namespace nuvra {
namespace detail {

// The shared_ptr lets callListeners hold a listener while it runs, even if that listener removes
// itself.
std::uint64_t ElementBase::addListener(Listener listener, bool internal) {
    const auto id = m_nextListenerId++;
    m_listeners.emplace(id,
                        ListenerEntry{std::make_shared<Listener>(std::move(listener)), internal});
    return id;
}

// An unknown id schedules nothing. The drop is deferred rather than immediate, so an element that
// gains a new listener in the same turn survives.
void ElementBase::removeListener(std::uint64_t id) {
    if (m_listeners.erase(id) && m_listeners.empty() && !m_keepAlive && !m_disposed)
        m_container->scheduleDropCheck(shared_from_this());
}

void ElementBase::notifyListeners() {
    m_container->changed(this);
}

void ElementBase::callListeners(bool internal) {
    // A listener may add or remove listeners (a dependent rebuilding re-subscribes): call the
    // ones registered now, skipping any removed meanwhile.
    std::vector<std::pair<std::uint64_t, std::shared_ptr<Listener>>> snapshot;
    for (const auto &[id, entry] : m_listeners)
        if (entry.internal == internal)
            snapshot.emplace_back(id, entry.call);
    // A listener can cause this element to be removed from the container; this reference keeps it
    // alive until the loop is done.
    auto keep = shared_from_this();
    for (auto &[id, listener] : snapshot) {
        if (m_disposed)
            return;
        if (m_listeners.count(id))
            (*listener)();
    }
}

void ElementBase::renewRef() {
    if (m_ref) {
        // Code that kept the old Ref now gets ProviderDisposedError from it instead of acting on
        // the new build.
        m_ref->expire();
        // Code further up the stack may still be inside a call on it: free it next turn.
        QMetaObject::invokeMethod(
            &m_container->context, [old = std::move(m_ref)] {}, Qt::QueuedConnection);
    }
    m_ref = std::make_shared<Ref>(m_container->self, this);
    // The element must already be owned by a shared_ptr here, since weak_from_this is empty before
    // that; renewRef therefore cannot run from a constructor.
    m_ref->bind(weak_from_this());
}

void ElementBase::initialise() {
    renewRef();
    m_building = true;
    build();
    m_building = false;
}

void ElementBase::rebuild() {
    if (m_building) {
        // A request made from inside build() is only marked, so builds never nest; the loop below
        // sees the mark and goes round again.
        m_dirtyWhileBuilding = true;
        return;
    }
    auto keep = shared_from_this();
    do {
        m_dirtyWhileBuilding = false;
        // Dispose callbacks run while the old dependencies are still held and the old Ref has not
        // yet expired. Listeners are left in place, so those watching stay subscribed across the
        // rebuild.
        runDisposeCallbacks();
        releaseDependencies();
        m_depth = 0;
        renewRef();
        m_building = true;
        build();
        m_building = false;
    } while (m_dirtyWhileBuilding && !m_disposed);
}

void ElementBase::invalidate() {
    if (m_disposed)
        return;
    if (watched()) {
        rebuild();
        return;
    }
    // Nobody looks at it: drop it now; the next use builds a fresh one.
    m_container->remove(this);
}

void ElementBase::addDependency(std::shared_ptr<ElementBase> dependency, std::uint64_t listenerId) {
    m_dependencies.push_back({dependency, listenerId});
}

void ElementBase::releaseDependencies() {
    // The list is emptied before any listener is removed. A dependency that loses its last
    // listener here is only queued for a check, so a rebuild that takes it up again keeps it.
    auto dependencies = std::exchange(m_dependencies, {});
    for (auto &d : dependencies)
        if (auto e = d.element.lock())
            e->removeListener(d.listenerId);
}

void ElementBase::runDisposeCallbacks() {
    // Moving the list out first means each callback runs once, and one added meanwhile waits for
    // the next round.
    auto callbacks = std::exchange(m_onDispose, {});
    for (auto &cb : callbacks)
        cb();
}

// Split in two so that the container's destructor can begin disposal of every element before it
// finishes any.
void ElementBase::dispose() {
    if (beginDispose())
        finishDispose();
}

void ElementBase::finishDispose() {
    runDisposeCallbacks();
    releaseDependencies();
    discard();
    m_listeners.clear();
}

void ContainerState::scheduleRebuild(ElementBase *element) {
    // The weak pointer lets an element vanish before its turn. If propagation is already running,
    // its loop picks the entry up.
    rebuilds.insert({element->depth(), nextOrder++, element->weak_from_this()});
    if (!propagating)
        propagate();
}

void ContainerState::changed(ElementBase *element) {
    // Dependents first (they only queue rebuilds), subscriptions once everything is rebuilt.
    // Queue every dependent before the first rebuild runs.
    const bool outermost = !propagating;
    // Set before the listeners run, so that scheduleRebuild queues instead of starting a rebuild
    // halfway through the calls.
    propagating = true;
    try {
        element->callListeners(true);
    } catch (...) {
        // Only the outermost call may clear the flag: a nested one would clear it under a running
        // propagate, and leaving it set would keep later changes from propagating.
        if (outermost)
            propagating = false;
        throw;
    }
    const auto weak = element->weak_from_this();
    // Neither pointer ordering before the other means the same owner, which works even for expired
    // pointers. An element that changes twice before its turn is announced once.
    const bool queued = std::any_of(changedElements.begin(), changedElements.end(), [&](auto &w) {
        return !w.owner_before(weak) && !weak.owner_before(w);
    });
    if (!queued)
        changedElements.push_back(weak);
    if (outermost)
        propagate();
}

void ContainerState::propagate() {
    propagating = true;
    // A listener may destroy the container. This is declared before the guard, so the guard clears
    // the flag while the state still exists.
    auto keepState = self.lock();
    struct Done {
        bool &flag;
        ~Done() { flag = false; }
    } done{propagating};
    // Every step starts over with the rebuilds. If B is built from A, a change to A rebuilds B
    // before A's outside listeners run, and a listener that changes something else has those
    // rebuilds done before the next element is announced.
    while (true) {
        if (!rebuilds.empty()) {
            const auto next = rebuilds.extract(rebuilds.begin()).value();
            // The same provider may be queued twice in one change: rebuild it once.
            std::erase_if(rebuilds, [&](const Pending &p) {
                return !p.element.owner_before(next.element) &&
                       !next.element.owner_before(p.element);
            });
            if (auto e = next.element.lock())
                e->invalidate();
            continue;
        }
        if (!changedElements.empty()) {
            auto e = changedElements.front().lock();
            // Erased before the call, so a change made by one of these listeners can queue the
            // same element again.
            changedElements.erase(changedElements.begin());
            if (e && !e->disposed())
                e->callListeners(false);
            continue;
        }
        break;
    }
}

void ContainerState::scheduleDropCheck(const std::shared_ptr<ElementBase> &element) {
    if (element->keepAlive())
        return;
    dropCandidates.push_back(element);
    // Many candidates in one turn share a single queued call.
    if (dropScheduled)
        return;
    dropScheduled = true;
    std::weak_ptr<ContainerState> weak = self;
    QMetaObject::invokeMethod(
        &context,
        [weak] {
            if (auto state = weak.lock()) {
                // Cleared before the sweep, so that a candidate found during it can schedule
                // another call.
                state->dropScheduled = false;
                state->dropUnwatched();
            }
        },
        Qt::QueuedConnection);
}

void ContainerState::dropUnwatched() {
    // Dropping one provider can leave its dependencies unwatched in turn.
    while (!dropCandidates.empty()) {
        // Candidates added during this round go to a fresh list. If C uses B and B uses A,
        // dropping C queues B, and dropping B queues A.
        auto candidates = std::exchange(dropCandidates, {});
        for (auto &weak : candidates) {
            auto e = weak.lock();
            if (!e || e->disposed() || e->watched() || e->keepAlive())
                continue;
            remove(e.get());
        }
    }
}

void ContainerState::remove(ElementBase *element) {
    auto it = elements.find(element->key());
    // A newer element may already be stored under the same key, and it must not be removed in
    // place of the old one.
    if (it == elements.end() || it->second.get() != element)
        return;
    auto keep = it->second;
    // Erased before disposal, so a lookup from a dispose callback does not find a half-closed
    // element.
    elements.erase(it);
    keep->dispose();
}

} // namespace detail

void Subscription::reset() {
    // Id 0 marks an empty subscription, which makes a second reset harmless.
    if (m_id == 0)
        return;
    if (auto e = m_element.lock())
        e->removeListener(m_id);
    m_id = 0;
    m_element.reset();
}

Container::Container()
    : m_state(std::make_shared<detail::ContainerState>(this)) {
    // Weak, because a strong pointer to itself would keep the state alive forever. It can be set
    // only once the shared_ptr exists.
    m_state->self = m_state;
}

Container::~Container() {
    // The module is closing. Work that ends during the teardown (a request that a dispose
    // callback aborts) finds no container through its handle and every provider dropped, so it
    // publishes nothing. Dispose callbacks may release players and timers: run them all before
    // anything is freed.
    m_state->owner = nullptr;
    // With the map emptied, a remove() call during the teardown finds nothing and returns.
    auto elements = std::exchange(m_state->elements, {});
    std::vector<std::shared_ptr<detail::ElementBase>> closing;
    for (auto &[key, e] : elements)
        if (e->beginDispose())
            closing.push_back(e);
    for (auto &e : closing)
        e->finishDispose();
    m_state->dropCandidates.clear();
}

// Null both when the state is gone and when the container is closing, so callers must test the
// result each time.
Container *ContainerHandle::get() const {
    auto state = m_state.lock();
    return state ? state->owner : nullptr;
}

void Container::dropUnwatched() {
    m_state->dropUnwatched();
}

detail::ContainerState &Ref::state() const {
    auto s = m_container.lock();
    if (!s || !s->owner)
        throw ProviderDisposedError();
    return *s;
}

detail::ElementBase &Ref::self() const {
    // m_self is a plain pointer, so the expiry checks must come before it is followed.
    if (m_expired || m_selfAlive.expired() || m_self->disposed())
        throw ProviderDisposedError();
    return *m_self;
}

Container &Ref::container() {
    // Called for its exception: an expired Ref must not reach the container.
    self();
    return *state().owner;
}

bool Ref::alive() const {
    return !m_expired && !m_container.expired() && !m_selfAlive.expired() && !m_self->disposed();
}

void Ref::invalidateSelf() {
    self().invalidate();
}

void Ref::onDispose(std::function<void()> callback) {
    // The callback runs before the next rebuild as well as on final disposal, so build() has to
    // register it again each time.
    self().addDisposeCallback(std::move(callback));
}

} // namespace nuvra
