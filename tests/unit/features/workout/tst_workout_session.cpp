// The session builder's questions, answers and generation, the ready-made sessions, and the
// session controller's walk through a workout, on the manual clock with a scripted repository.

#include "bridge/module_keys_manager.h"
#include "bridge/usage_data_manager.h"
#include "core/clock_provider.h"
#include "features/workout/session_builder.h"
#include "features/workout/workout_pregenerated_controller.h"
#include "features/workout/workout_session_controller.h"

#include <QtTest>

#include <limits>

using namespace nuvra;
using namespace nuvra::workout;

namespace {

// Answers at once with what the test put in; records every call.
class ScriptedRepository final : public IWorkoutRepository {
public:
    TemplateAttributes attributes{
        .modality = {"Strength", "Mobility"}, .duration = {15, 30}, .areaOfBody = {"Core", "Legs"}};
    // Ids 4 and 7 differ from the positions 0 and 1, so a mix-up of the two shows in the query.
    std::vector<Equipment> equipment{{4, "Dumbbells"}, {7, "Band"}};
    Workout workout;
    std::vector<WorkoutTemplate> recommended;
    std::vector<WorkoutTemplate> all;
    bool fail = false;
    QStringList calls;
    WorkoutQueryParameters lastParameters;

    // Each override logs its call before it can fail, so calls lists failed ones too. None of them
    // suspends, which lets the tests read results straight after listen() or a clock step, with no
    // event loop.
    QCoro::Task<std::vector<Equipment>> fetchEquipment() override {
        calls << "fetchEquipment";
        failIfAsked();
        co_return equipment;
    }
    QCoro::Task<TemplateAttributes> fetchTemplateAttributes() override {
        calls << "fetchTemplateAttributes";
        failIfAsked();
        co_return attributes;
    }
    QCoro::Task<Workout> getWorkout(QString userId, std::int64_t workoutId) override {
        calls << QStringLiteral("getWorkout(%1, %2)").arg(userId).arg(workoutId);
        failIfAsked();
        co_return workout;
    }
    QCoro::Task<Workout> getWorkoutFromAttributes(WorkoutQueryParameters parameters) override {
        calls << "getWorkoutFromAttributes";
        lastParameters = parameters;
        failIfAsked();
        co_return workout;
    }
    QCoro::Task<std::vector<WorkoutTemplate>>
    getPregeneratedWorkouts(QString userId, std::optional<QString> tags) override {
        calls << QStringLiteral("getPregeneratedWorkouts(%1, %2)")
                     .arg(userId, tags.value_or(QStringLiteral("none")));
        failIfAsked();
        // The presence of tags, not their content, picks the list: a tagged request gets
        // recommended, one without tags gets all.
        co_return tags ? recommended : all;
    }

private:
    // Thrown inside a coroutine, the error is stored in the task and reaches the caller where it
    // awaits the result, as a failed request would.
    void failIfAsked() const {
        if (fail)
            throw WorkoutRepositoryError("Error");
    }
};

WorkoutExercise exercise(const char *name) {
    return WorkoutExercise{.duration = 30, .exerciseData = {.name = QString::fromLatin1(name)}};
}

WorkoutBlock block(const char *name, std::int64_t repetitions,
                   std::vector<WorkoutExercise> exercises) {
    return WorkoutBlock{.workoutExercises = std::move(exercises),
                        .blockName = QString::fromLatin1(name),
                        .numberOfRepetitions = repetitions};
}

Workout workoutOf(std::vector<WorkoutBlock> blocks) {
    Workout w;
    w.id = 1;
    w.workoutTemplateBody.workoutName = "test";
    w.workoutTemplateBody.workoutBlocks = std::move(blocks);
    return w;
}

WorkoutTemplate templateTagged(std::int64_t id, QStringList tags) {
    return WorkoutTemplate{.id = id, .name = QStringLiteral("t%1").arg(id), .tags = tags};
}

// One container per test, with the clock and the repository replaced, so that time moves only when
// the test advances it. The order of the members matters: the constructor body uses clock and
// repository, and loading, declared last, is destroyed before the container it was taken from.
struct Fixture {
    Fixture() {
        container.overrideWithValue(clockProvider, std::shared_ptr<Clock>(clock));
        container.overrideWithValue(workoutRepositoryProvider,
                                    std::shared_ptr<IWorkoutRepository>(repository));
        container.notifier(moduleKeysManagerProvider)
            .updateModuleKeys({.apiKey = "k", .userId = "u1"});
    }

