// A 30-minute generated workout played through on the module's clock, the way the session
// screens drive it: a 6 s phase count-down, a 6 s coming-up count-down, each exercise's
// seconds plus one, then the next state. Time moves as a real event loop delivers it: in
// display frames (16 or 17 ms) with jitter, and now and then a stalled frame of 100 to 300 ms.
// Every state change is compared with the time it is due, computed from the workout alone.
//
//   bench_workout_session [--minutes 30] [--seed 1]
//
// Prints one JSON line: state changes, the worst error of one state's length outside stalled
// frames and overall, how late the session ends in all (each state starts when the one
// before it is seen to end, so frame delays add up over the session) and the wall time it
// took.

#include "core/clock_provider.h"
#include "core/count_down_timer.h"
#include "features/workout/session_builder.h"
#include "features/workout/workout_session_controller.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <map>
#include <random>

using namespace nuvra;
using namespace nuvra::workout;

namespace {

// Callbacks run at the first frame boundary at or after their due time, as a busy event loop
// runs timers.
class FrameClock final : public Clock {
public:
    Milliseconds now() const override { return m_now; }
    TimerHandle singleShot(Milliseconds delay, std::function<void()> callback) override {
        const int id = m_nextId++;
        m_pending.emplace(std::pair{m_now + delay, id}, std::move(callback));
        return TimerHandle([this, id] {
            std::erase_if(m_pending, [id](const auto &entry) { return entry.first.second == id; });
        });
    }
    // One frame: time jumps by `step`, then every callback that fell due runs.
    void frame(Milliseconds step) {
        m_now += step;
        while (!m_pending.empty() && m_pending.begin()->first.first <= m_now) {
            auto callback = std::move(m_pending.begin()->second);
            m_pending.erase(m_pending.begin());
            callback();
        }
    }

private:
    Milliseconds m_now{0};
    int m_nextId = 0;
    std::map<std::pair<Milliseconds, int>, std::function<void()>> m_pending;
};

// A session of about `minutes`: blocks of five 40-second exercises, three rounds each.
Workout longWorkout(int minutes) {
    Workout workout;
    workout.workoutTemplateBody.workoutName = "long session";
    const auto oneBlockSeconds = 3 * 5 * (40 + 1 + 6) + 6;
    const int blocks = std::max(1, (minutes * 60 + oneBlockSeconds - 1) / oneBlockSeconds);
    for (int b = 0; b < blocks; ++b) {
        WorkoutBlock block{.blockName = QStringLiteral("Block %1").arg(b + 1),
                           .numberOfRepetitions = 3};
        for (int e = 0; e < 5; ++e)
            block.workoutExercises.push_back(WorkoutExercise{
                .duration = 40, .exerciseData = {.name = QStringLiteral("Move %1").arg(e)}});
        workout.workoutTemplateBody.workoutBlocks.push_back(block);
    }
    return workout;
}

// Hands out the one workout; nothing else is asked of it here.
class OneWorkout final : public IWorkoutRepository {
public:
    explicit OneWorkout(Workout workout)
        : m_workout(std::move(workout)) {}
    QCoro::Task<std::vector<Equipment>> fetchEquipment() override { co_return {}; }
    QCoro::Task<TemplateAttributes> fetchTemplateAttributes() override { co_return {}; }
    QCoro::Task<Workout> getWorkout(QString, std::int64_t) override { co_return m_workout; }
    QCoro::Task<Workout> getWorkoutFromAttributes(WorkoutQueryParameters) override {
        co_return m_workout;
    }
    QCoro::Task<std::vector<WorkoutTemplate>>
    getPregeneratedWorkouts(QString, std::optional<QString>) override {
        co_return {};
    }

private:
    Workout m_workout;
};

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    int minutes = 30;
    unsigned seed = 1;
    for (int i = 1; i + 1 < argc; i += 2) {
        const QByteArray flag = argv[i];
        if (flag == "--minutes")
            minutes = std::atoi(argv[i + 1]);
        else if (flag == "--seed")
            seed = unsigned(std::atoi(argv[i + 1]));
    }

    const Workout workout = longWorkout(minutes);
    // The schedule the session must keep, from the workout alone: what each state lasts.
    std::vector<std::int64_t> dueMs;
    {
        std::int64_t t = 0;
        const auto &blocks = workout.workoutTemplateBody.workoutBlocks;
        for (const auto &block : blocks)
            for (std::int64_t round = 0; round < block.numberOfRepetitions; ++round)
                for (std::size_t e = 0; e < block.workoutExercises.size(); ++e) {
                    if (round == 0 && e == 0) {
                        t += 6000; // the phase
                        dueMs.push_back(t);
                    }
                    t += 6000; // coming up
                    dueMs.push_back(t);
                    t += (block.workoutExercises[e].duration + 1) * 1000; // the exercise
                    dueMs.push_back(t);
                }
    }

