/*
 * Checks how the workout records are read from JSON, written back, compared and printed. Three
 * helpers nest into one another, exercise into block into workout, to give complete records; the
 * tests of rejected and defaulted keys spell out their JSON by hand, so that a key can be missing
 * or wrong. Tests with many cases take their rows from the function of the same name ending in
 * _data, which Qt Test runs first. No state passes from one test to another.
 */
#include "data/workout/workout_records.h"

#include <QtTest>

using namespace nuvra;
using namespace nuvra::workout;

namespace {

// The id comes in as Json, not as an integer, because the tests pass it both as text and as a
// number. An empty exercise_data is enough, since every key in it has a default.
Json exerciseJson(Json exerciseId) {
    return {{"reps", 10},
            {"rest", 30},
            {"sets", 3},
            {"duration", 45},
            {"is_amrap", false},
            {"is_timed", true},
            {"exercise_id", std::move(exerciseId)},
            {"exercise_type", "timed"},
            {"exercise_data", Json::object()}};
}

Json blockJson(const char *name, int repetitions, Json exercises) {
    return {{"exercises", std::move(exercises)},
            {"block_name", name},
            {"number_of_repetitions", repetitions}};
}

// created_at carries milliseconds and updated_at does not, so a workout read from here covers both
// forms of the timestamp.
Json workoutJson(Json blocks) {
    return {{"id", 7},
            {"workout_template_body",
             {{"workout_name", "legs"},
              {"workout_blocks", std::move(blocks)},
              {"workout_duration", 10},
              {"workout_modality", "Strength"},
              {"workout_description", "d"},
              {"workout_area_of_body", "Lower Body"}}},
            {"partner_id", 1},
            {"created_at", "2026-01-05T09:00:00.000Z"},
            {"updated_at", "2026-01-05T09:30:00Z"}};
}

} // namespace