    // Generates `workout` through the loading controller, as the details page would.
    void generate(const Workout &workout) {
        // The workout must be in place before the clock moves, because the request goes out when
        // the wait ends. Listening starts the controller, and holding the subscription in the
        // fixture keeps it watched after this call returns.
        repository->workout = workout;
        loading = container.listen(buildrSessionLoadingControllerProvider, [] {});
        clock->advance(BuildrSessionLoadingController::kGenerationWait);
        QVERIFY(container.read(buildrSessionLoadingControllerProvider).hasValue());
    }

    // Dereferences the session state, so call it only when the workout gave a session; for one
    // without moves it is empty.
    WorkoutSessionState state() { return *container.read(workoutSessionControllerProvider); }
    WorkoutSessionController &session() {
        return container.notifier(workoutSessionControllerProvider);
    }

    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    std::shared_ptr<ScriptedRepository> repository = std::make_shared<ScriptedRepository>();
    Container container;
    Subscription loading;
};

// "phase 1/2 W", "coming 1", "exercise 1 (4)", "complete 5"
QString brief(const WorkoutSessionState &s) {
    if (s.is<ShowPhase>())
        return QStringLiteral("phase %1/%2 %3")
            .arg(s.as<ShowPhase>().currentBlock)
            .arg(s.as<ShowPhase>().totalBlocks)
            .arg(s.as<ShowPhase>().block.blockName);
    if (s.is<ComingUp>())
        return QStringLiteral("coming %1").arg(s.as<ComingUp>().currentNumberExercise);
    // movesToGo leaves out the current exercise: on the first of 5 moves it is 4, on the last 0.
    if (s.is<ShowExercise>())
        return QStringLiteral("exercise %1 (%2)")
            .arg(s.as<ShowExercise>().currentNumberExercise)
            .arg(s.as<ShowExercise>().movesToGo);
    // Anything else is taken to be SessionComplete, so a further state needs its own branch above
    // this line.
    return QStringLiteral("complete %1").arg(s.as<SessionComplete>().totalExercises);
}

} // namespace

