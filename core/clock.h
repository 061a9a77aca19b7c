#pragma once

// The one source of time for the module. Production uses the Qt event loop; tests use
// ManualClock and move time by hand, so timers fire deterministically and at once.

#include <QCoroTask>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

class QObject;

namespace nuvra {

using Milliseconds = std::chrono::milliseconds;

// A scheduled callback; destroying (or cancelling) it stops the callback from running.
class TimerHandle {
public:
    TimerHandle() = default;
    explicit TimerHandle(std::function<void()> cancel)
        : m_cancel(std::move(cancel)) {}
    TimerHandle(TimerHandle &&other) noexcept
        : m_cancel(std::exchange(other.m_cancel, {})) {}
    TimerHandle &operator=(TimerHandle &&other) noexcept {
        if (this != &other) {
            cancel();
            m_cancel = std::exchange(other.m_cancel, {});
        }
        return *this;
    }
    TimerHandle(const TimerHandle &) = delete;
    TimerHandle &operator=(const TimerHandle &) = delete;
    ~TimerHandle() { cancel(); }

    void cancel() {
        if (auto c = std::exchange(m_cancel, {}))
            c();
    }
    bool active() const { return static_cast<bool>(m_cancel); }

private:
    std::function<void()> m_cancel;
};

class Clock {
public:
    virtual ~Clock() = default;

    // Monotonic time since an arbitrary origin.
    virtual Milliseconds now() const = 0;

    // Runs `callback` once, `delay` from now, on the event loop. Keep the handle: dropping it
    // cancels the callback.
    [[nodiscard]] virtual TimerHandle singleShot(Milliseconds delay,
                                                 std::function<void()> callback) = 0;

    // Runs `callback` every `interval` until the handle is dropped.
    [[nodiscard]] TimerHandle periodic(Milliseconds interval, std::function<void()> callback);

    // Completes after `delay`. The clock must outlive the wait.
    QCoro::Task<> sleep(Milliseconds delay);
};

// Qt event-loop time (QElapsedTimer and QTimer).
class SystemClock final : public Clock {
public:
    SystemClock();
    ~SystemClock() override;
    Milliseconds now() const override;
    TimerHandle singleShot(Milliseconds delay, std::function<void()> callback) override;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

// Time that moves only when a test says so. Callbacks due at the same instant run in the order
// they were scheduled; a callback scheduled while advancing runs in the same advance if due.
class ManualClock final : public Clock {
public:
    Milliseconds now() const override { return m_now; }
    TimerHandle singleShot(Milliseconds delay, std::function<void()> callback) override;

    // Moves time forward by `delta`, running every callback that falls due on the way, each at
    // its own instant.
    void advance(Milliseconds delta);

    // Number of callbacks waiting.
    std::size_t pending() const { return m_queue.size(); }

private:
    using Key = std::pair<Milliseconds, std::uint64_t>;
    Milliseconds m_now{0};
    std::uint64_t m_sequence = 0;
    std::map<Key, std::function<void()>> m_queue;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace nuvra
