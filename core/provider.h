#pragma once

// The provider container: named, lazily created state holders of one module instance.
//
//   inline const auto counterProvider = NotifierProvider<Counter>::keepAlive();
//   inline const auto doubledProvider = Provider<int>([](Ref &ref) {
//       return ref.watch(counterProvider) * 2;
//   });
//
// A provider definition is a cheap, copyable handle and holds no state; every value lives in a
// `Container`, one per module instance. Values are created on first read or watch. Providers
// that are not kept alive are dropped once nothing watches them (at the next turn of the event
// loop, or at once through `Container::dropUnwatched`), running their dispose callbacks.
// Everything happens on one thread.

#include "core/async_value.h"

#include <QCoroTask>
#include <QObject>

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace nuvra {

class Container;
class Ref;
template <class S> class Notifier;
template <class T> class AsyncNotifier;

// Raised when a provider is used through a reference whose provider was dropped meanwhile.
class ProviderDisposedError : public std::logic_error {
public:
    ProviderDisposedError()
        : std::logic_error("the provider was dropped") {}
};

namespace detail {

struct ContainerState;
class ElementBase;

// Identity of one provider (or one family member): its definition and, for families, the
// argument compared by value.
struct ArgBase {
    virtual ~ArgBase() = default;
    virtual bool equals(const ArgBase &other) const = 0;
    virtual std::size_t hash() const = 0;
};

template <class A> struct ArgHolder final : ArgBase {
    explicit ArgHolder(A a)
        : value(std::move(a)) {}
    A value;
    bool equals(const ArgBase &other) const override {
        auto *o = dynamic_cast<const ArgHolder *>(&other);
        return o && o->value == value;
    }
    std::size_t hash() const override {
        if constexpr (requires { std::hash<A>{}(value); })
            return std::hash<A>{}(value);
        else
            return 0; // records without a hash still compare by value
    }
};

struct Key {
    const void *definition = nullptr;
    std::shared_ptr<const ArgBase> arg;
    bool operator==(const Key &o) const {
        if (definition != o.definition)
            return false;
        if (!arg || !o.arg)
            return !arg && !o.arg;
        return arg->equals(*o.arg);
    }
};

struct KeyHash {
    std::size_t operator()(const Key &k) const {
        const auto h = std::hash<const void *>{}(k.definition);
        return k.arg ? h ^ (k.arg->hash() * 0x9e3779b97f4a7c15ull) : h;
    }
};

template <class T>
concept EqualityComparable = requires(const T &a, const T &b) {
    { a == b } -> std::convertible_to<bool>;
};

template <class T> bool sameValue(const T &a, const T &b) {
    if constexpr (EqualityComparable<T>)
        return a == b;
    else
        return false;
}

using Listener = std::function<void()>;

class ElementBase : public std::enable_shared_from_this<ElementBase> {
public:
    ElementBase(ContainerState *container, Key key, bool keepAlive)
        : m_container(container)
        , m_key(std::move(key))
        , m_keepAlive(keepAlive) {}
    virtual ~ElementBase() = default;

    const Key &key() const { return m_key; }
    bool keepAlive() const { return m_keepAlive; }
    bool disposed() const { return m_disposed; }
    bool watched() const { return !m_listeners.empty(); }
    ContainerState *container() const { return m_container; }

    // An internal listener belongs to a dependent provider: it only schedules that provider's
    // rebuild. The others (subscriptions) are called once every rebuild of a change is done.
    std::uint64_t addListener(Listener listener, bool internal = false);
    void removeListener(std::uint64_t id);
    // Tells the container that the value changed.
    void notifyListeners();
    // Calls the internal or the external listeners.
    void callListeners(bool internal);

    // Distance from the providers that depend on nothing: a change rebuilds lower ones first,
    // so every provider is rebuilt once per change and reads fresh dependencies.
    int depth() const { return m_depth; }
    void raiseDepth(int atLeast) { m_depth = std::max(m_depth, atLeast); }

    // Rebuilds at once when watched; otherwise drops the value so that the next use builds it
    // afresh.
    void invalidate();

    // Runs the first build.
    void initialise();

    void addDependency(std::shared_ptr<ElementBase> dependency, std::uint64_t listenerId);
    void addDisposeCallback(std::function<void()> callback) {
        m_onDispose.push_back(std::move(callback));
    }

    // Ends this element: dispose callbacks, dependencies released, result of pending work
    // discarded.
    void dispose();
    // The same in two steps, for a container that drops every element at once: first all of
    // them count as dropped, then their callbacks run.
    bool beginDispose() { return !std::exchange(m_disposed, true); }
    void finishDispose();

    // The reference of the current build. Each build gets its own: once a newer build starts
    // (or the element is dropped), the older one's reference refuses every use, so work that a
    // superseded build still has under way cannot reach other providers (send a request,
    // invalidate a provider) on the strength of what it watched.
    Ref &ref() { return *m_ref; }
    std::shared_ptr<Ref> sharedRef() { return m_ref; }

protected:
    // Computes the value (again). Implementations publish through `publishChanged`.
    virtual void build() = 0;
    virtual void discard() {}

    void rebuild();

private:
    void releaseDependencies();
    void runDisposeCallbacks();
    // A fresh reference for the build about to run; the previous one is expired.
    void renewRef();

    ContainerState *m_container;
    Key m_key;
    bool m_keepAlive;
    bool m_disposed = false;
    bool m_building = false;
    bool m_dirtyWhileBuilding = false;
    std::uint64_t m_nextListenerId = 1;
    struct ListenerEntry {
        std::shared_ptr<Listener> call;
        bool internal;
    };
    std::map<std::uint64_t, ListenerEntry> m_listeners;
    int m_depth = 0;
    struct Dependency {
        std::weak_ptr<ElementBase> element;
        std::uint64_t listenerId;
    };
    std::vector<Dependency> m_dependencies;
    std::vector<std::function<void()>> m_onDispose;
    std::shared_ptr<Ref> m_ref;
    friend struct ContainerState;
};

struct ContainerState {
    explicit ContainerState(Container *owner)
        : owner(owner) {}
    Container *owner;
    std::unordered_map<Key, std::shared_ptr<ElementBase>, KeyHash> elements;
    std::unordered_map<const void *, std::any> overrides;
    std::vector<std::weak_ptr<ElementBase>> dropCandidates;
    bool dropScheduled = false;

    // One change at a time: rebuilds in order of depth, then the subscriptions of every element
    // that changed.
    struct Pending {
        int depth;
        std::uint64_t order;
        std::weak_ptr<ElementBase> element;
        bool operator<(const Pending &o) const {
            return depth != o.depth ? depth < o.depth : order < o.order;
        }
    };
    std::set<Pending> rebuilds;
    std::vector<std::weak_ptr<ElementBase>> changedElements;
    std::uint64_t nextOrder = 0;
    bool propagating = false;
    void scheduleRebuild(ElementBase *element);
    void changed(ElementBase *element);
    void propagate();
    QObject context;
    std::weak_ptr<ContainerState> self;

    std::shared_ptr<ElementBase> find(const Key &key) const {
        auto it = elements.find(key);
        return it == elements.end() ? nullptr : it->second;
    }
    void scheduleDropCheck(const std::shared_ptr<ElementBase> &element);
    void dropUnwatched();
    void remove(ElementBase *element);
};

} // namespace detail

// RAII handle on a listener. Destroying it stops the notifications and lets an unwatched
// provider be dropped.
class Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<detail::ElementBase> element, std::uint64_t id)
        : m_element(std::move(element))
        , m_id(id) {}
    Subscription(Subscription &&o) noexcept
        : m_element(std::move(o.m_element))
        , m_id(std::exchange(o.m_id, 0)) {}
    Subscription &operator=(Subscription &&o) noexcept {
        if (this != &o) {
            reset();
            m_element = std::move(o.m_element);
            m_id = std::exchange(o.m_id, 0);
        }
        return *this;
    }
    Subscription(const Subscription &) = delete;
    Subscription &operator=(const Subscription &) = delete;
    ~Subscription() { reset(); }

    void reset();
    bool active() const { return m_id != 0 && !m_element.expired(); }

