#include "core/count_down_timer.h"

#include <QtTest>

#include <limits>

using namespace nuvra;
using namespace std::chrono_literals;

class TestCountDownTimer : public QObject {
    Q_OBJECT

    struct Run {
        ManualClock clock;
        QList<int> seconds;
        int ended = 0;
        Milliseconds endedAt{-1};
        std::unique_ptr<CountDownTimer> timer;
        explicit Run(Milliseconds preset) {
            timer = std::make_unique<CountDownTimer>(
                clock, preset,
                CountDownTimer::Callbacks{.onSecondsChanged = [this](int s) { seconds << s; },
                                          .onEnded =
                                              [this] {
                                                  ++ended;
                                                  endedAt = clock.now();
                                              }});
        }
    };

private Q_SLOTS:
    // The whole seconds drop as soon as the timer runs (60 000 ms shows 60, one millisecond
    // later 59), each second is published once, and zero comes exactly at the preset.
    void publishesEverySecondAndEndsOnTime_data() {
        QTest::addColumn<int>("presetMs");
        QTest::newRow("60 s") << 60000;
        QTest::newRow("61 s") << 61000;
        QTest::newRow("7 s") << 7000;
        QTest::newRow("fraction of a second") << 2500;
    }
    void publishesEverySecondAndEndsOnTime() {
        QFETCH(int, presetMs);
        Run run{Milliseconds(presetMs)};
        QCOMPARE(run.timer->remainingSeconds(), presetMs / 1000);
        run.timer->start();
        run.clock.advance(1ms);
        QCOMPARE(run.timer->remainingSeconds(), (presetMs - 1) / 1000);
        run.clock.advance(Milliseconds(presetMs - 2));
        QCOMPARE(run.ended, 0);
        run.clock.advance(1ms);
        QCOMPARE(run.ended, 1);
        QCOMPARE(run.endedAt, Milliseconds(presetMs));
        QVERIFY(!run.timer->isRunning());
        QList<int> expected;
        // What the timer showed before it started is not announced again.
        for (int s = presetMs / 1000 - 1; s >= 0; --s)
            expected << s;
        QCOMPARE(run.seconds, expected);
        run.clock.advance(10s);
        QCOMPARE(run.ended, 1);
    }

    // A preset of more whole seconds than an int holds publishes the largest int, never a
    // wrapped (negative) number, until what is left fits.
    void presetBeyondIntSeconds() {
        const std::int64_t max = std::numeric_limits<int>::max();
        Run run{Milliseconds((max + 10) * 1000)};
        QCOMPARE(run.timer->remainingSeconds(), int(max));
        run.timer->start();
        run.clock.advance(1s);
        QCOMPARE(run.timer->remainingSeconds(), int(max));
        QVERIFY(run.seconds.isEmpty());
        run.clock.advance(11s);
        QCOMPARE(run.timer->remainingSeconds(), int(max - 2));
        QCOMPARE(run.seconds.last(), int(max - 2));
        QCOMPARE(run.ended, 0);
    }

    // A preset of zero ends as soon as the timer is started, from the clock rather than inside
    // start(), and once: starting it again does nothing until it is reset.
    void zeroPresetEndsOnceStarted() {
        Run run{0ms};
        run.timer->start();
        QCOMPARE(run.ended, 0);
        run.clock.advance(0ms);
        QCOMPARE(run.ended, 1);
        QVERIFY(!run.timer->isRunning());
        run.timer->start();
        run.clock.advance(1s);
        QCOMPARE(run.ended, 1);
        run.timer->reset();
        run.timer->start();
        run.clock.advance(0ms);
        QCOMPARE(run.ended, 2);
        QCOMPARE(run.seconds, QList<int>{0});
    }

    // Stopping keeps exactly what was left, however long the pause lasts.
    void stopKeepsElapsedTime() {
        Run run{60s};
        run.timer->start();
        run.clock.advance(10500ms);
        run.timer->stop();
        QCOMPARE(run.timer->remaining(), 49500ms);
        run.clock.advance(30min);
        QCOMPARE(run.timer->remaining(), 49500ms);
        QCOMPARE(run.timer->remainingSeconds(), 49);
        run.timer->start();
        run.timer->start(); // no effect while running
        run.clock.advance(49499ms);
        QCOMPARE(run.ended, 0);
        run.clock.advance(1ms);
        QCOMPARE(run.endedAt, 30min + 60s);
    }

    // A stalled event loop costs no time: the next tick reads the clock and publishes the
    // seconds it finds, and an end that passed meanwhile comes at that tick.
    void lateTicksDoNotDrift() {
        Run run{60s};
        run.timer->start();
        // The clock jumps past many ticks at once, as when the loop was blocked.
        run.clock.advance(59999ms);
        QCOMPARE(run.timer->remainingSeconds(), 0);
        QCOMPARE(run.ended, 0);
        run.clock.advance(1ms);
        QCOMPARE(run.endedAt, 60s);
    }

    void resetAnnouncesThePresetAndStops() {
        Run run{45s};
        run.timer->start();
        run.clock.advance(20s);
        run.seconds.clear();
        run.timer->reset();
        QCOMPARE(run.seconds, QList<int>{45});
        QVERIFY(!run.timer->isRunning());
        QCOMPARE(run.timer->remaining(), 45s);
        run.clock.advance(60s);
        QCOMPARE(run.ended, 0);
    }

    void releaseSilencesEverything() {
        Run run{5s};
        run.timer->start();
        run.clock.advance(2s);
        run.seconds.clear();
        run.timer->release();
        run.timer->start();
        run.timer->reset();
        run.clock.advance(10s);
        QVERIFY(run.seconds.isEmpty());
        QCOMPARE(run.ended, 0);
        QCOMPARE(run.clock.pending(), std::size_t(0));
    }
};

QTEST_GUILESS_MAIN(TestCountDownTimer)
#include "test_count_down_timer.moc"
