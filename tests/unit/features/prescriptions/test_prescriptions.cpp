/*
 * Checks how prescribed exercises and body segments are read from and written to JSON, and how a
 * flat exercise list is walked forwards and backwards. The JSON tests start from one complete
 * exercise object and then change a single key, so a failure points at that key. The list tests
 * build small exercises that differ by id, and follow positions rather than ids, since one id may
 * occur more than once. No state is shared between the tests.
 */
#include "data/prescriptions/prescriptions_providers.h"
#include "data/prescriptions/prescriptions_records.h"

#include <QtTest>

using namespace nuvra;

namespace {

// Every key is present with a value that is neither zero nor empty, so a field that decodes to 0
// or to empty text must have got it from the key a test changed. The id is repeated inside the cue
// as exercise_id.
Json exerciseJson(int id) {
    return Json{{"id", id},
                {"name", "Exercise " + std::to_string(id)},
                {"is_bilateral", false},
                {"recommended_duration", 30},
                {"exercise_video", "v"},
                {"exercise_image", "i"},
                {"exercise_audio_cue", "c"},
                {"exercise_audio_name", "n"},
                {"exercise_cues", Json::array({{{"id", 1}, {"exercise_id", id}, {"label", "x"}}})}};
}

// Sets only id and name; the other fields keep their defaults, which is enough for the tests that
// look at order alone.
PrescribedExercise exercise(int id) {
    return PrescribedExercise{.id = id, .name = QString("Exercise %1").arg(id)};
}

std::vector<PrescribedExercise> flat(std::initializer_list<int> ids) {
    std::vector<PrescribedExercise> list;
    for (int id : ids)
        list.push_back(exercise(id));
    return list;
}

} // namespace