private:
    std::weak_ptr<detail::ElementBase> m_element;
    std::uint64_t m_id = 0;
};

// ---------------------------------------------------------------------------------------------
// Provider definitions

namespace detail {

template <class Def> struct DefinitionBase { bool keepAlive = false; };

// Every provider kind exposes: `using Value`, `key()`, `keepAlive()`, and
// `createElement(ContainerState*)`.

template <class T> class PlainElement;
template <class N> class NotifierElement;
template <class T> class AsyncElement;
template <class N> class AsyncNotifierElement;

} // namespace detail

template <class P, class R> class Selection;

// Shared behaviour of the four provider kinds.
template <class Self, class V> class ProviderBase {
public:
    using Value = V;

    // Watches one derived value: the watcher is told only when it changes by value.
    template <class F> auto select(F selector) const {
        using R = std::decay_t<std::invoke_result_t<F, const V &>>;
        return Selection<Self, R>(static_cast<const Self &>(*this),
                                  std::function<R(const V &)>(std::move(selector)));
    }
    template <class R, class C> auto select(R C::*member) const {
        return select([member](const V &v) -> R { return v.*member; });
    }

    detail::Key key() const { return m_key; }
    bool isKeptAlive() const { return m_keepAlive; }
    const void *definitionId() const { return m_key.definition; }

protected:
    detail::Key m_key;
    bool m_keepAlive = false;
};

