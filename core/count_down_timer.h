#pragma once

// A count-down preset in milliseconds that publishes the whole seconds left and calls back at
// zero. What is left is always computed from a fixed end time on the clock, never by counting
// ticks: a late or skipped tick (a busy or paused event loop) costs no time, and stopping keeps
// exactly the time that was left.

#include "core/clock.h"

#include <functional>

namespace nuvra {

class CountDownTimer {
public:
    struct Callbacks {
        // The whole seconds left changed while running, or the timer was reset.
        std::function<void(int seconds)> onSecondsChanged;
        // Reached zero; the timer has stopped itself.
        std::function<void()> onEnded;
    };

    CountDownTimer(Clock &clock, Milliseconds preset, Callbacks callbacks = {});
    CountDownTimer(const CountDownTimer &) = delete;
    CountDownTimer &operator=(const CountDownTimer &) = delete;

    // No effect while running or once it has ended; a preset of zero ends at once (from the
    // clock, not inside this call).
    void start();
    // Keeps what is left.
    void stop();
    // Back to the preset, not running; announces the preset's seconds.
    void reset();
    // Stops for good: no callback runs afterwards.
    void release();

    bool isRunning() const { return m_running; }
    Milliseconds preset() const { return m_preset; }
    Milliseconds remaining() const;
    // Remaining milliseconds divided by 1000, rounded down.
    int remainingSeconds() const { return wholeSeconds(remaining()); }

private:
    static int wholeSeconds(Milliseconds ms);
    void arm();
    void tick();

    Clock &m_clock;
    Milliseconds m_preset;
    Callbacks m_callbacks;
    bool m_running = false;
    bool m_released = false;
    bool m_ended = false;
    Milliseconds m_left;  // while stopped
    Milliseconds m_endAt; // while running
    int m_published;
    TimerHandle m_next;
};

} // namespace nuvra