// Tests share nothing: those that need providers build their own Fixture, with a fresh clock and
// call log. They follow the feature in order, from the questions and their toggling through
// generation after the wait and the walk through the moves to the ready-made lists.
class TestWorkoutSession : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // ---- the builder's questions and answers ----

    void questionsFromAttributesAndEquipment() {
        const auto questions =
            buildWorkoutQuestions({.modality = {"Strength"}, .duration = {15, 30}}, {});
        // Four questions come back although areaOfBody is empty here: a question is not dropped
        // for want of answers. The order is length, equipment, area, modality, and the tests below
        // pick questions by that index.
        QCOMPARE(questions.size(), 4u);
        QCOMPARE(questions[0].type, QString("Time"));
        QCOMPARE(questions[0].answers.size(), 2u);
        QCOMPARE(questions[0].answers[1].id, 1);
        QCOMPARE(questions[0].answers[1].description, QString("30 min"));
        QCOMPARE(questions[0].answers[1].value, QString("30"));
        // No equipment: only "None".
        QCOMPARE(questions[1].answers.size(), 1u);
        QCOMPARE(questions[1].answers[0].id, -1);
        QCOMPARE(questions[1].answers[0].description, QString("None"));
        QVERIFY(questions[1].multipleChoice && !questions[0].multipleChoice);
        // The last two questions share their wording, so the text cannot identify a question; each
        // answer carries its question's id instead.
        QCOMPARE(questions[3].question, questions[2].question);
        for (const auto &q : questions)
            for (const auto &a : q.answers)
                QVERIFY(a.questionId == q.id && !a.selected);
    }

    void toggling() {
        auto questions = buildWorkoutQuestions({.duration = {15, 30}}, {{4, "Dumbbells"}});
        // Takes the answer from the current list each time, because toggledAnswer returns a new
        // list and an older copy of the answer could carry an outdated selected flag.
        const auto pick = [&](std::size_t q, std::size_t a) {
            questions =
                toggledAnswer(questions, questions[q].answers[a], questions[q].multipleChoice);
        };
        pick(0, 0);
        pick(0, 1); // single choice: the selection moves
        QCOMPARE(questions[0].answersSelected, QString("30 min"));
        pick(0, 1); // tapping the selected answer clears it
        QCOMPARE(questions[0].answersSelected, QString());

        pick(1, 0);
        pick(1, 1); // "None" on clears the rest
        QCOMPARE(questions[1].answersSelected, QString("None"));
        pick(1, 0); // another item afterwards leaves "None" on
        // The joined text follows answer order, not tap order: Dumbbells was tapped last and still
        // comes first.
        QCOMPARE(questions[1].answersSelected, QString("Dumbbells\nNone"));
        // "None" leaves no trace in the query, while a real item gives a key with its id in
        // brackets and the id again as the value.
        QVERIFY(selectedEquipmentAnswers(questions) ==
                (WorkoutQueryParameters{{"available_equipment[4]", "4"}}));
    }

    void validityCountsAnswersNotQuestions() {
        auto questions =
            buildWorkoutQuestions({.modality = {"S"}, .duration = {15}, .areaOfBody = {"C"}},
                                  {{1, "a"}, {2, "b"}, {3, "c"}});
        const auto pick = [&](std::size_t q, std::size_t a) {
            questions =
                toggledAnswer(questions, questions[q].answers[a], questions[q].multipleChoice);
        };
        // Length, area and modality: three answers are too few, even though they cover three
        // questions.
        pick(0, 0);
        pick(2, 0);
        pick(3, 0);
        QVERIFY(!isValidWorkoutBuildr(questions)); // one answer in each of three questions
        // A second tap takes back modality and area, which leaves the length alone. The three
        // items then make four answers, enough although only two questions are answered.
        pick(3, 0);
        pick(2, 0);
        pick(1, 0);
        pick(1, 1);
        pick(1, 2);
        QVERIFY(isValidWorkoutBuildr(questions)); // a length and three items
    }

    void generationSendsTheAnswersInOrder() {
        Fixture f;
        auto input = f.container.listen(buildrSessionInputControllerProvider, [] {});
        QCOMPARE(f.repository->calls, (QStringList{"fetchTemplateAttributes", "fetchEquipment"}));
        auto &controller = f.container.notifier(buildrSessionInputControllerProvider);
        // A snapshot from before the taps. It stays usable because each answer is tapped just
        // once, so its unselected flag is still right when its turn comes.
        const auto questions = *f.container.read(buildrSessionInputControllerProvider).value();
        controller.toggleAnswer(questions[1].answers[1], true); // equipment 7 first
        controller.toggleAnswer(questions[3].answers[0], false);
        controller.toggleAnswer(questions[0].answers[1], false);
        controller.toggleAnswer(questions[1].answers[0], true); // then 4
        controller.toggleAnswer(questions[2].answers[1], false);
        QVERIFY(f.container.read(validWorkoutBuildrProvider));

        f.generate(workoutOf({block("W", 1, {exercise("a")})}));
        QCOMPARE(f.repository->calls.last(), QString("getWorkoutFromAttributes"));
        // The taps came as 7, Strength, 30, 4, Legs; the query is laid out as length, area,
        // modality, user, then equipment 4 before 7. The answer's value is sent, not its
        // description: 30, not 30 min.
        const WorkoutQueryParameters expected{
            {"duration", "30"}, {"area_of_body", "Legs"},        {"modality", "Strength"},
            {"user_id", "u1"},  {"available_equipment[4]", "4"}, {"available_equipment[7]", "7"}};
        QVERIFY(f.repository->lastParameters == expected);
        // The builder starts over: its questions are fetched afresh.
        QCOMPARE(f.repository->calls.count("fetchTemplateAttributes"), 2);
        QVERIFY(!f.container.read(validWorkoutBuildrProvider));
    }

    void noneAloneSendsNoEquipment() {
        Fixture f;
        auto input = f.container.listen(buildrSessionInputControllerProvider, [] {});
        const auto questions = *f.container.read(buildrSessionInputControllerProvider).value();
        // With two items, "None" sits at index 2, after them. Generation goes ahead on this single
        // answer: the loading controller does not enforce validity, which is a separate provider
        // for the caller to consult.
        f.container.notifier(buildrSessionInputControllerProvider)
            .toggleAnswer(questions[1].answers[2], true);
        f.generate(workoutOf({block("W", 1, {exercise("a")})}));
        QVERIFY(f.repository->lastParameters == (WorkoutQueryParameters{{"user_id", "u1"}}));
    }

    void selectedWorkoutWaitsAndGeneratesFromItsTemplate() {
        Fixture f;
        f.container.notifier(selectedWorkoutIdProvider).set(12);
        f.repository->workout = workoutOf({block("W", 1, {exercise("a")})});
        auto loading = f.container.listen(buildrSessionLoadingControllerProvider, [] {});
        // One millisecond short of two seconds nothing has been requested; the request goes out at
        // exactly 2000 ms.
        f.clock->advance(Milliseconds(1999));
        QVERIFY(f.container.read(buildrSessionLoadingControllerProvider).isLoading());
        QVERIFY(f.repository->calls.isEmpty()); // the builder's questions are not fetched
        f.clock->advance(Milliseconds(1));
        QCOMPARE(f.repository->calls, QStringList{"getWorkout(u1, 12)"});
        QCOMPARE(f.container.read(totalWorkoutExercisesCountProvider), 1);
    }

    void failedGenerationIsAnError() {
        Fixture f;
        f.repository->fail = true;
        // Listens directly rather than through generate(), which expects a value. The failure must
        // show as an error, with the count at 0 and no session, so that nothing downstream works
        // on a missing workout.
        auto loading = f.container.listen(buildrSessionLoadingControllerProvider, [] {});
        f.clock->advance(BuildrSessionLoadingController::kGenerationWait);
        QVERIFY(f.container.read(buildrSessionLoadingControllerProvider).hasError());
        QCOMPARE(f.container.read(totalWorkoutExercisesCountProvider), 0);
        QVERIFY(!f.container.read(workoutSessionControllerProvider).has_value());
    }

    // ---- the session ----

    void workedExampleFromPhaseToCompletion() {
        Fixture f;
        f.generate(workoutOf(
            {block("W", 1, {exercise("a"), exercise("b")}), block("M", 3, {exercise("c")})}));
        auto watched = f.container.listen(workoutSessionControllerProvider, [] {});
        // Counts the 2 + 1 exercises as listed. The session's 5 moves come from 2 x 1 + 1 x 3,
        // each repetition being a move of its own.
        QCOMPARE(f.container.read(totalWorkoutExercisesCountProvider), 3); // repetitions left out

        QStringList seen{brief(f.state())};
        auto &s = f.session();
        QCOMPARE(s.totalExercises(), 5);
        // The exercises came in without a block name; the session stamps each with the name of its
        // block.
        for (const auto &e : s.sessionExercises())
            QVERIFY(e.blockName.has_value());
        const auto step = [&](auto action) {
            action();
            seen << brief(f.state());
        };
        step([&] { s.showComingUp(); });
        step([&] { s.showExercise(); });
        // Four steps for the moves after the first. Only move 3 enters another block, W to M, so
        // only there does a phase screen come first; M's second and third rounds go straight to
        // coming up.
        for (int i = 0; i < 4; ++i) {
            step([&] { s.setNextExercise(); });
            if (f.state().is<ShowPhase>())
                step([&] { s.showComingUp(); });
            step([&] { s.showExercise(); });
        }
        const int completedBefore = f.container.read(usageDataManagerProvider).workoutsCompleted;
        step([&] { s.showSuccess(); });
        QCOMPARE(seen, (QStringList{"phase 1/2 W", "coming 1", "exercise 1 (4)", "coming 2",
                                    "exercise 2 (3)", "phase 2/2 M", "coming 3", "exercise 3 (2)",
                                    "coming 4", "exercise 4 (1)", "coming 5", "exercise 5 (0)",
                                    "complete 5"}));
        QCOMPARE(f.container.read(usageDataManagerProvider).workoutsCompleted, completedBefore + 1);
        QVERIFY(f.state().toString().startsWith("WorkoutSessionState.sessionComplete(seconds: 5"));
    }

    void backFromTheFirstExerciseOfABlock() {
        Fixture f;
        f.generate(workoutOf(
            {block("W", 1, {exercise("a"), exercise("b")}), block("M", 3, {exercise("c")})}));
        auto watched = f.container.listen(workoutSessionControllerProvider, [] {});
        auto &s = f.session();
        s.setNextExercise();
        s.setNextExercise(); // exercise 3, first of M
        QCOMPARE(s.currentBlock(), 2);
        s.setPreviousExercise();
        QVERIFY(f.state().is<ShowExercise>()); // no phase screen on the way back
        QCOMPARE(f.state().as<ShowExercise>().currentNumberExercise, 2);
        QCOMPARE(f.state().as<ShowExercise>().currentBlockName, QString("W"));
        QCOMPARE(s.currentBlock(), 1);
    }

    void edges() {
        Fixture f;
        // The first block holds nothing: block 1 is still announced first.
        f.generate(workoutOf({block("Empty", 2, {}), block("A", 1, {exercise("a")}),
                              block("A", 1, {exercise("b")})}));
        auto watched = f.container.listen(workoutSessionControllerProvider, [] {});
        QCOMPARE(brief(f.state()), QString("phase 1/3 Empty"));
        auto &s = f.session();
        s.setPreviousExercise(); // at the first: nothing
        QCOMPARE(brief(f.state()), QString("phase 1/3 Empty"));
        s.showExercise();
        s.setNextExercise(); // into a block of the same name: coming up, not a phase
        QCOMPARE(brief(f.state()), QString("coming 2"));
        QCOMPARE(s.currentBlock(), 2); // the first block of that name
        s.showExercise();
        s.setNextExercise(); // at the last: nothing
        // movesToGo is 0 on move 2 of 2; a further step must neither complete the session nor run
        // past the end.
        QCOMPARE(brief(f.state()), QString("exercise 2 (0)"));
    }

    void aWorkoutWithNoExerciseHasNoSession() {
        Fixture f;
        // Two ways to reach zero moves: 0 rounds of one exercise, and 2 rounds of none.
        f.generate(workoutOf({block("W", 0, {exercise("a")}), block("M", 2, {})}));
        auto watched = f.container.listen(workoutSessionControllerProvider, [] {});
        QVERIFY(!f.container.read(workoutSessionControllerProvider).has_value());
        // Finishing without a session must do nothing, or the count would rise for a workout that
        // was never done.
        f.session().showSuccess();
        QCOMPARE(f.container.read(usageDataManagerProvider).workoutsCompleted, 0);
    }

    // Repetitions are the backend's number: a session is built up to kMaxSessionMoves moves,
    // and beyond that (however large, without overflowing) there is no session, rather than
    // one that takes minutes and gigabytes to build.
    void sessionLengthIsBounded_data() {
        QTest::addColumn<qint64>("repetitions");
        QTest::addColumn<int>("exercises");
        QTest::addColumn<qint64>("moves"); // 0: no session
        const qint64 max = WorkoutSessionController::kMaxSessionMoves;
        // max / 2 rounds of 2 exercises make exactly max moves, which needs an even bound; one
        // round more makes max + 2 and is refused.
        QTest::newRow("at the bound") << max / 2 << 2 << max;
        QTest::newRow("one round over") << max / 2 + 1 << 2 << qint64(0);
        // 2^62 x 2 is 2^63, one more than int64 holds. Were the product taken before the check, it
        // could wrap to a negative number and slip under the bound.
        QTest::newRow("2^62 rounds of 2") << (qint64(1) << 62) << 2 << qint64(0);
        // This product fits by itself, but adding block M's one move would overflow, so the sum
        // has to be guarded as well.
        QTest::newRow("int64 max rounds") << std::numeric_limits<qint64>::max() << 1 << qint64(0);
        // A negative count means no rounds, not a refusal. The 0 here only says that block W adds
        // nothing; block M still gives a session of one move.
        QTest::newRow("negative") << qint64(-3) << 1 << qint64(0);
    }
    void sessionLengthIsBounded() {
        QFETCH(qint64, repetitions);
        QFETCH(int, exercises);
        QFETCH(qint64, moves);
        std::vector<WorkoutExercise> oneRound(std::size_t(exercises), exercise("a"));
        // A later block with one move: a bound passed earlier is not undone by it.
        const Workout workout = workoutOf(
            {block("W", repetitions, oneRound), block("M", moves ? 0 : 1, {exercise("b")})});
        // Used by itself, without a container: start() takes the workout and returns the first
        // state, or nothing when there is no session.
        WorkoutSessionController session;
        const auto first = session.start(workout);
        // A session exists at the bound, and for the negative row through block M alone. The other
        // rows pass the bound in block W and must stay refused although M follows with a valid
        // move.
        QCOMPARE(first.has_value(), moves != 0 || repetitions <= 0);
        if (moves)
            QCOMPARE(session.totalExercises(), moves);
        else if (repetitions <= 0)
            QCOMPARE(session.totalExercises(), 1); // only block M's
    }

    // ---- ready-made sessions ----

    void readyMadeSessions_data() {
        QTest::addColumn<QString>("categories");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<int>("grid");
        QTest::newRow("no host categories: every template in the grid") << "" << QStringList{} << 3;
        QTest::newRow("one category, tag legs")
            << R"([{"name":"Legs","tags":["legs"]}])" << QStringList{"Legs: t1"} << 0;
        // t1 has both tags and appears twice. No template is tagged swim, so the category called
        // None gets no row, and t2 (arms) appears nowhere: with categories present the grid is
        // empty.
        QTest::newRow("a template in two rows")
            << R"([{"name":"Legs","tags":["legs"]},{"name":"Core","tags":["core"]},
                   {"name":"None","tags":["swim"]}])"
            << QStringList{"Legs: t1", "Core: t1 t3"} << 0;
    }
    void readyMadeSessions() {
        QFETCH(QString, categories);
        QFETCH(QStringList, rows);
        QFETCH(int, grid);
        Fixture f;
        if (!categories.isEmpty())
            f.container.notifier(moduleKeysManagerProvider)
                .updateModuleKeys({.apiKey = "k",
                                   .userId = "u1",
                                   .workoutCategories = json::parse(categories.toStdString())});
        // Template 9 is not in the full list, so mixing up the two answers would upset the grid
        // count or the single recommended entry.
        f.repository->recommended = {templateTagged(9, {"recommended"})};
        f.repository->all = {templateTagged(1, {"legs", "core"}), templateTagged(2, {"arms"}),
                             templateTagged(3, {"core"})};
        auto watched = f.container.listen(workoutPregeneratedControllerProvider, [] {});
        const auto state = *f.container.read(workoutPregeneratedControllerProvider).value();
        QCOMPARE(f.repository->calls, (QStringList{"getPregeneratedWorkouts(u1, recommended)",
                                                   "getPregeneratedWorkouts(u1, none)"}));
        QCOMPARE(state.recommendedWorkouts.size(), 1u);
        QStringList seen;
        for (const auto &c : state.categoriesWithWorkouts) {
            QStringList names;
            for (const auto &t : c.workoutTemplates)
                names << t.name;
            seen << c.name + ": " + names.join(' ');
        }
        QCOMPARE(seen, rows);
        QCOMPARE(int(state.workouts.size()), grid);
    }

    void readyMadeSessionsFail() {
        Fixture f;
        // The category has tags but no name, which its record refuses. The repository answers
        // normally, so the error comes from the category; a bad one fails the whole state rather
        // than being skipped.
        f.container.notifier(moduleKeysManagerProvider)
            .updateModuleKeys({.apiKey = "k",
                               .userId = "u1",
                               .workoutCategories = json::parse(R"([{"tags":["x"]}])")});
        auto watched = f.container.listen(workoutPregeneratedControllerProvider, [] {});
        QVERIFY(f.container.read(workoutPregeneratedControllerProvider).hasError());
    }
};

QTEST_GUILESS_MAIN(TestWorkoutSession)
#include "tst_workout_session.moc"