class TestWorkoutRecords : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void jsonStringToInt_data() {
        // The column holds JSON source, so a text value brings its own escaped quotes, while a
        // bare 42 is a number.
        QTest::addColumn<QString>("json");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("number") << "42" << qint64(42);
        QTest::newRow("numeric text") << "\"42\"" << qint64(42);
        QTest::newRow("signed text") << "\"-7\"" << qint64(-7);
        QTest::newRow("real truncates") << "12.7" << qint64(12);
        // Text that is not a number gives 0 rather than an error, so a caller cannot tell it from
        // a real 0.
        QTest::newRow("text that spells no number") << "\"x1\"" << qint64(0);
        QTest::newRow("empty text") << "\"\"" << qint64(0);
        QTest::newRow("text with a plus sign") << "\"+42\"" << qint64(42);
        // Nothing is trimmed: a leading plus is accepted, but blanks around the digits make the
        // whole text unreadable and give 0.
        QTest::newRow("text with blanks around it") << "\" 42 \"" << qint64(0);
    }
    void jsonStringToInt() {
        QFETCH(QString, json);
        QFETCH(qint64, expected);
        const Json value = json::parse(json.toStdString());
        QCOMPARE(JsonStringToInt::fromJson(value, "v"), expected);
        // Writing gives text even where a number was read.
        QCOMPARE(JsonStringToInt::toJson(42), Json("42"));
    }

    void jsonStringToIntRefusesOtherTypes() {
        QVERIFY_THROWS_EXCEPTION(JsonError, JsonStringToInt::fromJson(Json(true), "v"));
        QVERIFY_THROWS_EXCEPTION(JsonError, JsonStringToInt::fromJson(Json::array(), "v"));
        // 1e300 is a number, but far beyond the int64 limit of about 9.2e18. It has to be refused,
        // as converting it to an integer would be undefined.
        QVERIFY_THROWS_EXCEPTION(JsonError, JsonStringToInt::fromJson(Json(1e300), "v"));
    }

    void exerciseDataDefaultsEveryKey() {
        const auto data = ExerciseData::fromJson(Json::object());
        QCOMPARE(data, ExerciseData{});
        QCOMPARE(data.id, 0);
        QVERIFY(data.name.isEmpty() && !data.isBilateral && data.tags.isEmpty());
        QVERIFY(data.exerciseCues.empty() && data.exerciseEquipment.empty());
        // Only a value of the wrong type fails.
        QVERIFY_THROWS_EXCEPTION(JsonError, ExerciseData::fromJson(Json{{"name", 3}}));
        // The braces build {"tags": [1]}: the list is the right type, and it is the number inside
        // it that must be refused.
        QVERIFY_THROWS_EXCEPTION(JsonError, ExerciseData::fromJson(Json{{"tags", {1}}}));
    }

    void exerciseIdAndBlockName() {
        const auto fromText = WorkoutExercise::fromJson(exerciseJson("42"));
        const auto fromNumber = WorkoutExercise::fromJson(exerciseJson(42));
        QCOMPARE(fromText.exerciseId, 42);
        QCOMPARE(fromText, fromNumber);
        QCOMPARE(WorkoutExercise::fromJson(exerciseJson("x1")).exerciseId, 0);
        QCOMPARE(fromNumber.toJson().at("exercise_id"), Json("42"));
        // No "block_name": nothing, not the empty text.
        QVERIFY(!fromText.blockName.has_value());
        WorkoutExercise stamped = fromText;
        stamped.blockName = "W";
        QCOMPARE(stamped.toJson().at("block_name"), Json("W"));
        QCOMPARE(WorkoutExercise::fromJson(stamped.toJson()), stamped);
    }

    // Each row breaks one rule and leaves the rest of the record valid, so that the error can come
    // only from the rule it names. Keep that when a record gains a required key: rows lacking it
    // would still throw, but for the wrong reason.
    void requiredKeys_data() {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("json");
        QTest::newRow("block without name") << "block"
                                            << R"({"number_of_repetitions": 1})";
        QTest::newRow("block repetitions as text")
            << "block"
            << R"({"block_name": "a", "number_of_repetitions": "1"})";
        QTest::newRow("exercise without duration")
            << "exercise"
            << R"({"reps":1,"rest":0,"sets":1,"is_amrap":false,"is_timed":true,
                   "exercise_id":1,"exercise_type":"t","exercise_data":{}})";
        QTest::newRow("exercise data not an object")
            << "exercise"
            << R"({"reps":1,"rest":0,"sets":1,"duration":5,"is_amrap":false,"is_timed":true,
                   "exercise_id":1,"exercise_type":"t","exercise_data":[]})";
        // Keys are matched by case: the reader wants Modality, Duration and Area_of_body with
        // their capitals.
        QTest::newRow("lower-case attribute keys")
            << "attributes"
            << R"({"modality":[],"duration":[],"area_of_body":[]})";
        QTest::newRow("attribute duration as texts")
            << "attributes"
            << R"({"Modality":[],"Duration":["15"],"Area_of_body":[]})";
        QTest::newRow("template without modality")
            << "template"
            << R"({"id":1,"name":"n","num_exercises":1,"duration":5})";
        QTest::newRow("category without name") << "category"
                                               << R"({"tags":["legs"]})";
        QTest::newRow("workout date that does not parse")
            << "workout"
            << R"({"id":1,"partner_id":1,"created_at":"yesterday","updated_at":"yesterday",
                   "workout_template_body":{"workout_name":"n","workout_blocks":[],
                   "workout_duration":5,"workout_modality":"m","workout_description":"d",
                   "workout_area_of_body":"a"}})";
    }
    void requiredKeys() {
        QFETCH(QString, record);
        QFETCH(QString, json);
        const Json value = json::parse(json.toStdString());
        // Any name without a branch falls through to Workout, so a new kind of record needs its
        // own branch; otherwise its row could pass merely because its JSON is not a workout.
        const auto decode = [&] {
            if (record == "block")
                WorkoutBlock::fromJson(value);
            else if (record == "exercise")
                WorkoutExercise::fromJson(value);
            else if (record == "attributes")
                TemplateAttributes::fromJson(value);
            else if (record == "template")
                WorkoutTemplate::fromJson(value);
            else if (record == "category")
                WorkoutCategory::fromJson(value);
            else
                Workout::fromJson(value);
        };
        QVERIFY_THROWS_EXCEPTION(JsonError, decode());
    }

    void optionalKeysTakeTheirDefaults() {
        const auto block = WorkoutBlock::fromJson(json::parse(R"({"block_name":"a",
            "number_of_repetitions":2})"));
        QVERIFY(block.workoutExercises.empty());
        QCOMPARE(block.blockDescription, QString());

        // An explicit null is accepted for the image link and read as the empty text.
        const auto t = WorkoutTemplate::fromJson(json::parse(
            R"({"id":1,"name":"n","num_exercises":1,"modality":"m","duration":5,
                "link_to_image":null})"));
        QCOMPARE(t.linkToImage, QString());
        QVERIFY(t.tags.isEmpty() && t.equipmentNeeded.empty());

        const auto attributes = TemplateAttributes::fromJson(
            json::parse(R"({"Modality":["Strength"],"Duration":[15,30],"Area_of_body":["Core"]})"));
        QCOMPARE(attributes.duration, (std::vector<std::int64_t>{15, 30}));
    }

    void workoutRoundTripsAndComparesBlocksInOrder() {
        const Json blocks = {blockJson("W", 1, {exerciseJson(1)}),
                             blockJson("M", 3, {exerciseJson(2)})};
        const auto workout = Workout::fromJson(workoutJson(blocks));
        QCOMPARE(workout.workoutTemplateBody.workoutBlocks.size(), 2u);
        QCOMPARE(Workout::fromJson(workout.toJson()), workout);
        QCOMPARE(workout.createdAt, QDateTime(QDate(2026, 1, 5), QTime(9, 0), Qt::UTC));

        // The same two blocks, reversed. Equality must notice, since a session walks the blocks in
        // this order.
        const auto swapped = Workout::fromJson(workoutJson({blocks[1], blocks[0]}));
        QVERIFY(swapped != workout);
    }

    // The expected order is not alphabetical, so this holds only while Json keeps keys in the
    // order they were inserted; a sorting JSON type would put area_of_body first.
    void writingGivesExactlyTheTablesKeys() {
        const Json written = WorkoutTemplate{}.toJson();
        QStringList keys;
        for (const auto &[key, _] : written.items())
            keys << QString::fromStdString(key);
        QCOMPARE(keys, (QStringList{"id", "name", "num_exercises", "link_to_image", "modality",
                                    "duration", "area_of_body", "equipment_needed", "tags",
                                    "description"}));
        // Comparing the dumped text pins key order and value types together: ids as numbers,
        // selected as a bare false.
        QCOMPARE(QuestionAnswer{}.toJson().dump(),
                 std::string(
                     R"({"id":0,"question_id":0,"description":"","value":"","selected":false})"));
    }

    void textFormNamesTheFieldsInOrder() {
        const WorkoutTemplate t{.id = 3, .name = "legs", .tags = {"a", "b"}};
        QVERIFY(t.toString().startsWith("WorkoutTemplate(id: 3, name: legs, numExercises: 0"));
        QVERIFY(t.toString().contains("tags: [a, b]"));
        const ExerciseData cues{.exerciseCues = {{.label = "one"}, {.label = "two"}}};
        QCOMPARE(cues.getExerciseCues(), (QStringList{"one", "two"}));
        QVERIFY(WorkoutBlock{}.toString().startsWith("WorkoutBlock(workoutExercises: []"));
    }
};

// Runs on a QCoreApplication, without a display. The .moc file is included below because the
// Q_OBJECT class is defined in this source file, not in a header.
QTEST_GUILESS_MAIN(TestWorkoutRecords)
#include "tst_workout_records.moc"
