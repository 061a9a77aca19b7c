/*
 * Turns time on the module's clock into two progress values, one for the content and one for the
 * button. startEntrance() records the start and sets timers that emit entranceChanged(). Progress
 * is worked out from the clock at each read, not counted in frames, so late or lost ticks do not
 * slow the entrance.
 */
#include "features/relief/relief_entrance_model.h"

#include "core/clock_provider.h"

#include <algorithm>

namespace nuvra {

namespace {

// Frames of the entrance, about sixty a second.
constexpr Milliseconds kEntranceFrame{16};

qreal fraction(Milliseconds part, Milliseconds whole) {
    return std::clamp(qreal(part.count()) / qreal(whole.count()), qreal(0), qreal(1));
}

} // namespace

Milliseconds ReliefEntranceModel::elapsed() const {
    if (!m_start || !m_clock)
        return Milliseconds(0);
    return m_clock->now() - *m_start;
}

qreal ReliefEntranceModel::contentProgress() const {
    return fraction(elapsed(), kContentEntrance);
}

qreal ReliefEntranceModel::buttonProgress() const {
    // Negative until the delay has passed, which the clamp turns into 0; at 600 ms, (600 - 500) /
    // 200 gives 0.5.
    return fraction(elapsed() - kButtonDelay, kButtonEntrance);
}

void ReliefEntranceModel::startEntrance() {
    if (m_start || !scope())
        return;
    m_clock = scope()->container().read(clockProvider);
    m_start = m_clock->now();
    m_tick = m_clock->periodic(kEntranceFrame, [this] { Q_EMIT entranceChanged(); });
    // Both entrances end on a frame of their own, whatever the frame rate.
    m_contentEnd = m_clock->singleShot(kContentEntrance, [this] { Q_EMIT entranceChanged(); });
    m_end = m_clock->singleShot(kButtonDelay + kButtonEntrance, [this] {
        m_tick.cancel();
        Q_EMIT entranceChanged();
    });
    Q_EMIT entranceChanged();
}

} // namespace nuvra
