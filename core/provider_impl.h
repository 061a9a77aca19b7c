/*
 * Turns provider definitions into live elements and moves values between them.
 * `Container::element` finds or creates the element for a key, and reading, listening, watching
 * and notifier access all start there. Four element classes hold the state: the synchronous ones
 * keep a value or an error in a `ValueSlot`, the asynchronous ones an `AsyncValue` guarded by a
 * generation counter. A change after the first build goes through `notifyListeners`, which reaches
 * subscriptions from `listen` and the rebuild listeners that `Ref::watch` installs. An element
 * must be owned by a shared pointer before it builds, because builds hand out weak references to
 * it.
 */
#pragma once

// Template implementation of core/provider.h; include that header instead.

namespace nuvra {
namespace detail {

// Holds a value or the error its build raised.
template <class T> class ValueSlot {
public:
    bool has() const { return m_value.has_value() || m_error; }
    // A stored error takes precedence and is rethrown on each call, so a failed build surfaces at
    // every reader until a value is stored or the slot is cleared.
    const T &get() const {
        if (m_error)
            std::rethrow_exception(m_error);
        if (!m_value)
            throw std::logic_error("provider has no value yet");
        return *m_value;
    }
    std::exception_ptr error() const { return m_error; }
    // Returns whether the stored outcome changed.
    bool setValue(T v) {
        // Compared before the old value is overwritten. A first value, a recovery from an error
        // and a type without `==` count as changes; storing 3 over 3 does not.
        const bool changed = m_error || !m_value || !sameValue(*m_value, v);
        m_value = std::move(v);
        m_error = nullptr;
        return changed;
    }
    bool setError(std::exception_ptr e) {
        // The old value goes, so readers see the failure rather than stale data. Errors are not
        // compared with each other, which is why a repeated failure is reported as a change too.
        m_value.reset();
        m_error = std::move(e);
        return true;
    }
    void clear() {
        m_value.reset();
        m_error = nullptr;
    }

private:
    std::optional<T> m_value;
    std::exception_ptr m_error;
};

// State of a synchronous build provider: reruns the function on each build and tells listeners
// only when the outcome differs.
template <class T> class PlainElement final : public ElementBase {
public:
    PlainElement(ContainerState *c, Key key, bool keepAlive,
                 std::shared_ptr<std::function<T(Ref &)>> fn)
        : ElementBase(c, std::move(key), keepAlive)
        , m_fn(std::move(fn)) {}
    const T &value() const { return m_slot.get(); }
    std::exception_ptr error() const { return m_slot.error(); }

protected:
    void build() override {
        bool changed;
        try {
            changed = m_slot.setValue((*m_fn)(ref()));
        } catch (...) {
            // Kept in the slot instead of escaping, so a failing build does not interrupt whoever
            // triggered it; `value()` raises it later.
            changed = m_slot.setError(std::current_exception());
        }
        // The first build is silent: it creates the value, it does not change one.
        if (changed && m_built)
            notifyListeners();
        m_built = true;
    }
    void discard() override { m_slot.clear(); }

private:
    std::shared_ptr<std::function<T(Ref &)>> m_fn;
    ValueSlot<T> m_slot;
    bool m_built = false;
};

// Owns a synchronous notifier object and is the slot through which that object reads and replaces
// its state. Rebuilds call `build` again on the same object, so its own members survive them.
template <class N>
class NotifierElement final : public ElementBase, public NotifierSlot<typename N::State> {
public:
    using S = typename N::State;
    NotifierElement(ContainerState *c, Key key, bool keepAlive, std::unique_ptr<N> notifier)
        : ElementBase(c, std::move(key), keepAlive)
        , m_notifier(std::move(notifier)) {
        // A plain back pointer, enough because the element owns the notifier. The cast reaches the
        // private member of the base, which befriends this class and not `N`.
        static_cast<Notifier<S> *>(m_notifier.get())->m_slot = this;
    }
    N &notifier() {
        if (disposed())
            throw ProviderDisposedError();
        return *m_notifier;
    }
    const S &value() const { return m_slot.get(); }
    std::exception_ptr error() const { return m_slot.error(); }

