#include "core/count_down_timer.h"

#include <algorithm>
#include <limits>

namespace nuvra {

int CountDownTimer::wholeSeconds(Milliseconds ms) {
    // A preset of more than INT_MAX seconds publishes INT_MAX until it is below it.
    return int(std::min<std::int64_t>(ms.count() / 1000, std::numeric_limits<int>::max()));
}

CountDownTimer::CountDownTimer(Clock &clock, Milliseconds preset, Callbacks callbacks)
    : m_clock(clock)
    , m_preset(std::max(Milliseconds(0), preset))
    , m_callbacks(std::move(callbacks))
    , m_left(m_preset)
    , m_endAt(0)
    , m_published(wholeSeconds(m_preset)) {}

Milliseconds CountDownTimer::remaining() const {
    if (!m_running)
        return m_left;
    return std::max(Milliseconds(0), m_endAt - m_clock.now());
}

void CountDownTimer::start() {
    if (m_running || m_released || m_ended)
        return;
    m_running = true;
    m_endAt = m_clock.now() + m_left;
    arm();
}

void CountDownTimer::stop() {
    if (!m_running)
        return;
    m_left = remaining();
    m_running = false;
    m_next.cancel();
}

void CountDownTimer::reset() {
    if (m_released)
        return;
    m_next.cancel();
    m_running = false;
    m_ended = false;
    m_left = m_preset;
    m_published = wholeSeconds(m_preset);
    if (m_callbacks.onSecondsChanged)
        m_callbacks.onSecondsChanged(m_published);
}

void CountDownTimer::release() {
    m_released = true;
    m_running = false;
    m_next.cancel();
    m_callbacks = {};
}

void CountDownTimer::arm() {
    const Milliseconds left = remaining();
    // The seconds shown drop as soon as less than a whole second is left of the current one:
    // 60000 ms shows 60, 59999 ms shows 59. Wake at that instant, or at zero.
    const auto seconds = left.count() / 1000;
    Milliseconds delay = left - Milliseconds(seconds * 1000) + Milliseconds(1);
    if (seconds == 0)
        delay = left;
    m_next = m_clock.singleShot(delay, [this] { tick(); });
}

void CountDownTimer::tick() {
    if (!m_running)
        return;
    const Milliseconds left = remaining();
    const int seconds = wholeSeconds(left);
    if (seconds != m_published) {
        m_published = seconds;
        if (m_callbacks.onSecondsChanged)
            m_callbacks.onSecondsChanged(seconds);
        // The callback may have stopped, reset or released the timer.
        if (!m_running)
            return;
    }
    if (left.count() <= 0) {
        m_running = false;
        m_ended = true;
        m_left = Milliseconds(0);
        if (m_callbacks.onEnded) {
            auto ended = m_callbacks.onEnded;
            ended();
        }
        return;
    }
    arm();
}

} // namespace nuvra
