/*
 * Plays a workout as one flat list of exercises with an index into it. start() expands the blocks
 * and returns the opening phase; after that, the moves change the index, find the matching block
 * by name and publish a new state. showPhase(), showComingUp() and showExercise() publish the
 * current position without moving it, so a countdown and the exercise after it share one index.
 * Completion is a separate step, taken by the caller once no moves are left.
 */
#include "features/workout/workout_session_controller.h"

#include "bridge/usage_data_manager.h"
#include "features/workout/session_builder.h"

namespace nuvra::workout {

namespace {

QString field(const char *name, std::int64_t value) {
    return QString::fromLatin1(name) + QStringLiteral(": ") + QString::number(value);
}
QString field(const char *name, const QString &value) {
    return QString::fromLatin1(name) + QStringLiteral(": ") + value;
}
// The trailing return type removes this overload for types without toString(), which leaves
// numbers and strings to the two above.
template <class R> auto field(const char *name, const R &value) -> decltype(value.toString()) {
    return QString::fromLatin1(name) + QStringLiteral(": ") + value.toString();
}

QString variantText(const char *name, const QStringList &fields) {
    return QStringLiteral("WorkoutSessionState.%1(%2)")
        .arg(QString::fromLatin1(name), fields.join(QStringLiteral(", ")));
}

} // namespace

QString WorkoutSessionState::toString() const {
    return std::visit(
        [](const auto &s) -> QString {
            using S = std::decay_t<decltype(s)>;
            // Each branch is compiled only for its own type, so it may name fields the others
            // lack. The last else stands for SessionComplete; a new alternative needs its own
            // branch before it.
            if constexpr (std::is_same_v<S, ShowPhase>)
                return variantText("showPhase",
                                   {field("seconds", s.seconds),
                                    field("currentBlock", s.currentBlock),
                                    field("totalBlocks", s.totalBlocks), field("block", s.block)});
            else if constexpr (std::is_same_v<S, ComingUp>)
                return variantText("comingUp",
                                   {field("seconds", s.seconds),
                                    field("workoutExercise", s.workoutExercise),
                                    field("workout", s.workout),
                                    field("currentNumberExercise", s.currentNumberExercise),
                                    field("totalExercises", s.totalExercises)});
            else if constexpr (std::is_same_v<S, ShowExercise>)
                return variantText("showExercise",
                                   {field("workoutExercise", s.workoutExercise),
                                    field("workout", s.workout), field("movesToGo", s.movesToGo),
                                    field("currentNumberExercise", s.currentNumberExercise),
                                    field("totalExercises", s.totalExercises),
                                    field("currentBlockName", s.currentBlockName)});
            else
                return variantText("sessionComplete",
                                   {field("seconds", s.seconds), field("workout", s.workout),
                                    field("totalExercises", s.totalExercises)});
        },
        value);
}

std::optional<WorkoutSessionState> WorkoutSessionController::build() {
    // Read once: start() copies the workout, and the session runs on that copy from then on.
    const auto generated = ref().read(buildrSessionLoadingControllerProvider);
    if (!generated.hasValue())
        return std::nullopt;
    return start(*generated.optionalValue());
}

std::optional<WorkoutSessionState> WorkoutSessionController::start(const Workout &workout) {
    m_workout = workout;
    // Blocks without exercises count too: an empty block followed by a filled one gives a total of
    // 2.
    m_totalBlocks = std::int64_t(m_workout.workoutTemplateBody.workoutBlocks.size());
    m_ready = setWorkoutExercises();
    if (!m_ready)
        return std::nullopt;
    return WorkoutSessionState{ShowPhase{.currentBlock = m_currentBlock,
                                         .totalBlocks = m_totalBlocks,
                                         .block = m_currentWorkoutBlock}};
}

// Works in two passes: the first only counts, so an oversized workout is refused before an
// exercise is copied; the second fills the list.
bool WorkoutSessionController::setWorkoutExercises() {
    m_sessionExercises.clear();
    // The repetitions are the backend's number: a session longer than any user plays (or than
    // memory holds) cannot be played, rather than being built for minutes and gigabytes.
    std::int64_t moves = 0;
    for (const auto &block : m_workout.workoutTemplateBody.workoutBlocks) {
        const auto perRound = std::int64_t(block.workoutExercises.size());
        // Such a block adds no moves, and skipping it also keeps the division below from dividing
        // by zero.
        if (block.numberOfRepetitions <= 0 || perRound == 0)
            continue;
        // Dividing the room left avoids a product that could overflow. With 19990 moves counted
        // and 4 exercises a round, 10 / 4 gives 2: two repetitions fit (19998), three are refused
        // (20002).
        if (block.numberOfRepetitions > (kMaxSessionMoves - moves) / perRound)
            return false;
        moves += block.numberOfRepetitions * perRound;
    }
    for (const auto &block : m_workout.workoutTemplateBody.workoutBlocks)
        for (std::int64_t round = 0; round < block.numberOfRepetitions; ++round)
            for (const auto &exercise : block.workoutExercises) {
                m_sessionExercises.push_back(exercise);
                // The stamp is how setNextExercise() later sees that the block has changed, as the
                // flat list keeps no other link to its block.
                m_sessionExercises.back().blockName = block.blockName;
            }
    // Getting past this check also proves there is at least one block, which front() below needs.
    if (m_sessionExercises.empty())
        return false;
    // The session opens on the first block, even when that block holds no exercise.
    m_currentWorkoutBlock = m_workout.workoutTemplateBody.workoutBlocks.front();
    m_currentBlock = 1;
    m_currentIndex = 0;
    return true;
}

// A missing or unmatched name leaves the current block and its number as they were.
void WorkoutSessionController::moveToBlockNamed(const std::optional<QString> &name) {
    const auto &blocks = m_workout.workoutTemplateBody.workoutBlocks;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        if (name && blocks[i].blockName == *name) {
            m_currentWorkoutBlock = blocks[i];
            m_currentBlock = std::int64_t(i) + 1;
            return;
        }
    }
}

