// Assessment records: reading and writing their JSON, and the list's sections built from them.

#include "data/assessments/assessments_records.h"
#include "data/assessments/assessments_repository.h"

#include <QTest>

using namespace nuvra;

namespace {

// The assessment_id of 12 matches the id in fullAssessment(), where these choices are nested. The
// keys stand in the order in which toJson() writes them, since the tests compare dumped text.
Json choice(std::int64_t id, const char *value) {
    return Json{{"id", id},
                {"description", std::string("Choice ") + value},
                {"assessment_id", 12},
                {"value", value},
                {"assessment_value_image", "http://h/c.png"}};
}

// Every key present, optional ones set.
Json fullAssessment() {
    // These 16 keys are also the number that optionalKeys() expects to be written. A new key in
    // the record has to be added here in its written position, or the text comparison in
    // readsEveryField() fails.
    return Json{{"id", 12},
                {"partner_id", 3},
                {"label", "Hip Hinge"},
                {"assessment_thumbnail", "http://h/t.png"},
                {"assessment_video", "http://h/v.mp4"},
                {"assessment_type", "Discrete slider"},
                {"assessment_series_id", 4},
                {"assessment_category_id", 5},
                {"cues", Json::array({"one", "two"})},
                {"description", "Hinge forward"},
                {"available_assessment_values", Json::array({choice(1, "a"), choice(2, "b")})},
                {"is_bilateral", true},
                {"assessment_question", "How does your {side} hip feel?"},
                {"answering_directions", "Slide"},
                {"sub_assessment_order", 2},
                {"primary_assessment_id", 9}};
}

// Works on its own copy, so a caller can derive many variants from one source. A key that exists
// keeps its place and just changes its value.
Json with(Json json, const char *key, Json value) {
    json[key] = std::move(value);
    return json;
}

// Also works on a copy. Removing a key is a different case from setting it to null, and the tests
// below try both.
Json without(Json json, const char *key) {
    json.erase(key);
    return json;
}

// The defaults give an assessment without picture, series or answer. Tests of the sections switch
// on just the property that decides where an entry appears.
Assessment assessment(std::int64_t id, QString thumbnail = {},
                      std::optional<std::int64_t> series = {}, bool completed = false) {
    Assessment a;
    a.id = id;
    a.label = QStringLiteral("A%1").arg(id);
    a.assessmentThumbnail = thumbnail;
    a.assessmentSeriesId = series;
    a.isCompleted = completed;
    return a;
}

// The order equals the id, so categories passed with rising ids are already in order whichever of
// the two is looked at.
AssessmentCategoryRecord category(std::int64_t id,
                                  std::vector<AssessmentSeriesRecord> series = {}) {
    return {.id = id,
            .name = QStringLiteral("C%1").arg(id),
            .order = id,
            .assessmentSeries = std::move(series)};
}

// The order is 7 for every series, so it gives no ranking among them. The sequence that
// sectionsOfCategories() expects therefore comes from the position in the category.
AssessmentSeriesRecord serie(std::int64_t id) {
    return {.id = id,
            .name = QStringLiteral("S%1").arg(id),
            .order = 7,
            .description = "d",
            .thumbnailUrl = "t"};
}

// Reduces a section to the ids of its entries, so one comparison checks content, sequence and the
// absence of duplicates. An id here can belong to an assessment or to a series.
QList<std::int64_t> entryIds(const AssessmentCategory &section) {
    QList<std::int64_t> ids;
    for (const auto &info : section.assessmentInfos)
        ids << info.id;
    return ids;
}

} // namespace

// The tests build their records in memory with the helpers above and need neither files nor a
// server. Malformed input is expected to throw JsonError, not to give a half-filled record.
class TestAssessmentRecords : public QObject {
    Q_OBJECT

private slots:
    void readsEveryField() {
        const Assessment a = Assessment::fromJson(fullAssessment());
        QCOMPARE(a.id, 12);
        QCOMPARE(a.partnerId, 3);
        QCOMPARE(a.assessmentType, AssessmentType::discreteSlider);
        QCOMPARE(a.assessmentSeriesId, std::optional<std::int64_t>(4));
        QCOMPARE(a.cues, QStringList({"one", "two"}));
        QCOMPARE(a.availableAssessmentValues.size(), 2u);
        QCOMPARE(a.availableAssessmentValues[1].value, QStringLiteral("b"));
        QVERIFY(a.isBilateral);
        QVERIFY(!a.isCompleted);
        QCOMPARE(a.primaryAssessmentId, std::optional<std::int64_t>(9));
        // Written back key for key, in the same order.
        QCOMPARE(a.toJson().dump(), fullAssessment().dump());
        // isCompleted is never written, but two records that differ in it differ.
        Assessment completed = a;
        // The flag has no key in the JSON, so it is lost on writing. Equality still has to see it,
        // or a change from open to completed would look like no change.
        completed.isCompleted = true;
        QVERIFY(completed != a);
        QCOMPARE(completed.toJson().dump(), fullAssessment().dump());
    }