class TestPrescriptions : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void exerciseRoundTrip() {
        const Json source = exerciseJson(7);
        const PrescribedExercise e = PrescribedExercise::fromJson(source);
        QCOMPARE(e.id, std::int64_t(7));
        QCOMPARE(e.exerciseCues.size(), std::size_t(1));
        QCOMPARE(e.exerciseCues[0].exerciseId, std::int64_t(7));
        // Comparing with the whole source object catches a key that is dropped, renamed or added
        // on writing, which the field checks above would miss.
        QCOMPARE(e.toJson(), source);
        QCOMPARE(PrescribedExercise::fromJson(e.toJson()), e);
        QVERIFY(e.toString().startsWith("PrescribedExercise(id: 7, name: Exercise 7, "));
        // A text that looks like a placeholder is shown as it stands.
        PrescribedExercise percent = e;
        // Text inserted by one QString::arg call is searched again by the next chained call, so a
        // name holding %1 or %4 would swallow a later value. The isBilateral label right after the
        // name shows that nothing was replaced.
        percent.name = "50%4 %1";
        QVERIFY(percent.toString().contains("name: 50%4 %1, isBilateral: "));
    }

    // Null or absent optional keys read as 0 and the empty text; the required ones fail.
    void exerciseDecoding_data() {
        QTest::addColumn<QString>("key");
        // The text goes through the JSON parser, so "\"7\"" becomes a string and null a real null.
        // The word absent is not valid JSON and so cannot clash with a value.
        QTest::addColumn<QString>("value"); // JSON text, or "absent"
        QTest::addColumn<bool>("decodes");
        QTest::newRow("duration null") << "recommended_duration"
                                       << "null" << true;
        QTest::newRow("video null") << "exercise_video"
                                    << "null" << true;
        QTest::newRow("image absent") << "exercise_image"
                                      << "absent" << true;
        QTest::newRow("cue audio null") << "exercise_audio_cue"
                                        << "null" << true;
        QTest::newRow("name audio absent") << "exercise_audio_name"
                                           << "absent" << true;
        QTest::newRow("id absent") << "id"
                                   << "absent" << false;
        QTest::newRow("id as text") << "id"
                                    << "\"7\"" << false;
        QTest::newRow("name null") << "name"
                                   << "null" << false;
        QTest::newRow("bilateral absent") << "is_bilateral"
                                          << "absent" << false;
        QTest::newRow("cues null") << "exercise_cues"
                                   << "null" << false;
        // The exercise itself is complete here; the error comes from an element of its cue list
        // and has to fail the whole exercise.
        QTest::newRow("cue without label") << "exercise_cues"
                                           << R"([{"id":1,"exercise_id":2}])" << false;
        QTest::newRow("duration as text") << "recommended_duration"
                                          << "\"30\"" << false;
    }
    void exerciseDecoding() {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(bool, decodes);
        Json source = exerciseJson(1);
        if (value == "absent")
            source.erase(key.toStdString());
        else
            source[key.toStdString()] = json::parse(value.toStdString());
        if (!decodes) {
            // Only a JsonError passes; another exception type or a normal return fails the row.
            QVERIFY_THROWS_EXCEPTION(JsonError, PrescribedExercise::fromJson(source));
            return;
        }
        const PrescribedExercise e = PrescribedExercise::fromJson(source);
        // The source held 30 and "v" before the change, so 0 and the empty text can only come from
        // reading null.
        if (key == "recommended_duration")
            QCOMPARE(e.recommendedDuration, 0);
        if (key == "exercise_video")
            QVERIFY(e.exerciseVideo.isEmpty());
    }

    void segmentUsesTheBackendsKey() {
        const Json source{{"body_segment_id", 3},
                          {"status", "red"},
                          {"label", "Hips"},
                          {"prescribed_execises", Json::array({exerciseJson(1)})}};
        const BodySegmentExercise s = BodySegmentExercise::fromJson(source);
        QCOMPARE(s.label, QString("Hips"));
        QCOMPARE(s.toJson(), source);
        // The exact spelling prescribed_execises is part of the data format. With the usual
        // spelling instead, even a valid empty array must not be accepted, so correcting the key
        // in the reader would break decoding.
        Json misspelt = source;
        misspelt.erase("prescribed_execises");
        misspelt["prescribed_exercises"] = Json::array();
        QVERIFY_THROWS_EXCEPTION(JsonError, BodySegmentExercise::fromJson(misspelt));
    }

    // Next wraps from the last to the first; previous stops at the first; nothing without an
    // index. An exercise under two segments is visited twice.
    void neighbours_data() {
        QTest::addColumn<QList<int>>("ids");
        QTest::addColumn<int>("index"); // -1: none
        QTest::addColumn<int>("nextIndex");
        QTest::addColumn<int>("nextId");
        QTest::addColumn<int>("previousIndex"); // -1: none
        QTest::newRow("middle") << QList<int>{10, 11, 12} << 1 << 2 << 12 << 0;
        // From index 2 of three the next index is 0, which holds id 10, while previous simply
        // steps back to 1.
        QTest::newRow("last wraps") << QList<int>{10, 11, 12} << 2 << 0 << 10 << 1;
        QTest::newRow("first has no previous") << QList<int>{10, 11, 12} << 0 << 1 << 11 << -1;
        // With a single entry next wraps onto the same exercise, so it still yields index 0 and
        // not an empty result.
        QTest::newRow("one prescription") << QList<int>{10} << 0 << 0 << 10 << -1;
        // From index 1 the next entry is index 2, again with id 10. A search by id would find
        // index 0 first and never get past the repeat.
        QTest::newRow("listed twice") << QList<int>{10, 11, 10} << 1 << 2 << 10 << 0;
        QTest::newRow("no index") << QList<int>{10, 11} << -1 << -1 << -1 << -1;
    }
    void neighbours() {
        QFETCH(QList<int>, ids);
        QFETCH(int, index);
        QFETCH(int, nextIndex);
        QFETCH(int, nextId);
        QFETCH(int, previousIndex);
        std::vector<PrescribedExercise> list;
        for (int id : ids)
            list.push_back(exercise(id));
        // The table's -1 becomes an empty optional here, and empty results are turned back into -1
        // below, so one integer column can express both cases.
        const auto at = index < 0 ? std::nullopt : std::optional<int>(index);
        const NextPrescription next = nextPrescription(list, at);
        QCOMPARE(next.nextIndex.value_or(-1), nextIndex);
        QCOMPARE(next.nextPrescribedExercise ? int(next.nextPrescribedExercise->id) : -1, nextId);
        const PreviousPrescription previous = previousPrescription(list, at);
        QCOMPARE(previous.previousIndex.value_or(-1), previousIndex);
        // QCOMPARE leaves the test function on a mismatch, so this dereference is reached only
        // once the previous index is known to match the expected one.
        if (previousIndex >= 0)
            QCOMPARE(previous.previousPrescribedExercise->id, list[previousIndex].id);
    }

    void flattenIsSegmentBySegment() {
        // The segments differ in length and the ids run on across them, so taking exercises
        // alternately from each segment would give 1, 3, 2, 4, 5 and fail.
        const std::vector<BodySegmentExercise> segments{
            {.bodySegmentId = 1, .prescribedExercises = flat({1, 2})},
            {.bodySegmentId = 2, .prescribedExercises = flat({3, 4, 5})}};
        QList<int> ids;
        for (const auto &e : flattenPrescriptions(segments))
            ids << int(e.id);
        QCOMPARE(ids, (QList<int>{1, 2, 3, 4, 5}));
    }
};

QTEST_GUILESS_MAIN(TestPrescriptions)
#include "test_prescriptions.moc"
