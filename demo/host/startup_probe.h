#pragma once

// Start-up timing for the benchmark: when a window shows its first frame, and how long a change
// takes to reach the screen. Frames may be rendered on the render thread; the probe takes its
// times there and reports them on the window's thread.
//
// Times are CLOCK_MONOTONIC nanoseconds, the clock a parent process can read just before it
// starts us and pass in (--started-at-ns).

#include "core/json_read.h"

#include <QObject>

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QQuickWindow;

namespace nuvra::demo {

// CLOCK_MONOTONIC now, in nanoseconds.
std::int64_t monotonicNowNs();

// CPU time of the calling thread so far, in nanoseconds.
std::int64_t threadCpuNowNs();

// When this process started, on the CLOCK_MONOTONIC scale, from /proc/self/stat (10 ms steps);
// nullopt when it cannot be read.
std::optional<std::int64_t> processStartNs();

// Peak resident set size (VmHWM) in KiB; 0 when unknown.
std::int64_t peakResidentKb();

// The phases of one start-up, for the benchmark's breakdown: each mark ends the phase it names,
// which began at the mark before it (the first one at the origin given to phases()).
class StartupTimeline {
public:
    void mark(std::string phase) { mark(std::move(phase), monotonicNowNs()); }
    void mark(std::string phase, std::int64_t atNs) {
        m_marks.emplace_back(std::move(phase), atNs);
    }
    // [[phase, milliseconds], ...] in the order of the marks.
    Json phases(std::int64_t originNs) const;

private:
    std::vector<std::pair<std::string, std::int64_t>> m_marks;
};

class StartupProbe final : public QObject {
    Q_OBJECT

public:
    explicit StartupProbe(QQuickWindow *window, QObject *parent = nullptr);

    // The next frame synchronised from the scene as it is now counts as the frame that shows
    // the change; frameAfterChange() reports it.
    void markChange();

    // When the first frame, and the frame that shows the change, were synchronised with the
    // scene (before they were rendered); 0 until then. Read them once the frame is reported.
    std::int64_t firstSyncedAtNs() const { return m_firstSyncedAt; }
    std::int64_t changeSyncedAtNs() const { return m_changeSyncedAt; }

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
    std::atomic<std::int64_t> m_firstSyncedAt{0};
    std::atomic<std::int64_t> m_changeSyncedAt{0};
};

} // namespace nuvra::demo