    const S &currentState() const override { return m_slot.get(); }
    void publish(S next) override {
        if (disposed())
            return;
        // Shared by `setState` and by the result of `build`, so a rebuild that returns an equal
        // state leaves the watchers alone.
        if (m_slot.setValue(std::move(next)) && m_built)
            notifyListeners();
    }
    Ref &slotRef() override { return ref(); }

protected:
    void build() override {
        // Must precede `build`, since the notifier's `ref()` throws while this pointer is empty.
        // It cannot move to the constructor, where no shared pointer owns the element yet.
        static_cast<Notifier<S> *>(m_notifier.get())->m_alive = weak_from_this();
        try {
            publish(m_notifier->build());
        } catch (...) {
            m_slot.setError(std::current_exception());
            if (m_built)
                notifyListeners();
        }
        m_built = true;
    }
    void discard() override { m_slot.clear(); }

private:
    std::unique_ptr<N> m_notifier;
    ValueSlot<S> m_slot;
    bool m_built = false;
};

// Runs one asynchronous build and hands its outcome to `publish` unless the element was
// dropped or rebuilt meanwhile (a stale result is never published). `start` runs at once, so
// everything the build watches before its first wait is registered synchronously.
template <class T, class Start, class Publish>
QCoro::Task<> runAsyncBuild(Start start, std::weak_ptr<ElementBase> weak, std::uint64_t generation,
                            std::shared_ptr<std::uint64_t> current, Publish publish) {
    std::optional<T> value;
    std::exception_ptr error;
    try {
        // `start` is a by-value parameter and so lives in the coroutine frame; whatever it
        // captured stays alive across the wait.
        value = co_await start();
    } catch (...) {
        error = std::current_exception();
    }
    // The lock also keeps the element alive while `publish` runs, because the callbacks passed in
    // capture a bare `this`.
    auto self = weak.lock();
    // Example: a build starts as generation 1 and waits, then a rebuild raises the counter to 2.
    // When the first one resumes, 2 differs from 1 and its result is discarded.
    if (!self || self->disposed() || *current != generation)
        co_return;
    if (error)
        publish(AsyncValue<T>::error(error));
    else
        publish(AsyncValue<T>::data(std::move(*value)));
}

// State of an asynchronous build provider. Errors are ordinary values here, so reading a failed
// one returns an error state instead of throwing.
template <class T> class AsyncElement final : public ElementBase {
public:
    AsyncElement(ContainerState *c, Key key, bool keepAlive,
                 std::shared_ptr<std::function<QCoro::Task<T>(Ref &)>> fn)
        : ElementBase(c, std::move(key), keepAlive)
        , m_fn(std::move(fn)) {}
    const AsyncValue<T> &value() const { return m_value; }

protected:
    void build() override {
        // Raised before the new run starts, which makes the results of all earlier runs stale at
        // once.
        const auto generation = ++*m_generation;
        // On a rebuild listeners see loading with the previous value first. On the first build
        // nobody is told, as `m_built` is still false.
        setValue(AsyncValue<T>::loading(m_value.optionalValue()));
        // The coroutine keeps the build function alive for as long as it may run.
        auto fn = m_fn;
        // Held by the running build, so its `Ref &` stays valid after a newer build has replaced
        // the element's own reference.
        auto r = sharedRef();
        // A build that finishes without waiting publishes inside this call. On a first build that
        // is before `m_built` is set, so the creator finds the data already there and no
        // notification is sent.
        runAsyncBuild<T>([fn, r] { return (*fn)(*r); }, weak_from_this(), generation, m_generation,
                         [this](AsyncValue<T> next) { setValue(std::move(next)); });
        m_built = true;
    }
    void discard() override {
        // Without this step a build still under way could fill the element again after it was
        // emptied.
        ++*m_generation;
        m_value = AsyncValue<T>::loading();
    }

private:
    // Unlike the synchronous elements there is no comparison: after the first build every call
    // notifies, even with equal data.
    void setValue(AsyncValue<T> next) {
        m_value = next.keepingValueOf(m_value);
        if (m_built)
            notifyListeners();
    }
    std::shared_ptr<std::function<QCoro::Task<T>(Ref &)>> m_fn;
    AsyncValue<T> m_value = AsyncValue<T>::loading();
    std::shared_ptr<std::uint64_t> m_generation = std::make_shared<std::uint64_t>(0);
    bool m_built = false;
};

// Asynchronous counterpart of the notifier element. The state has two sources, the running build
// and the notifier's own `setState`, and the generation counter decides between them.
template <class N>
class AsyncNotifierElement final : public ElementBase, public AsyncNotifierSlot<typename N::Data> {
public:
    using T = typename N::Data;
    AsyncNotifierElement(ContainerState *c, Key key, bool keepAlive, std::unique_ptr<N> notifier)
        : ElementBase(c, std::move(key), keepAlive)
        , m_notifier(std::move(notifier)) {
        // Shared so that a build still running keeps its notifier object alive.
        static_cast<AsyncNotifier<T> *>(m_notifier.get())->m_slot = this;
    }
    N &notifier() {
        if (disposed())
            throw ProviderDisposedError();
        return *m_notifier;
    }
    const AsyncValue<T> &value() const { return m_value; }

