/*
 * Exercises a reactive container: providers describe how a value is built, a Container holds the
 * built values, and listeners and dependent providers hear of changes. The shared fixtures count
 * builds and disposals in globals that init() zeroes, so a test can assert exactly how often
 * something ran. Asynchronous tests wait on a ManualClock, where time moves only through
 * advance(), so overlapping builds finish in a chosen order. Locals are declared clock first, then
 * container, then subscription, so that they are destroyed in the reverse order and nothing
 * outlives what it refers to.
 */
#include "core/clock.h"
#include "core/provider.h"

#include <QCoroTask>
#include <QtTest>

using namespace nuvra;

namespace {

// Two independent fields, so a test can change one while a listener selects the other. The
// defaults "a" and 0 are also what a rebuilt notifier goes back to, and several tests compare
// against them.
struct Keys {
    QString name = "a";
    int id = 0;
    bool operator==(const Keys &) const = default;
};

// Each setter copies the current state, alters one field and hands the whole value to setState(),
// so the other field survives. build() returns the defaults, which is why invalidating the
// provider undoes earlier setter calls.
class KeysNotifier : public Notifier<Keys> {
public:
    Keys build() override {
        ++builds;
        return {};
    }
    void setName(QString n) {
        auto k = state();
        k.name = std::move(n);
        setState(k);
    }
    void setId(int id) {
        auto k = state();
        k.id = id;
        setState(k);
    }
    // Lives in the notifier rather than in a global, so init() has no need to zero it.
    int builds = 0;
};

// Kept alive: dropUnwatched() leaves it in place even with no listener. An explicit invalidate()
// still discards its state.
const auto keysProvider = NotifierProvider<KeysNotifier>::keepAlive();

int nameLengthBuilds = 0;
// Depends on the name alone, through select, so setId() must not run this body again. The result
// is a length, so two different names of equal length rebuild it without changing its value.
const auto nameLengthProvider = Provider<int>([](Ref &ref) {
    ++nameLengthBuilds;
    return int(ref.watch(keysProvider.select(&Keys::name)).size());
});

int disposed = 0;
// Not kept alive, so it can be dropped once nobody listens. The callback is registered during the
// build, so each rebuilt value brings its own and the counter rises once per dropped value.
const auto disposableProvider = Provider<int>([](Ref &ref) {
    ref.onDispose([] { ++disposed; });
    return 7;
});

// The argument identifies the member: squareFamily(3) holds 9 and squareFamily(4) holds 16, as
// separate entries in the container.
const auto squareFamily = Provider<int>::family<int>([](Ref &, int x) { return x * x; });

// Completes when the test's clock says so.
struct Gate {
    ManualClock *clock;
};

// Lets one provider fail in its first build and succeed in the next, depending on a flag the test
// flips in between.
int failing(bool fail) {
    if (fail)
        throw std::runtime_error("boom");
    return 1;
}

} // namespace

