// How exactly the count-down ends and how much it drifts.
//
//   bench_count_down [--seconds 60] [--load-threads N]
//
// 1. Real clock: a CountDownTimer of --seconds on SystemClock while N threads (default: one per
//    core) spin; the benchmark starts them and stops them itself. Reports the end error (when
//    the end callback ran, minus the preset, on a steady clock) and how late each whole-second
//    publication was.
// 2. Simulated half hour: a 30-minute count-down on a clock whose every callback runs late by a
//    random 0-50 ms (a loaded event loop), against a count-down that adds up 1000 ms ticks.
//    Reports both end errors.

#include "core/count_down_timer.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <random>
#include <thread>
#include <vector>

using namespace nuvra;
using namespace std::chrono;

namespace {

// Delivers every callback of a ManualClock late by a random amount.
class LateClock final : public Clock {
public:
    explicit LateClock(unsigned seed)
        : m_random(seed) {}
    Milliseconds now() const override { return m_clock.now(); }
    TimerHandle singleShot(Milliseconds delay, std::function<void()> callback) override {
        const Milliseconds late{std::uniform_int_distribution<int>(0, 50)(m_random)};
        return m_clock.singleShot(delay + late, std::move(callback));
    }
    void advance(Milliseconds d) { m_clock.advance(d); }

private:
    ManualClock m_clock;
    std::mt19937 m_random;
};

// The way not to do it: one second off per tick, whenever the tick comes.
struct TickCounter {
    Clock &clock;
    int left;
    Milliseconds endedAt{-1};
    TimerHandle next;
    void arm() {
        next = clock.singleShot(1000ms, [this] {
            if (--left == 0)
                endedAt = clock.now();
            else
                arm();
        });
    }
};

double percentile(std::vector<double> v, double p) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, std::size_t(p / 100.0 * double(v.size())))];
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    int seconds = 60;
    int threads = int(std::max(1u, std::thread::hardware_concurrency()));
    for (int i = 1; i + 1 < argc; ++i) {
        if (QByteArray(argv[i]) == "--seconds")
            seconds = std::max(1, atoi(argv[++i]));
        else if (QByteArray(argv[i]) == "--load-threads")
            threads = std::max(0, atoi(argv[++i]));
    }

    // 1. Real clock under load.
    std::atomic<bool> stop{false};
    std::vector<std::thread> load;
    for (int i = 0; i < threads; ++i)
        load.emplace_back([&stop] {
            volatile std::uint64_t x = 0;
            while (!stop.load(std::memory_order_relaxed))
                x = x * 6364136223846793005ull + 1;
        });

    SystemClock clock;
    QElapsedTimer steady;
    std::vector<double> lateness;
    double endError = 0;
    const auto preset = Milliseconds(seconds * 1000);
    CountDownTimer timer(clock, preset,
                         {.onSecondsChanged =
                              [&](int s) {
                                  // Second s is due when preset - elapsed first drops below (s + 1)
                                  // s.
                                  const double due = double(preset.count() - (s + 1) * 1000 + 1);
                                  lateness.push_back(double(steady.nsecsElapsed()) / 1e6 - due);
                              },
                          .onEnded =
                              [&] {
                                  endError =
                                      double(steady.nsecsElapsed()) / 1e6 - double(preset.count());
                                  app.quit();
                              }});
    steady.start();
    timer.start();
    app.exec();
    stop = true;
    for (auto &t : load)
        t.join();

    std::printf("real clock, %d s, %d spinning threads on %u cores:\n", seconds, threads,
                std::thread::hardware_concurrency());
    std::printf("  end error %+.3f ms (goal under 16 ms)\n", endError);
    std::printf("  second publications: %zu, late by p50 %.3f ms, p99 %.3f ms, max %.3f ms\n",
                lateness.size(), percentile(lateness, 50), percentile(lateness, 99),
                lateness.empty() ? 0.0 : *std::max_element(lateness.begin(), lateness.end()));

    // 2. Simulated runs on a late clock: the end error of a 60 s and of a 30 min count-down,
    // over 20 seeds each. Drift is how much more the long one is off.
    const auto simulate = [](int runSeconds, unsigned seed, bool countTicks) {
        LateClock late(seed);
        Milliseconds endedAt{-1};
        CountDownTimer timer(late, Milliseconds(std::int64_t(runSeconds) * 1000),
                             {.onSecondsChanged = {}, .onEnded = [&] { endedAt = late.now(); }});
        TickCounter ticks{late, runSeconds};
        if (countTicks)
            ticks.arm();
        else
            timer.start();
        late.advance(Milliseconds(std::int64_t(runSeconds) * 2000));
        const Milliseconds end = countTicks ? ticks.endedAt : endedAt;
        return double(end.count() - std::int64_t(runSeconds) * 1000);
    };
    const auto mean = [&](int runSeconds, bool countTicks) {
        double sum = 0;
        for (unsigned seed = 1; seed <= 20; ++seed)
            sum += simulate(runSeconds, seed, countTicks);
        return sum / 20;
    };
    const double short60 = mean(60, false), long30 = mean(30 * 60, false);
    std::printf("simulated on a clock whose every callback runs 0-50 ms late (20 seeds):\n");
    std::printf("  end-time count-down: 60 s ends %+.1f ms late, 30 min ends %+.1f ms late: "
                "drift %+.1f ms over 30 min (goal under one frame, 16 ms)\n",
                short60, long30, long30 - short60);
    std::printf("  tick-counting count-down: 60 s ends %+.1f ms late, 30 min %+.1f ms late\n",
                mean(60, true), mean(30 * 60, true));
    return 0;
}