    auto clock = std::make_shared<FrameClock>();
    Container container;
    container.overrideWithValue(clockProvider, std::shared_ptr<Clock>(clock));
    container.overrideWithValue(
        workoutRepositoryProvider,
        std::shared_ptr<IWorkoutRepository>(std::make_shared<OneWorkout>(workout)));
    auto generated = container.listen(buildrSessionLoadingControllerProvider, [] {});
    while (!container.read(buildrSessionLoadingControllerProvider).hasValue())
        clock->frame(Milliseconds(16));
    const Milliseconds start = clock->now();

    // What the session screens do with each state: the phase and coming-up count-downs, and
    // the player's D + 1 seconds with its end handling.
    std::unique_ptr<CountDownTimer> timer;
    std::vector<std::int64_t> seenMs;
    std::vector<bool> inStall;
    bool stalled = false;
    bool complete = false;
    auto &session = container.notifier(workoutSessionControllerProvider);
    const auto show = [&] {
        const auto state = container.read(workoutSessionControllerProvider);
        if (!state || state->is<SessionComplete>()) {
            complete = true;
            return;
        }
        Milliseconds preset{6000};
        std::function<void()> next;
        if (state->is<ShowPhase>()) {
            next = [&] { session.showComingUp(); };
        } else if (state->is<ComingUp>()) {
            next = [&] { session.showExercise(); };
        } else {
            const auto &exercise = state->as<ShowExercise>();
            preset = Milliseconds((exercise.workoutExercise.duration + 1) * 1000);
            next = exercise.movesToGo != 0
                       ? std::function<void()>([&] { session.setNextExercise(); })
                       : std::function<void()>([&] { session.showSuccess(); });
        }
        timer = std::make_unique<CountDownTimer>(
            *clock, preset, CountDownTimer::Callbacks{.onEnded = [&, next] {
                seenMs.push_back((clock->now() - start).count());
                inStall.push_back(stalled);
                next();
            }});
        timer->start();
    };
    auto states = container.listen(workoutSessionControllerProvider, [&] { show(); });
    show();

    std::mt19937 random(seed);
    std::uniform_int_distribution<int> jitter(-4, 4);
    std::uniform_int_distribution<int> stall(100, 300);
    std::uniform_real_distribution<double> chance(0, 1);
    QElapsedTimer wall;
    wall.start();
    std::int64_t frames = 0;
    while (!complete) {
        stalled = chance(random) < 0.01;
        const int base = frames % 3 == 2 ? 16 : 17; // 16.67 ms on average
        const int step = stalled ? stall(random) : std::max(1, base + jitter(random));
        clock->frame(Milliseconds(step));
        ++frames;
    }
    const double wallMs = double(wall.nsecsElapsed()) / 1e6;

    // Each state lasts from the change that showed it to the change that ended it: its error is
    // how much longer than its due length it lasted. A stall delays one change, and the next
    // state's count-down starts from there, so errors do not add up inside one state.
    std::int64_t worst = 0, worstOutsideStalls = 0;
    for (std::size_t i = 0; i < seenMs.size() && i < dueMs.size(); ++i) {
        const std::int64_t lasted = seenMs[i] - (i ? seenMs[i - 1] : 0);
        const std::int64_t due = dueMs[i] - (i ? dueMs[i - 1] : 0);
        worst = std::max(worst, lasted - due);
        if (!inStall[i])
            worstOutsideStalls = std::max(worstOutsideStalls, lasted - due);
    }
    const std::int64_t drift = seenMs.back() - dueMs.back();
    std::printf("{\"minutes\": %.1f, \"stateChanges\": %zu, \"expected\": %zu, \"frames\": %lld, "
                "\"worstStateErrorMsOutsideStalls\": %lld, \"worstStateErrorMs\": %lld, "
                "\"sessionEndLateMs\": %lld, \"wallMs\": %.1f}\n",
                double(dueMs.back()) / 60000.0, seenMs.size(), dueMs.size(),
                static_cast<long long>(frames), static_cast<long long>(worstOutsideStalls),
                static_cast<long long>(worst), static_cast<long long>(drift), wallMs);
    return seenMs.size() == dueMs.size() ? 0 : 1;
}