    void optionalKeys_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("remove"); // else null
        for (const char *key :
             {"assessment_thumbnail", "assessment_video", "assessment_question",
              "answering_directions", "sub_assessment_order", "assessment_series_id",
              "assessment_category_id", "primary_assessment_id"}) {
            // Eight keys with two rows each give 16 runs. addRow() builds the row name from a
            // format, such as "assessment_video null".
            QTest::addRow("%s null", key) << QString(key) << false;
            QTest::addRow("%s absent", key) << QString(key) << true;
        }
    }
    void optionalKeys() {
        QFETCH(QString, key);
        QFETCH(bool, remove);
        const std::string k = key.toStdString();
        // The nullptr turns into a JSON null, so the key stays present in one case and is gone in
        // the other. Both must read the same.
        const Json source = remove ? without(fullAssessment(), k.c_str())
                                   : with(fullAssessment(), k.c_str(), nullptr);
        const Assessment a = Assessment::fromJson(source);
        const Json written = a.toJson();
        // Texts come back as "", the order as 0, ids as null; every key is written.
        QCOMPARE(written.size(), 16u);
        // The order key is tested first, then "_id" picks out the id keys and the rest are texts.
        // "assessment_video" contains "id" but not "_id", so it is rightly expected to come back
        // as "".
        const Json expected = k == "sub_assessment_order"          ? Json(0)
                              : k.find("_id") != std::string::npos ? Json(nullptr)
                                                                   : Json("");
        // Comparing the dumped text also compares the kind of value: null, "" and 0 stay distinct.
        QCOMPARE(written[k].dump(), expected.dump());
    }

    void unreadableAssessments_data() {
        QTest::addColumn<QByteArray>("json");
        // The row holds the JSON as text in a QByteArray, and the test parses it again. A real
        // number such as 12.0 keeps its decimal point on the way, so it is still a real after
        // parsing.
        const auto row = [](const char *name, const Json &json) {
            QTest::newRow(name) << QByteArray::fromStdString(json.dump());
        };
        // The spelling of a type is matched exactly, including case. "Discrete slider" in
        // fullAssessment() can be read, while "Discrete Slider" must be refused.
        for (const char *type : {"drop-down", "Dropdown", "Video Slider", "Multiple choice",
                                 "MultipleChoice", "Discrete Slider", ""})
            row(type, with(fullAssessment(), "assessment_type", type));
        row("type missing", without(fullAssessment(), "assessment_type"));
        for (const char *key : {"id", "partner_id", "label", "cues", "description",
                                "available_assessment_values", "is_bilateral"}) {
            // The joined name is a temporary, which is enough because Qt Test copies the row name.
            // These seven keys are required, so null is refused just like a missing key.
            row((std::string(key) + " missing").c_str(), without(fullAssessment(), key));
            row((std::string(key) + " null").c_str(), with(fullAssessment(), key, nullptr));
        }
        // Ids are strict here: neither the text "12" nor the real 12.0 is accepted, although
        // JsonStringToInt takes both kinds of value.
        row("id as text", with(fullAssessment(), "id", "12"));
        row("id as real", with(fullAssessment(), "id", 12.0));
        row("label as number", with(fullAssessment(), "label", 1));
        row("thumbnail as number", with(fullAssessment(), "assessment_thumbnail", 1));
        row("cue not a text", with(fullAssessment(), "cues", Json::array({"a", 1})));
        row("bilateral as text", with(fullAssessment(), "is_bilateral", "true"));
        Json badChoice = fullAssessment();
        // Just the second choice loses its value. One bad entry makes the whole assessment
        // unreadable; it is not skipped.
        badChoice["available_assessment_values"][1].erase("value");
        row("choice without value", badChoice);
        row("choices not objects",
            with(fullAssessment(), "available_assessment_values", Json::array({1})));
        row("not an object", Json::array());
    }
    void unreadableAssessments() {
        QFETCH(QByteArray, json);
        // The text was produced by dump(), so parsing it succeeds and the expected exception has
        // to come from fromJson().
        QVERIFY_THROWS_EXCEPTION(JsonError, Assessment::fromJson(Json::parse(json.toStdString())));
    }

    void typesRoundTrip() {
        // A type added to the enum has to be added to this list by hand, since nothing here walks
        // the enum itself.
        for (auto type : {AssessmentType::dropdown, AssessmentType::videoSlider,
                          AssessmentType::multipleChoice, AssessmentType::discreteSlider})
            QCOMPARE(assessmentTypeFromJson(assessmentTypeToJson(type).toStdString()), type);
    }

    void otherRecords() {
        // A stored answer keeps absent texts absent; a choice's null picture becomes "".
        const Json stored{{"id", 1},          {"user_id", "u1"},     {"nuvra_user_id", 2},
                          {"partner_id", 3},  {"assessment_id", 12}, {"value", nullptr},
                          {"left_value", "4"}};
        const auto value = UserAssessmentValue::fromJson(stored);
        QCOMPARE(value.value, std::nullopt);
        QCOMPARE(value.leftValue, std::optional<QString>("4"));
        QCOMPARE(value.rightValue, std::nullopt);
        // The source has no right_value, yet it is written as null. The literal also fixes the
        // order of the keys.
        QCOMPARE(value.toJson().dump(),
                 R"({"id":1,"user_id":"u1","nuvra_user_id":2,"partner_id":3,"assessment_id":12,)"
                 R"("value":null,"left_value":"4","right_value":null})");
        QCOMPARE(AvailableAssessmentValue::fromJson(
                     with(choice(1, "a"), "assessment_value_image", nullptr))
                     .assessmentValueImage,
                 QString(""));

        // "order" missing reads 0 in series and categories.
        const Json layout = Json::parse(R"({"assessment_series":[],"assessment_categories":[
            {"id":1,"name":"C","assessment_series":[
                {"id":4,"name":"S","description":"d","thumbnail_url":"t"}]}]})");
        const auto dimensions = AssessmentsDimensions::fromJson(layout);
        QCOMPARE(dimensions.assessmentCategories[0].order, 0);
        QCOMPARE(dimensions.assessmentCategories[0].assessmentSeries[0].order, 0);
        // The missing orders were read as 0 and are written out, so the second reading must give
        // an equal record although the first source lacked the key.
        QCOMPARE(AssessmentsDimensions::fromJson(dimensions.toJson()), dimensions);
        // A missing list is an error, unlike a missing order. The same holds for the thumbnail
        // address of a series, which the next check leaves out.
        QVERIFY_THROWS_EXCEPTION(
            JsonError, AssessmentsDimensions::fromJson(without(layout, "assessment_series")));
        QVERIFY_THROWS_EXCEPTION(
            JsonError, AssessmentSeriesRecord::fromJson(Json::parse(R"({"id":1,"name":"S","order":1,
                       "description":"d"})")));
    }

    void jsonStringToInt_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<qint64>("value");
        QTest::newRow("number") << QByteArray("12") << qint64(12);
        QTest::newRow("text") << QByteArray("\"12\"") << qint64(12);
        QTest::newRow("real truncated") << QByteArray("12.7") << qint64(12);
        QTest::newRow("negative real truncated toward zero") << QByteArray("-12.7") << qint64(-12);
        QTest::newRow("signed texts") << QByteArray("\"-7\"") << qint64(-7);
        QTest::newRow("plus sign") << QByteArray("\"+7\"") << qint64(7);
        QTest::newRow("letters") << QByteArray("\"abc\"") << qint64(0);
        QTest::newRow("empty text") << QByteArray("\"\"") << qint64(0);
        QTest::newRow("sign only") << QByteArray("\"-\"") << qint64(0);
        // A text counts only if all of it is an integer. "12a" gives 0 and not 12, so a prefix is
        // never used.
        QTest::newRow("trailing letters") << QByteArray("\"12a\"") << qint64(0);
        QTest::newRow("decimal text") << QByteArray("\"1.5\"") << qint64(0);
        // Twenty digits exceed the largest 64-bit value, 9223372036854775807. The result must be
        // 0, not a wrapped or clamped number.
        QTest::newRow("too large a text") << QByteArray("\"99999999999999999999\"") << qint64(0);
        // The smallest value has a magnitude one above the largest positive one. Reading the
        // digits as a positive number and negating afterwards would overflow here.
        QTest::newRow("smallest") << QByteArray("\"-9223372036854775808\"")
                                  << std::numeric_limits<qint64>::min();
    }
    void jsonStringToInt() {
        QFETCH(QByteArray, json);
        QFETCH(qint64, value);
        QCOMPARE(JsonStringToInt::fromJson(Json::parse(json.toStdString())), value);
    }

    void jsonStringToIntRefusesOtherValues() {
        // 1e300 is a number but does not fit 64 bits, and it throws. A text that is too large
        // reads as 0 instead, so the two forms fail in different ways.
        for (const char *text : {"null", "true", "[1]", "{}", "1e300"})
            QVERIFY_THROWS_EXCEPTION(JsonError, JsonStringToInt::fromJson(Json::parse(text)));
        // Writing gives a text even though reading also accepts plain numbers.
        QCOMPARE(JsonStringToInt::toJson(12).dump(), std::string("\"12\""));
    }

    void completionFollowsStoredAnswers() {
        // Two stored answers name assessment 2. It is marked once, the others stay open, and the
        // result keeps the length and sequence of the input.
        const auto marked = markCompleted({assessment(1), assessment(2), assessment(3)},
                                          {{.assessmentId = 2}, {.assessmentId = 2}});
        QCOMPARE(marked[0].isCompleted, false);
        QCOMPARE(marked[1].isCompleted, true);
        QCOMPARE(marked[2].isCompleted, false);
    }

    void sectionsWithoutCategories() {
        // Every assessment, pictured or not, in one section without a heading.
        const auto sections = buildAssessmentCategories({assessment(1), assessment(2, "p")}, {});
        QCOMPARE(sections.size(), 1u);
        QCOMPARE(sections[0].id, 0);
        QCOMPARE(sections[0].name, QString(""));
        QCOMPARE(entryIds(sections[0]), (QList<std::int64_t>{1, 2}));
        // An entry made from one assessment carries that assessment's id and no series id. Entries
        // made from a series have it the other way round.
        QCOMPARE(sections[0].assessmentInfos[0].assessmentId, std::optional<std::int64_t>(1));
        QCOMPARE(sections[0].assessmentInfos[0].assessmentSerieId, std::nullopt);
    }

    void sectionsOfCategories() {
        // Assessments 1, 4 and 6 have pictures. Series 40 holds 3 and 4, series 41 holds 5, and
        // nothing belongs to series 42. Assessments 3 and 6 are completed.
        const std::vector<Assessment> all = {
            assessment(1, "p"),     assessment(2),         assessment(3, "", 40, true),
            assessment(4, "p", 40), assessment(5, "", 41), assessment(6, "p", std::nullopt, true)};
        // The series are passed as 41, 40, 42 on purpose, so that sorting them by id would be
        // noticed.
        const auto sections = buildAssessmentCategories(
            all, {category(1, {serie(41), serie(40), serie(42)}), category(2), category(3)});
        QCOMPARE(sections.size(), 3u);
        // Series in the category's order; a series without assessments is still listed.
        QCOMPARE(entryIds(sections[0]), (QList<std::int64_t>{41, 40, 42}));
        const AssessmentInfo &s40 = sections[0].assessmentInfos[1];
        QCOMPARE(s40.assessmentSerieId, std::optional<std::int64_t>(40));
        QCOMPARE(s40.assessmentId, std::nullopt);
        QCOMPARE(s40.order, 7);
        QCOMPARE(s40.assessments.size(), 2u);
        QVERIFY(s40.isCompleted); // one answered assessment of two
        // Series 41 holds just assessment 5, which has no answer, so the series stays open.
        QVERIFY(!sections[0].assessmentInfos[0].isCompleted);
        QVERIFY(sections[0].assessmentInfos[2].assessments.empty());
        // Without series: every pictured assessment of the whole list, in both categories.
        for (std::size_t i : {1u, 2u}) {
            // Assessment 4 appears here although it is also listed under series 40 in the first
            // category. Belonging to a series does not take a pictured assessment out of these
            // sections.
            QCOMPARE(entryIds(sections[i]), (QList<std::int64_t>{1, 4, 6}));
            // Index 2 is assessment 6, the completed one of the three, so its flag must reach the
            // entry.
            QVERIFY(sections[i].assessmentInfos[2].isCompleted);
        }
        QCOMPARE(sections[2].name, QString("C3"));
    }
};

// Records and JSON need no window system, so this runs with a core application and works without a
// display.
QTEST_GUILESS_MAIN(TestAssessmentRecords)
#include "tst_assessment_records.moc"
