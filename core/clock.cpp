/*
 * Builds repeating timers and coroutine sleeps on one primitive, singleShot(), which both clocks
 * here implement. SystemClock runs it on Qt timers, while ManualClock queues callbacks by due time
 * and runs them inside advance().
 */
#include "clock.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <coroutine>

namespace nuvra {

TimerHandle Clock::periodic(Milliseconds interval, std::function<void()> callback) {
    // Each tick reschedules from its due time, so ticks do not drift with callback cost.
    struct State : std::enable_shared_from_this<State> {
        Clock *clock = nullptr;
        Milliseconds interval{0};
        Milliseconds due{0};
        std::function<void()> callback;
        TimerHandle next;
        void arm() {
            // With interval 100 from time 0, a tick running late at 130 moves due to 200 and waits
            // 70. If due has already passed, the delay is 0 and missed ticks are caught up one by
            // one.
            const auto delay = std::max(Milliseconds(0), due - clock->now());
            next = clock->singleShot(delay, [weak = weak_from_this()] {
                // Held for the call: the callback may drop the periodic handle itself.
                auto self = weak.lock();
                if (!self)
                    return;
                self->due += self->interval;
                // Armed before the callback runs, so that a cancel from inside the callback hits
                // the next shot.
                self->arm();
                auto run = self->callback;
                run();
            });
        }
    };
    auto state = std::make_shared<State>();
    state->clock = this;
    state->interval = interval;
    state->due = now() + interval;
    state->callback = std::move(callback);
    state->arm();
    return TimerHandle([state] { state->next.cancel(); });
}

QCoro::Task<> Clock::sleep(Milliseconds delay) {
    struct Awaiter {
        Clock *clock;
        Milliseconds delay;
        // Shared: the task may await a copy of this awaiter.
        std::shared_ptr<TimerHandle> handle = std::make_shared<TimerHandle>();
        // A zero or negative delay continues at once, without suspending.
        bool await_ready() const noexcept { return delay.count() <= 0; }
        void await_suspend(std::coroutine_handle<> h) {
            *handle = clock->singleShot(delay, [h] { h.resume(); });
        }
        void await_resume() noexcept {}
    };
    // A named awaiter: GCC 12 may destroy a braced temporary awaiter's members twice.
    Awaiter awaiter{this, delay};
    co_await awaiter;
}

struct SystemClock::Impl {
    // Parent of every pending timer: destroying the clock deletes them, and their callbacks never
    // run.
    QElapsedTimer elapsed;
    QObject context;
};

SystemClock::SystemClock()
    : m_impl(std::make_unique<Impl>()) {
    m_impl->elapsed.start();
}
// Defined here because unique_ptr needs the complete Impl to delete it.
SystemClock::~SystemClock() = default;

Milliseconds SystemClock::now() const {
    return Milliseconds(m_impl->elapsed.elapsed());
}

TimerHandle SystemClock::singleShot(Milliseconds delay, std::function<void()> callback) {
    auto *timer = new QTimer(&m_impl->context);
    timer->setSingleShot(true);
    timer->setTimerType(Qt::PreciseTimer);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, cb = std::move(callback)] {
        // Deletion is deferred to the event loop, so the timer and the callback it holds outlive
        // the call below.
        timer->deleteLater();
        cb();
    });
    timer->start(std::chrono::milliseconds(std::max<qint64>(0, delay.count())));
    // Becomes null once the timer is deleted, which makes a late cancel do nothing.
    QPointer<QTimer> guard(timer);
    return TimerHandle([guard] {
        if (guard) {
            guard->stop();
            guard->deleteLater();
        }
    });
}

TimerHandle ManualClock::singleShot(Milliseconds delay, std::function<void()> callback) {
    // The sequence number keeps keys unique and runs callbacks with the same due time in the order
    // they were scheduled.
    const Key key{m_now + std::max(Milliseconds(0), delay), m_sequence++};
    m_queue.emplace(key, std::move(callback));
    std::weak_ptr<bool> alive = m_alive;
    return TimerHandle([this, key, alive] {
        if (alive.lock())
            m_queue.erase(key);
    });
}

void ManualClock::advance(Milliseconds delta) {
    const auto target = m_now + delta;
    while (!m_queue.empty() && m_queue.begin()->first.first <= target) {
        // Taken out of the queue before it runs, since the callback may itself schedule or cancel
        // entries.
        auto node = m_queue.extract(m_queue.begin());
        // Time stops at each due point, so new shots count from there: advance(250) from 0 runs a
        // periodic 100 at 100 and 200, then ends at 250.
        m_now = node.key().first;
        node.mapped()();
    }
    m_now = target;
}

} // namespace nuvra