// Families: one member per argument; equal arguments share a member.
template <class Member, class Arg> class Family {
public:
    using MemberFactory = std::function<Member(const Arg &, detail::Key)>;
    Family(MemberFactory factory, bool keepAlive)
        : m_id(std::make_shared<char>())
        , m_factory(std::move(factory))
        , m_keepAlive(keepAlive) {}

    Member operator()(Arg arg) const {
        detail::Key key{m_id.get(), std::make_shared<detail::ArgHolder<Arg>>(arg)};
        return m_factory(arg, std::move(key));
    }
    const void *definitionId() const { return m_id.get(); }

private:
    std::shared_ptr<char> m_id;
    MemberFactory m_factory;
    bool m_keepAlive;
};

namespace detail {
// How a provider computes its value: at once, or as a coroutine whose value is an AsyncValue.
struct Sync {};
struct Async {};

template <class T, class Kind> struct BuildTraits {
    using Result = T;
    using Value = T;
};
template <class T> struct BuildTraits<T, Async> {
    using Result = QCoro::Task<T>;
    using Value = AsyncValue<T>;
};
template <class N, class Kind> struct NotifierTraits { using Value = typename N::State; };
template <class N> struct NotifierTraits<N, Async> { using Value = AsyncValue<typename N::Data>; };
} // namespace detail

// A value computed from other providers; see the aliases Provider and AsyncProvider.
template <class T, class Kind>
class BuildProvider
    : public ProviderBase<BuildProvider<T, Kind>, typename detail::BuildTraits<T, Kind>::Value> {
public:
    using Result = typename detail::BuildTraits<T, Kind>::Result;
    using BuildFn = std::function<Result(Ref &)>;

    explicit BuildProvider(BuildFn build, bool keepAlive = false)
        : m_id(std::make_shared<char>())
        , m_build(std::make_shared<BuildFn>(std::move(build))) {
        this->m_key = detail::Key{m_id.get(), nullptr};
        this->m_keepAlive = keepAlive;
    }
    static BuildProvider keepAlive(BuildFn build) { return BuildProvider(std::move(build), true); }

    // The argument is passed by value, so that an asynchronous build's coroutine owns its copy.
    template <class Arg>
    static auto family(std::function<Result(Ref &, Arg)> build, bool keep = false) {
        auto fn = std::make_shared<std::function<Result(Ref &, Arg)>>(std::move(build));
        return Family<BuildProvider, Arg>(
            [fn, keep](const Arg &arg, detail::Key key) {
                BuildProvider p([fn, arg](Ref &ref) { return (*fn)(ref, arg); }, keep);
                p.m_key = std::move(key);
                return p;
            },
            keep);
    }

    std::shared_ptr<detail::ElementBase> createElement(detail::ContainerState *c,
                                                       const std::any *override) const;

private:
    std::shared_ptr<char> m_id;
    std::shared_ptr<BuildFn> m_build;
};

// A value computed at once from other providers.
template <class T> using Provider = BuildProvider<T, detail::Sync>;
// A value loaded asynchronously: loading, data or error.
template <class T> using AsyncProvider = BuildProvider<T, detail::Async>;