    const AsyncValue<T> &currentState() const override { return m_value; }
    void publish(AsyncValue<T> next) override {
        if (disposed())
            return;
        // A state set by the notifier itself wins over a build still under way.
        ++*m_generation;
        set(std::move(next));
    }
    Ref &slotRef() override { return ref(); }

protected:
    void build() override {
        const auto generation = ++*m_generation;
        set(AsyncValue<T>::loading(m_value.optionalValue()));
        // Bound before the build starts, because `build` runs at once up to its first wait and may
        // use `ref()` there.
        static_cast<AsyncNotifier<T> *>(m_notifier.get())->m_alive = weak_from_this();
        // The build's reference lives as long as the build, which may hold it across waits.
        auto notifier = m_notifier;
        auto r = sharedRef();
        // The result goes to `set`, not `publish`: it has already passed the generation check, and
        // `publish` is the path that outdates a running build.
        runAsyncBuild<T>([notifier, r] { return notifier->build(); }, weak_from_this(), generation,
                         m_generation, [this](AsyncValue<T> next) { set(std::move(next)); });
        m_built = true;
    }
    void discard() override {
        ++*m_generation;
        m_value = AsyncValue<T>::loading();
    }

private:
    void set(AsyncValue<T> next) {
        m_value = next.keepingValueOf(m_value);
        if (m_built)
            notifyListeners();
    }
    std::shared_ptr<N> m_notifier;
    AsyncValue<T> m_value = AsyncValue<T>::loading();
    // Shared with each running build, which compares its own number with it after waiting.
    std::shared_ptr<std::uint64_t> m_generation = std::make_shared<std::uint64_t>(0);
    bool m_built = false;
};

// Ties each provider kind to its element class. Creation and the casts below both use this
// mapping, so they agree; a kind without an entry does not compile.
template <class P> struct ElementOf;
template <class T> struct ElementOf<BuildProvider<T, Sync>> { using type = PlainElement<T>; };
template <class T> struct ElementOf<BuildProvider<T, Async>> { using type = AsyncElement<T>; };
template <class N> struct ElementOf<HolderProvider<N, Sync>> { using type = NotifierElement<N>; };
template <class N> struct ElementOf<HolderProvider<N, Async>> {
    using type = AsyncNotifierElement<N>;
};

// The value of the element of provider P.
template <class P> typename P::Value valueOf(ElementBase &element) {
    // The cast is unchecked and relies on the element having been created by a provider of type P.
    return static_cast<typename ElementOf<P>::type &>(element).value();
}
// Refers to the element's own storage, sparing selectors a copy of the whole value. Use it at
// once, as the next change replaces the value.
template <class P> const typename P::Value &valueRefOf(ElementBase &element) {
    return static_cast<typename ElementOf<P>::type &>(element).value();
}

} // namespace detail

// ---- createElement ----

// Overrides replace the build of plain providers and the factory of notifier providers.
template <class T, class Kind>
std::shared_ptr<detail::ElementBase>
BuildProvider<T, Kind>::createElement(detail::ContainerState *c, const std::any *override) const {
    auto fn = m_build;
    // The cast needs exactly the type that `overrideWith` stored; any other throws
    // `std::bad_any_cast`.
    if (override)
        fn = std::any_cast<std::shared_ptr<BuildFn>>(*override);
    using Element = typename detail::ElementOf<BuildProvider>::type;
    return std::make_shared<Element>(c, this->m_key, this->m_keepAlive, fn);
}

template <class N, class Kind>
std::shared_ptr<detail::ElementBase>
HolderProvider<N, Kind>::createElement(detail::ContainerState *c, const std::any *override) const {
    auto factory = m_factory;
    if (override)
        factory = std::any_cast<std::shared_ptr<Factory>>(*override);
    using Element = typename detail::ElementOf<HolderProvider>::type;
    // The factory runs once per element, so a provider that was dropped and is used again starts
    // with a new notifier object.
    return std::make_shared<Element>(c, this->m_key, this->m_keepAlive, (*factory)());
}

// ---- Container ----

template <class P> std::shared_ptr<detail::ElementBase> Container::element(const P &provider) {
    if (auto existing = m_state->find(provider.key()))
        return existing;
    const std::any *override = nullptr;
    // Looked up by definition, without the argument: overriding one family member covers all
    // members created afterwards. Existing elements were returned above and keep their build.
    if (auto it = m_state->overrides.find(provider.key().definition);
        it != m_state->overrides.end())
        override = &it->second;
    auto created = provider.createElement(m_state.get(), override);
    // Registered before the first build, so that a lookup during that build finds this element.
    // Plain providers that read each other in a circle thus end in the "no value yet" error
    // instead of creating elements without end.
    m_state->elements.emplace(provider.key(), created);
    created->initialise();
    m_state->scheduleDropCheck(created);
    return created;
}

template <class P> typename P::Value Container::read(const P &provider) {
    if constexpr (IsSelection<P>::value) {
        // A selection has no element of its own; it is computed from its source on each read.
        return provider.apply(read(provider.source()));
    } else {
        auto e = element(provider);
        return detail::valueOf<P>(*e);
    }
}

template <class P>
Subscription Container::listen(const P &provider, std::function<void()> onChange) {
    if constexpr (IsSelection<P>::value) {
        using Source = std::decay_t<decltype(provider.source())>;
        auto e = element(provider.source());
        // Stays empty when the source or the selector fails.
        std::optional<typename P::Value> last;
        try {
            last = provider.apply(detail::valueRefOf<Source>(*e));
        } catch (...) {
        }
        // Weak, because the element stores this listener and would otherwise keep itself alive.
        std::weak_ptr<detail::ElementBase> weak = e;
        auto id = e->addListener([weak, provider, last, onChange]() mutable {
            auto self = weak.lock();
            if (!self)
                return;
            std::optional<typename P::Value> next;
            try {
                next = provider.apply(detail::valueRefOf<Source>(*self));
            } catch (...) {
            }
            // Silent only when both values exist and are equal. Going from 3 to an error calls
            // `onChange`, and so does going from one error to another.
            if (last && next && detail::sameValue(*last, *next))
                return;
            last = std::move(next);
            onChange();
        });
        return Subscription(e, id);
    } else {
        auto e = element(provider);
        return Subscription(e, e->addListener(std::move(onChange)));
    }
}

template <class P, class F>
requires std::is_invocable_v<F, const typename P::Value &, const typename P::Value &>
    Subscription Container::listen(const P &provider, F onChange) {
    // Shared, so that copies of the callback work on one history.
    auto previous = std::make_shared<std::optional<typename P::Value>>();
    try {
        *previous = read(provider);
    } catch (...) {
    }
    return listen(provider, std::function<void()>([this, provider, previous, onChange]() mutable {
                      std::optional<typename P::Value> next;
                      try {
                          next = read(provider);
                      } catch (...) {
                          // The last good value is kept: the sequence 1, error, 2 leads to a
                          // single call with (1, 2).
                          return;
                      }
                      // With no earlier value there is no pair to report. If the provider had
                      // failed at first and then yields 5 and 6, the first call is (5, 6).
                      if (*previous)
                          onChange(**previous, *next);
                      *previous = std::move(next);
                  }));
}

template <class P> auto &Container::notifier(const P &provider) {
    // Creates the provider if needed but adds no listener, so holding the returned reference does
    // not keep the provider from being dropped.
    auto e = element(provider);
    return static_cast<typename detail::ElementOf<P>::type &>(*e).notifier();
}

template <class P> void Container::invalidate(const P &provider) {
    // A provider without an element has nothing to discard, so none is created.
    if (auto e = m_state->find(provider.key()))
        e->invalidate();
}

template <class M, class A> void Container::invalidate(const Family<M, A> &family) {
    // Collected first, because invalidating can rebuild and so add elements to the map, which may
    // break an iteration over it.
    std::vector<std::shared_ptr<detail::ElementBase>> members;
    for (auto &[key, e] : m_state->elements)
        if (key.definition == family.definitionId())
            members.push_back(e);
    for (auto &e : members)
        e->invalidate();
}

template <class P> bool Container::exists(const P &provider) const {
    return m_state->find(provider.key()) != nullptr;
}

template <class T>
void Container::overrideWith(const Provider<T> &provider, std::function<T(Ref &)> build) {
    m_state->overrides[provider.key().definition] =
        std::make_shared<typename Provider<T>::BuildFn>(std::move(build));
}

template <class N>
void Container::overrideWith(const NotifierProvider<N> &provider,
                             std::function<std::unique_ptr<N>()> factory) {
    m_state->overrides[provider.key().definition] =
        std::make_shared<typename NotifierProvider<N>::Factory>(std::move(factory));
}

// ---- Ref ----

template <class P> typename P::Value Ref::watch(const P &provider) {
    auto &c = container();
    // Throws for an expired reference, before a listener is added on behalf of a superseded build.
    detail::ElementBase *dependent = &self();
    if constexpr (IsSelection<P>::value) {
        using Source = std::decay_t<decltype(provider.source())>;
        auto e = c.element(provider.source());
        auto selected = provider.apply(detail::valueRefOf<Source>(*e));
        std::weak_ptr<detail::ElementBase> weak = e;
        auto last = selected;
        // `last` stays fixed at what this build saw; the rebuild calls `watch` again and captures
        // a new one. If the comparison throws, the rebuild is scheduled as well.
        auto id = e->addListener(
            [weak, provider, last, dependent] {
                auto source = weak.lock();
                if (!source)
                    return;
                try {
                    if (detail::sameValue(last,
                                          provider.apply(detail::valueRefOf<Source>(*source))))
                        return;
                } catch (...) {
                }
                dependent->container()->scheduleRebuild(dependent);
            },
            true);
        dependent->addDependency(e, id);
        // Watching a provider of depth 2 puts this one at 3 or deeper, so it is rebuilt after its
        // source.
        dependent->raiseDepth(e->depth() + 1);
        return selected;
    } else {
        auto e = c.element(provider);
        // Added before the value is taken: when the source has failed, `valueOf` throws, but the
        // dependency remains and a later recovery rebuilds this provider.
        auto id = e->addListener(
            [dependent] { dependent->container()->scheduleRebuild(dependent); }, true);
        dependent->addDependency(e, id);
        dependent->raiseDepth(e->depth() + 1);
        return detail::valueOf<P>(*e);
    }
}

template <class P> typename P::Value Ref::read(const P &provider) {
    // No dependency is recorded, so later changes do not rebuild the caller.
    return container().read(provider);
}

template <class P, class F> void Ref::listen(const P &provider, F onChange) {
    // `Subscription` can only be moved, while `std::function` needs a copyable callable, hence the
    // shared pointer.
    auto sub = std::make_shared<Subscription>(container().listen(provider, std::move(onChange)));
    // Ties the subscription to this provider: it ends when the dispose callbacks run.
    onDispose([sub] { sub->reset(); });
}

template <class P> auto &Ref::notifier(const P &provider) {
    return container().notifier(provider);
}
template <class P> void Ref::invalidate(const P &provider) {
    container().invalidate(provider);
}
template <class P> bool Ref::exists(const P &provider) {
    return container().exists(provider);
}

} // namespace nuvra