class TestProvider : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before each test function. The tests compare the global counters with
    // absolute numbers, so a count left over from an earlier test would break them.
    void init() {
        nameLengthBuilds = 0;
        disposed = 0;
    }

    void lazyCreationAndRead() {
        Container c;
        // Has to come before the read, because the read is what builds the entry.
        QVERIFY(!c.exists(keysProvider));
        QCOMPARE(c.read(keysProvider).name, QString("a"));
        QVERIFY(c.exists(keysProvider));
        // Still 1 after a read, an exists() and this notifier() call: all of them reach the same
        // built notifier.
        QCOMPARE(c.notifier(keysProvider).builds, 1);
        // Two containers never share state.
        Container other;
        c.notifier(keysProvider).setName("changed");
        QCOMPARE(other.read(keysProvider).name, QString("a"));
    }

    void selectNotifiesOnlyWhenSelectedValueChanges() {
        Container c;
        int calls = 0;
        // The subscription lasts as long as the returned handle, so it must be kept in a variable
        // even though nothing else uses it.
        auto sub = c.listen(keysProvider.select(&Keys::name), [&] { ++calls; });
        // The state as a whole changes here, but the selected name stays "a", so the listener
        // stays silent.
        c.notifier(keysProvider).setId(5);
        QCOMPARE(calls, 0);
        c.notifier(keysProvider).setName("b");
        QCOMPARE(calls, 1);
        c.notifier(keysProvider).setName("b");
        QCOMPARE(calls, 1);
    }

    void watchRebuildsDependentOnlyOnSelectedChange() {
        Container c;
        // No length is negative, so -1 means that the listener has not run.
        int seen = -1;
        // Listening builds the provider at once, which is why the count is 1 before anything has
        // read it.
        auto sub = c.listen(nameLengthProvider, [&] { seen = c.read(nameLengthProvider); });
        QCOMPARE(nameLengthBuilds, 1);
        c.notifier(keysProvider).setId(3);
        QCOMPARE(nameLengthBuilds, 1);
        // The length goes from 1 to 4, so the dependent rebuilds and its listener is told.
        c.notifier(keysProvider).setName("four");
        QCOMPARE(nameLengthBuilds, 2);
        QCOMPARE(seen, 4);
        // An equal value is not a change: the listener is not called again.
        seen = -1;
        // "five" has 4 letters, just like "four": the name changed, so the body runs a third time,
        // but the result is 4 again.
        c.notifier(keysProvider).setName("five");
        QCOMPARE(nameLengthBuilds, 3);
        QCOMPARE(seen, -1);
    }

    void diamondRebuildsOnceWithFreshValues() {
        // top reads `name` directly and through `upper`: one change rebuilds each provider once,
        // and top never sees a stale `upper`.
        int topBuilds = 0;
        QStringList seen;
        const auto upper = Provider<QString>(
            [](Ref &ref) { return ref.watch(keysProvider.select(&Keys::name)).toUpper(); });
        // Captures upper by value, so the build does not depend on the local variable, while
        // topBuilds is captured by reference so the test sees it grow.
        const auto top = Provider<QString>([&, upper](Ref &ref) {
            ++topBuilds;
            const QString name = ref.watch(keysProvider.select(&Keys::name));
            return name + "/" + ref.watch(upper);
        });
        Container c;
        auto sub = c.listen(top, [&] { seen << c.read(top); });
        QCOMPARE(c.read(top), QString("a/A"));
        c.notifier(keysProvider).setName("b");
        // One build from listen() and one from the change. A third would mean that top ran once
        // for each path by which the name reaches it.
        QCOMPARE(topBuilds, 2);
        // A single entry also rules out a passing "b/A", which top would yield if it were rebuilt
        // before upper.
        QCOMPARE(seen, QStringList{"b/B"});
    }

    void listenGivesPreviousAndNext() {
        Container c;
        QList<QPair<int, int>> changes;
        // A listener with two parameters receives the old and the new state. The second pair has
        // to start at 1, where the first one ended.
        auto sub = c.listen(keysProvider, [&](const Keys &prev, const Keys &next) {
            changes.append({prev.id, next.id});
        });
        c.notifier(keysProvider).setId(1);
        c.notifier(keysProvider).setId(2);
        QCOMPARE(changes, (QList<QPair<int, int>>{{0, 1}, {1, 2}}));
    }

    void unwatchedProviderIsDroppedWithDisposeCallbacks() {
        Container c;
        {
            // The inner scope ends the subscription at its closing brace, which turns the provider
            // from watched to unwatched.
            auto sub = c.listen(disposableProvider, [] {});
            c.dropUnwatched();
            QVERIFY(c.exists(disposableProvider));
        }
        // Ending the subscription does not dispose of the value on the spot; that happens in the
        // drop that follows.
        QCOMPARE(disposed, 0);
        c.dropUnwatched();
        QVERIFY(!c.exists(disposableProvider));
        QCOMPARE(disposed, 1);

        // A plain read also creates it; the next turn of the event loop drops it.
        QCOMPARE(c.read(disposableProvider), 7);
        QVERIFY(c.exists(disposableProvider));
        QCoreApplication::processEvents();
        QVERIFY(!c.exists(disposableProvider));
        QCOMPARE(disposed, 2);

        // Kept-alive providers stay.
        c.read(keysProvider);
        c.dropUnwatched();
        QVERIFY(c.exists(keysProvider));
    }

    void droppingADependentReleasesItsDependencies() {
        const auto leaf = Provider<int>([](Ref &ref) {
            ref.onDispose([] { ++disposed; });
            return 2;
        });
        const auto root = Provider<int>([leaf](Ref &ref) { return ref.watch(leaf) + 1; });
        Container c;
        {
            // Only root has a listener. The leaf stays because root watches it, although nobody
            // listens to the leaf itself.
            auto sub = c.listen(root, [] {});
            QCOMPARE(c.read(root), 3);
            c.dropUnwatched();
            QVERIFY(c.exists(leaf));
        }
        // One call has to clear the whole chain: with root gone, the leaf loses its only watcher
        // and goes too.
        c.dropUnwatched();
        QVERIFY(!c.exists(root));
        QVERIFY(!c.exists(leaf));
        // Root registers no callback, so this 1 is the leaf's, disposed of exactly once.
        QCOMPARE(disposed, 1);
    }

    void invalidateRebuildsWatchedAndDropsUnwatched() {
        Container c;
        c.notifier(keysProvider).setName("x");
        c.invalidate(keysProvider); // not watched: discarded, rebuilt on next use
        // The "x" is gone because the new build() starts from the defaults again.
        QCOMPARE(c.read(keysProvider).name, QString("a"));

        int calls = 0;
        auto sub = c.listen(keysProvider, [&] { ++calls; });
        c.notifier(keysProvider).setName("y");
        QCOMPARE(calls, 1);
        c.invalidate(keysProvider); // watched: rebuilt in place and the watcher told
        // The first call came from setName("y"), the second from the rebuild that took the name
        // from "y" back to "a".
        QCOMPARE(calls, 2);
        QCOMPARE(c.read(keysProvider).name, QString("a"));
    }

    void familiesShareMembersByValue() {
        Container c;
        QCOMPARE(c.read(squareFamily(3)), 9);
        QVERIFY(c.exists(squareFamily(3)));
        QVERIFY(!c.exists(squareFamily(4)));
        auto s3 = c.listen(squareFamily(3), [] {});
        auto s4 = c.listen(squareFamily(4), [] {});
        // The earlier read and the listener both used squareFamily(3), and they share one entry,
        // so there are two entries and not three.
        QCOMPARE(c.size(), std::size_t(2));
        // Given without an argument, the family stands for its members rather than for one of
        // them. The watched member 4 must still read as 16 afterwards.
        c.invalidate(squareFamily);
        QCOMPARE(c.read(squareFamily(4)), 16);
    }

    void buildErrorIsHeldAndRethrown() {
        bool fail = true;
        // Captures the flag by reference, so flipping it later changes what the next build does.
        const auto p = Provider<int>([&fail](Ref &) { return failing(fail); });
        Container c;
        // The build fails already here, yet listen() does not throw: the error is held and comes
        // out at the read.
        auto sub = c.listen(p, [] {});
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, c.read(p));
        fail = false;
        // Discards the held error and builds again, now with the flag cleared.
        c.invalidate(p);
        QCOMPARE(c.read(p), 1);
    }

    void overrideReplacesTheBuild() {
        const auto port = Provider<QString>([](Ref &) { return QString("real"); });
        Container c;
        // The override belongs to this container alone, so the second container below still runs
        // the real build.
        c.overrideWithValue(port, QString("fake"));
        QCOMPARE(c.read(port), QString("fake"));
        Container plain;
        QCOMPARE(plain.read(port), QString("real"));
    }

    void asyncLoadingDataErrorKeepPreviousValue() {
        ManualClock clock;
        int next = 1;
        bool fail = false;
        const auto p = AsyncProvider<int>([&](Ref &) -> QCoro::Task<int> {
            // Both values are copied before the wait, so a build keeps the inputs it started with
            // even if the test changes them while it is suspended.
            const int value = next;
            const bool shouldFail = fail;
            co_await clock.sleep(Milliseconds(10));
            if (shouldFail)
                throw std::runtime_error("offline");
            co_return value;
        });
        Container c;
        QList<AsyncValue<int>::Status> statuses;
        // Records the status at each notification. The first Loading is not among them, because
        // the provider is already in that state when listening starts.
        auto sub = c.listen(p, [&] { statuses.append(c.read(p).status()); });
        QVERIFY(c.read(p).isLoading());
        QVERIFY(!c.read(p).hasValue());
        // Reaching the deadline exactly is enough: a sleep of 10 ends when the clock is advanced
        // by 10.
        clock.advance(Milliseconds(10));
        QCOMPARE(*c.read(p).value(), 1);

        next = 2;
        fail = true;
        c.invalidate(p);
        QVERIFY(c.read(p).isLoading());
        QCOMPARE(*c.read(p).value(), 1); // still shown while reloading
        clock.advance(Milliseconds(10));
        QVERIFY(c.read(p).hasError());
        QCOMPARE(*c.read(p).value(), 1); // and after the error
        using S = AsyncValue<int>::Status;
        // Data at 10 ms, Loading at the invalidation, Error at 20 ms.
        QCOMPARE(statuses, (QList<S>{S::Data, S::Loading, S::Error}));
    }

    void staleAsyncResultIsNeverPublished() {
        ManualClock clock;
        int started = 0;
        const auto p = AsyncProvider<int>([&](Ref &) -> QCoro::Task<int> {
            // Numbers the builds and keeps the number across the wait. Build 1 is due at 50 ms and
            // build 2 at 10 ms, so the newer one returns 2 long before the older one returns 1.
            const int mine = ++started;
            co_await clock.sleep(Milliseconds(mine == 1 ? 50 : 10));
            co_return mine;
        });
        Container c;
        auto sub = c.listen(p, [] {});
        c.invalidate(p); // second build overtakes the first
        clock.advance(Milliseconds(10));
        QCOMPARE(*c.read(p).value(), 2);
        // 10 + 40 = 50, the moment when the first build's wait ends.
        clock.advance(Milliseconds(40)); // the first build finishes late: ignored
        QCOMPARE(*c.read(p).value(), 2);

        // Dropped while loading: the late result touches nothing.
        sub.reset();
        c.invalidate(p);
        c.dropUnwatched();
        QVERIFY(!c.exists(p));
        clock.advance(Milliseconds(100));
        QVERIFY(!c.exists(p));
    }

    void asyncNotifierSetsLoadingKeepingValue() {
        struct Loader : AsyncNotifier<int> {
            ManualClock *clock = nullptr;
            // Returns without waiting, so the value 1 is there as soon as listening has started.
            QCoro::Task<int> build() override { co_return 1; }
            // Runs up to the wait as soon as it is called, so the caller sees the loading state
            // right after the call. After the wait it checks mounted(), since the notifier may
            // have been dropped meanwhile. The old value is kept while loading, so 1 becomes 2;
            // with no value at all the result would be 0.
            QCoro::Task<> reload(ManualClock &clk) {
                setLoading();
                co_await clk.sleep(Milliseconds(5));
                if (mounted())
                    setData(state().value() ? *state().value() + 1 : 0);
            }
        };
        const auto p = AsyncNotifierProvider<Loader>();
        ManualClock clock;
        Container c;
        auto sub = c.listen(p, [] {});
        QCOMPARE(*c.read(p).value(), 1);
        auto task = c.notifier(p).reload(clock);
        QVERIFY(c.read(p).isLoading());
        QCOMPARE(*c.read(p).value(), 1);
        clock.advance(Milliseconds(5));
        QVERIFY(c.read(p).hasData());
        QCOMPARE(*c.read(p).value(), 2);
    }

    void refAfterDropThrowsInsteadOfTouchingFreedState() {
        ManualClock clock;
        bool threw = false;
        const auto other = Provider<int>([](Ref &) { return 1; });
        const auto p = AsyncProvider<int>([&](Ref &ref) -> QCoro::Task<int> {
            co_await clock.sleep(Milliseconds(5));
            // The exception is caught only to note that it occurred, then rethrown so that the
            // build still ends in failure.
            try {
                co_return ref.read(other);
            } catch (const ProviderDisposedError &) {
                threw = true;
                throw;
            }
        });
        Container c;
        // A read without a listener starts the build but does not keep it, so the next line can
        // drop it in the middle of its wait.
        c.read(p);
        c.dropUnwatched();
        QVERIFY(!c.exists(p));
        clock.advance(Milliseconds(5));
        QVERIFY(threw);
    }

    // A build that a newer one replaced during its wait (a watched value changed, the provider
    // was invalidated) finds its reference refused after the wait, so it cannot act on what it
    // watched (send a request); the newer build's reference works. Asynchronous providers and
    // asynchronous notifiers alike; a notifier's operations keep reaching the container.
    void supersededBuildCannotUseItsRef_data() {
        // The two flags give four rows: one picks which kind of provider runs the shared body, the
        // other what makes a newer build replace the first.
        QTest::addColumn<bool>("notifier");
        QTest::addColumn<bool>("byDependency");
        QTest::newRow("provider, dependency changed") << false << true;
        QTest::newRow("provider, invalidated") << false << false;
        QTest::newRow("notifier, dependency changed") << true << true;
        QTest::newRow("notifier, invalidated") << true << false;
    }
    void supersededBuildCannotUseItsRef() {
        QFETCH(bool, notifier);
        QFETCH(bool, byDependency);
        // Static, because the captureless coroutine lambda below can reach only static names. They
        // keep their values from one row to the next, so each run has to set them again.
        static ManualClock *clock = nullptr;
        static QList<int> requested;
        static int refused = 0;
        ManualClock clk;
        clock = &clk;
        requested.clear();
        refused = 0;
        const auto other = Provider<int>([](Ref &) { return 1; });
        // Watches the id, waits, then "sends its request" through its reference.
        static const auto run = [](Ref &ref, auto other) -> QCoro::Task<int> {
            // Watched before the wait, so changing the id during the wait starts a newer build,
            // while this one keeps the old id.
            const int id = ref.watch(keysProvider.select(&Keys::id));
            co_await clock->sleep(Milliseconds(10));
            try {
                // The value read does not matter; the call shows whether the reference still
                // works. A refused build leaves through the catch and never records a request.
                ref.read(other);
            } catch (const ProviderDisposedError &) {
                ++refused;
                throw;
            }
            requested << id;
            co_return id;
        };
        struct Loader : AsyncNotifier<int> {
            std::function<QCoro::Task<int>(Ref &)> body;
            // ref() is evaluated when the build starts, so the body holds the reference of that
            // build and not whichever is current later.
            QCoro::Task<int> build() override { return body(ref()); }
            void poke() { ref().read(keysProvider); }
        };
        const auto plain = AsyncProvider<int>([other](Ref &ref) { return run(ref, other); });
        // Uses a factory because the notifier needs its body set before its first build.
        const auto held = AsyncNotifierProvider<Loader>([other] {
            auto loader = std::make_unique<Loader>();
            loader->body = [other](Ref &ref) { return run(ref, other); };
            return loader;
        });
        Container c;
        const auto value = [&] { return notifier ? c.read(held) : c.read(plain); };
        auto sub = notifier ? c.listen(held, [] {}) : c.listen(plain, [] {});
        // Halfway through the 10 ms wait, so the first build is suspended when it is replaced.
        clk.advance(Milliseconds(5));
        if (byDependency)
            c.notifier(keysProvider).setId(2);
        else if (notifier)
            c.invalidate(held);
        else
            c.invalidate(plain);
        // The first build is due at 10 ms and the second at 15 ms; 5 + 20 = 25 lets both resume.
        clk.advance(Milliseconds(20));
        // setId(2) makes the newer build see 2, while an invalidation leaves the id at its default
        // 0.
        const int current = byDependency ? 2 : 0;
        QCOMPARE(requested, QList<int>{current});
        QCOMPARE(refused, 1);
        QVERIFY(value().hasData());
        QCOMPARE(*value().value(), current);
        if (notifier)
            c.notifier(held).poke(); // the current reference
        // The static pointer must not keep the address of clk, a local that ends with this run.
        clock = nullptr;
    }

    void manualClockRunsTimersInOrder() {
        ManualClock clock;
        QStringList order;
        auto a = clock.singleShot(Milliseconds(20), [&] { order << "a"; });
        auto b = clock.singleShot(Milliseconds(10), [&] { order << "b"; });
        auto cancelled = clock.singleShot(Milliseconds(15), [&] { order << "x"; });
        cancelled.cancel();
        int ticks = 0;
        auto periodic = clock.periodic(Milliseconds(7), [&] { ++ticks; });
        // Within 21 ms the single shots are due at 10 (b) and 20 (a), and the periodic one at 7,
        // 14 and 21. The third tick falls exactly on the end and counts.
        clock.advance(Milliseconds(21));
        QCOMPARE(order, (QStringList{"b", "a"}));
        QCOMPARE(ticks, 3);
        QCOMPARE(clock.now(), Milliseconds(21));

        // A periodic timer may stop itself from inside its own tick.
        TimerHandle self;
        int selfTicks = 0;
        // The handle is captured by reference, so replacing it with an empty one inside the tick
        // ends this timer. It ticks at 5 and 10 ms, and the remaining 40 ms bring no more.
        self = clock.periodic(Milliseconds(5), [&] {
            if (++selfTicks == 2)
                self = TimerHandle();
        });
        clock.advance(Milliseconds(50));
        QCOMPARE(selfTicks, 2);
    }
};

// Needs no GUI, but does provide the QCoreApplication whose events one of the tests processes.
QTEST_GUILESS_MAIN(TestProvider)
#include "test_provider.moc"