// A state holder whose operations replace the state; see the aliases NotifierProvider and
// AsyncNotifierProvider.
template <class N, class Kind>
class HolderProvider : public ProviderBase<HolderProvider<N, Kind>,
                                           typename detail::NotifierTraits<N, Kind>::Value> {
public:
    using Factory = std::function<std::unique_ptr<N>()>;

    explicit HolderProvider(
        Factory factory = [] { return std::make_unique<N>(); }, bool keepAlive = false)
        : m_id(std::make_shared<char>())
        , m_factory(std::make_shared<Factory>(std::move(factory))) {
        this->m_key = detail::Key{m_id.get(), nullptr};
        this->m_keepAlive = keepAlive;
    }
    static HolderProvider keepAlive(Factory factory = [] { return std::make_unique<N>(); }) {
        return HolderProvider(std::move(factory), true);
    }
    template <class Arg>
    static auto family(std::function<std::unique_ptr<N>(Arg)> factory, bool keep = false) {
        auto fn = std::make_shared<std::function<std::unique_ptr<N>(Arg)>>(std::move(factory));
        return Family<HolderProvider, Arg>(
            [fn, keep](const Arg &arg, detail::Key key) {
                HolderProvider p([fn, arg] { return (*fn)(arg); }, keep);
                p.m_key = std::move(key);
                return p;
            },
            keep);
    }

    std::shared_ptr<detail::ElementBase> createElement(detail::ContainerState *c,
                                                       const std::any *override) const;

private:
    std::shared_ptr<char> m_id;
    std::shared_ptr<Factory> m_factory;
};

// `N` derives from Notifier<State>.
template <class N> using NotifierProvider = HolderProvider<N, detail::Sync>;
// `N` derives from AsyncNotifier<T>.
template <class N> using AsyncNotifierProvider = HolderProvider<N, detail::Async>;

// One value derived from a provider's value.
template <class P, class R> class Selection {
public:
    using Value = R;
    Selection(P source, std::function<R(const typename P::Value &)> selector)
        : m_source(std::move(source))
        , m_selector(std::move(selector)) {}
    const P &source() const { return m_source; }
    R apply(const typename P::Value &v) const { return m_selector(v); }

private:
    P m_source;
    std::function<R(const typename P::Value &)> m_selector;
};

template <class T> struct IsSelection : std::false_type {};
template <class P, class R> struct IsSelection<Selection<P, R>> : std::true_type {};

// A weak handle on a container, for work that may outlive it (a host call, a detached task).
class ContainerHandle {
public:
    ContainerHandle() = default;
    explicit ContainerHandle(std::weak_ptr<detail::ContainerState> state)
        : m_state(std::move(state)) {}
    // The container, or nullptr once it is gone.
    Container *get() const;
    explicit operator bool() const { return get() != nullptr; }

private:
    std::weak_ptr<detail::ContainerState> m_state;
};

// ---------------------------------------------------------------------------------------------
// Ref: what a build (or a notifier) uses to reach other providers.

class Ref {
public:
    Ref(std::weak_ptr<detail::ContainerState> container, detail::ElementBase *self)
        : m_container(std::move(container))
        , m_self(self) {}
    void bind(std::weak_ptr<detail::ElementBase> self) { m_selfAlive = std::move(self); }
    // A newer build of the same provider has started: this reference belongs to one that no
    // longer counts.
    void expire() { m_expired = true; }

    // Takes the value and rebuilds this provider whenever it changes.
    template <class P> typename P::Value watch(const P &provider);

    // Takes the value once, without depending on it.
    template <class P> typename P::Value read(const P &provider);

    // Calls `onChange(previous, next)` whenever the value changes, while this provider lives.
    template <class P, class F> void listen(const P &provider, F onChange);

    template <class P> auto &notifier(const P &provider);
    template <class P> void invalidate(const P &provider);
    void invalidateSelf();
    template <class P> bool exists(const P &provider);

    void onDispose(std::function<void()> callback);

    // The container, for code that outlives one build (guard with `alive`).
    Container &container();
    // False once the provider was dropped or rebuilt since this reference's build began.
    bool alive() const;
    ContainerHandle containerHandle() const { return ContainerHandle(m_container); }

private:
    detail::ContainerState &state() const;
    // Throws ProviderDisposedError when the element (or its container) is gone, or when a
    // newer build has replaced this reference's.
    detail::ElementBase &self() const;
    std::weak_ptr<detail::ContainerState> m_container;
    detail::ElementBase *m_self;
    std::weak_ptr<detail::ElementBase> m_selfAlive;
    bool m_expired = false;
};

// ---------------------------------------------------------------------------------------------
// Container

class Container {
public:
    Container();
    ~Container();
    Container(const Container &) = delete;
    Container &operator=(const Container &) = delete;

    // The current value, building it if needed. A provider that failed rethrows its error.
    template <class P> typename P::Value read(const P &provider);

    // Calls `onChange()` after every change of the value (or of the selected value), as long as
    // the subscription lives. Creates the provider if needed.
    template <class P>
    [[nodiscard]] Subscription listen(const P &provider, std::function<void()> onChange);