// Without a playable workout the state stays empty, as start() returned it.
void WorkoutSessionController::publish(WorkoutSessionState state) {
    if (m_ready)
        setState(std::move(state));
}

void WorkoutSessionController::showPhase() {
    publish({ShowPhase{.currentBlock = m_currentBlock,
                       .totalBlocks = m_totalBlocks,
                       .block = m_currentWorkoutBlock}});
}

void WorkoutSessionController::showComingUp() {
    publish({ComingUp{.workoutExercise = currentExercise(),
                      .workout = m_workout,
                      .currentNumberExercise = currentNumberExercise(),
                      .totalExercises = totalExercises()}});
}

// The numbers come from the index: at index 1 of 5 exercises this is number 2 with 3 moves to go,
// and at index 4 it is number 5 with 0, which the screen shows as the last move.
void WorkoutSessionController::showExercise() {
    publish({ShowExercise{.workoutExercise = currentExercise(),
                          .workout = m_workout,
                          .movesToGo = movesToGo(),
                          .currentNumberExercise = currentNumberExercise(),
                          .totalExercises = totalExercises(),
                          .currentBlockName = m_currentWorkoutBlock.blockName}});
}

void WorkoutSessionController::setNextExercise() {
    if (!m_ready || m_currentIndex + 1 >= totalExercises())
        return;
    // A copy taken before the index moves, since currentExercise() then returns the next exercise.
    const auto previousBlockName = currentExercise().blockName;
    ++m_currentIndex;
    // Rounds of one block carry the same name, so 2 exercises repeated 3 times give six moves with
    // coming-up pauses between them and no new phase.
    const bool blockChanged = currentExercise().blockName != previousBlockName;
    moveToBlockNamed(currentExercise().blockName);
    if (blockChanged)
        showPhase();
    else
        showComingUp();
}

// Going back shows the exercise at once, with no phase or coming-up pause, even when it lies in an
// earlier block.
void WorkoutSessionController::setPreviousExercise() {
    if (!m_ready || m_currentIndex - 1 < 0)
        return;
    --m_currentIndex;
    moveToBlockNamed(currentExercise().blockName);
    showExercise();
}

// Each call raises the counter, so it must be reached once per session; the exercise screen's
// m_movedOn flag lets a screen ask for only one move.
void WorkoutSessionController::showSuccess() {
    if (!m_ready)
        return;
    publish({SessionComplete{.workout = m_workout, .totalExercises = totalExercises()}});
    ref().notifier(usageDataManagerProvider).incrementWorkoutsCompleted();
}

const NotifierProvider<WorkoutSessionController> workoutSessionControllerProvider;

} // namespace nuvra::workout
