#pragma once

// Start-up timing for the benchmark: when a window shows its first frame, and how long a change
// takes to reach the screen. Frames may be rendered on the render thread; the probe takes its
// times there and reports them on the window's thread.
//
// Times are CLOCK_MONOTONIC nanoseconds, the clock a parent process can read just before it
// starts us and pass in (--started-at-ns).

#include <QObject>

#include <atomic>
#include <cstdint>
#include <optional>

class QQuickWindow;

namespace nuvra::demo {

// CLOCK_MONOTONIC now, in nanoseconds.
std::int64_t monotonicNowNs();

// When this process started, on the CLOCK_MONOTONIC scale, from /proc/self/stat (10 ms steps);
// nullopt when it cannot be read.
std::optional<std::int64_t> processStartNs();

// Peak resident set size (VmHWM) in KiB; 0 when unknown.
std::int64_t peakResidentKb();

class StartupProbe final : public QObject {
    Q_OBJECT

public:
    explicit StartupProbe(QQuickWindow *window, QObject *parent = nullptr);

    // The next frame synchronised from the scene as it is now counts as the frame that shows
    // the change; frameAfterChange() reports it.
    void markChange();

signals:
    // Times of the frames' swaps (monotonicNowNs scale).
    void firstFrame(std::int64_t swappedAtNs);
    void frameAfterChange(std::int64_t swappedAtNs);

private:
    void onSynchronized();
    void onSwapped();

    std::atomic<bool> m_first{true};
    std::atomic<bool> m_changePending{false};
    std::atomic<bool> m_changeSynced{false};
};

} // namespace nuvra::demo