    // As above, with the previous and the new value.
    template <class P, class F>
    requires std::is_invocable_v<F, const typename P::Value &, const typename P::Value &>
    [[nodiscard]] Subscription listen(const P &provider, F onChange);

    // The state holder of a notifier provider.
    template <class P> auto &notifier(const P &provider);

    // Discards the value: rebuilt at once while watched, else on next use.
    template <class P> void invalidate(const P &provider);
    // Discards every member of a family.
    template <class M, class A> void invalidate(const Family<M, A> &family);

    template <class P> bool exists(const P &provider) const;

    // Replaces a provider's build for this container (tests, ports). Before first use.
    template <class T>
    void overrideWith(const Provider<T> &provider, std::function<T(Ref &)> build);
    template <class T> void overrideWithValue(const Provider<T> &provider, T value) {
        overrideWith(provider, std::function<T(Ref &)>([value](Ref &) { return value; }));
    }
    template <class N>
    void overrideWith(const NotifierProvider<N> &provider,
                      std::function<std::unique_ptr<N>()> factory);

    // Drops every provider that is neither kept alive nor watched, now.
    void dropUnwatched();

    ContainerHandle handle() const { return ContainerHandle(m_state); }

    // Number of live providers (diagnostics, tests).
    std::size_t size() const { return m_state->elements.size(); }

    // Internal: the element of `provider`, created when absent.
    template <class P> std::shared_ptr<detail::ElementBase> element(const P &provider);

private:
    template <class P> static auto &typed(detail::ElementBase &element);
    std::shared_ptr<detail::ContainerState> m_state;
};

// ---------------------------------------------------------------------------------------------
// Notifier bases

namespace detail {
template <class S> struct NotifierSlot {
    virtual ~NotifierSlot() = default;
    virtual const S &currentState() const = 0;
    virtual void publish(S next) = 0;
    virtual Ref &slotRef() = 0;
};
template <class T> struct AsyncNotifierSlot {
    virtual ~AsyncNotifierSlot() = default;
    virtual const AsyncValue<T> &currentState() const = 0;
    virtual void publish(AsyncValue<T> next) = 0;
    virtual Ref &slotRef() = 0;
};
} // namespace detail

template <class S> class Notifier {
public:
    using State = S;
    virtual ~Notifier() = default;

    // The initial state; runs again (on the same object) whenever a watched provider changes.
    virtual S build() = 0;

    const S &state() const { return slot().currentState(); }

protected:
    // Replaces the state; watchers are told when it differs by value. Ignored once dropped.
    void setState(S next) {
        if (!m_alive.expired())
            m_slot->publish(std::move(next));
    }
    Ref &ref() { return slot().slotRef(); }
    // False once the provider was dropped (for work that outlives a call).
    bool mounted() const { return !m_alive.expired(); }

private:
    detail::NotifierSlot<S> &slot() const {
        if (m_alive.expired())
            throw ProviderDisposedError();
        return *m_slot;
    }
    template <class N> friend class detail::NotifierElement;
    detail::NotifierSlot<S> *m_slot = nullptr;
    std::weak_ptr<void> m_alive;
};

template <class T> class AsyncNotifier {
public:
    using Data = T;
    virtual ~AsyncNotifier() = default;

    virtual QCoro::Task<T> build() = 0;

    const AsyncValue<T> &state() const { return slot().currentState(); }

protected:
    void setState(AsyncValue<T> next) {
        if (!m_alive.expired())
            m_slot->publish(std::move(next));
    }
    void setData(T value) { setState(AsyncValue<T>::data(std::move(value))); }
    // Loading again, keeping the current value for the screens.
    void setLoading() { setState(AsyncValue<T>::loading(state().optionalValue())); }
    void setError(std::exception_ptr error) {
        setState(AsyncValue<T>::error(std::move(error), state().optionalValue()));
    }
    Ref &ref() { return slot().slotRef(); }
    bool mounted() const { return !m_alive.expired(); }

private:
    detail::AsyncNotifierSlot<T> &slot() const {
        if (m_alive.expired())
            throw ProviderDisposedError();
        return *m_slot;
    }
    template <class N> friend class detail::AsyncNotifierElement;
    detail::AsyncNotifierSlot<T> *m_slot = nullptr;
    std::weak_ptr<void> m_alive;
};

} // namespace nuvra

#include "core/provider_impl.h"
