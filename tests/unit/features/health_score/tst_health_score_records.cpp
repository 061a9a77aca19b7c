// The health score's records: text forms, JSON both ways and equality.

#include "data/health_score/health_score_records.h"
#include "features/health_score/health_score_state.h"

#include <QTest>

using namespace nuvra;

namespace {

// The two flags differ in each field, so a mix-up or a changed order shows up in any comparison.
const UserBodyFlag kNeck{.bodySegmentId = 1, .status = "GREEN", .label = "Neck"};
const UserBodyFlag kHips{.bodySegmentId = 5, .status = "RED", .label = "Hips"};

// Compares JSON as dumped text, which makes the key order part of the expectation.
QString text(const Json &value) {
    return QString::fromStdString(value.dump());
}

} // namespace

class TestHealthScoreRecords : public QObject {
    Q_OBJECT

private slots:
    void textForms() {
        QCOMPARE(kNeck.toString(),
                 QString("UserBodyFlag(bodySegmentId: 1, status: GREEN, label: Neck)"));
        // The total is 5 with only two flags in the list: it is a field of its own and not the
        // length of the list.
        const HealthScoreState state{
            .score = 72, .userBodyFlags = {kNeck, kHips}, .totalBodyFlags = 5};
        QCOMPARE(state.toString(),
                 QString("HealthScoreState(score: 72, userBodyFlags: [UserBodyFlag(bodySegmentId: "
                         "1, status: GREEN, label: Neck), UserBodyFlag(bodySegmentId: 5, status: "
                         "RED, label: Hips)], totalBodyFlags: 5)"));
        QCOMPARE(HealthScoreState{}.toString(),
                 QString("HealthScoreState(score: 0, userBodyFlags: [], totalBodyFlags: 0)"));
    }

    void jsonBothWays() {
        // The keys follow the record's order, id, status, label, and not the alphabet.
        QCOMPARE(text(kHips.toJson()),
                 QString(R"({"body_segment_id":5,"status":"RED","label":"Hips"})"));
        // Another key order and an unknown key: reading goes by name and ignores what it does not
        // know.
        const Json read =
            json::parse(R"({"label":"Hips","status":"RED","body_segment_id":5,"extra":1})");
        QCOMPARE(UserBodyFlag::fromJson(read), kHips);

        const HealthScoreState state{
            .score = 40, .userBodyFlags = {kHips, kNeck}, .totalBodyFlags = 7};
        QCOMPARE(
            text(state.toJson()),
            QString(R"({"score":40,"user_body_flags":[{"body_segment_id":5,"status":"RED",)"
                    R"("label":"Hips"},{"body_segment_id":1,"status":"GREEN","label":"Neck"}],)"
                    R"("total_body_flags":7})"));
        QCOMPARE(HealthScoreState::fromJson(state.toJson()), state);
    }

    // Each row pairs a broken flag with the text that the error message must contain, so that a
    // bad payload can be traced to its field.
    void malformedFlagsNameTheKey_data() {
        QTest::addColumn<QByteArray>("flag");
        QTest::addColumn<QString>("key");
        QTest::newRow("no id") << QByteArray(R"({"status":"RED","label":"x"})")
                               << "body_segment_id";
        // 1.5 must be refused and not cut down to 1.
        QTest::newRow("real id") << QByteArray(
                                        R"({"body_segment_id":1.5,"status":"RED","label":"x"})")
                                 << "body_segment_id";
        QTest::newRow("status a number")
            << QByteArray(R"({"body_segment_id":1,"status":3,"label":"x"})") << "status";
        QTest::newRow("null label")
            << QByteArray(R"({"body_segment_id":1,"status":"RED","label":null})") << "label";
        // With no object there is no key to blame, so the message has to name the record type
        // instead.
        QTest::newRow("not an object") << QByteArray(R"(["RED"])") << "UserBodyFlag";
    }
    void malformedFlagsNameTheKey() {
        QFETCH(QByteArray, flag);
        QFETCH(QString, key);
        // Caught by hand because the message is checked too, not just the exception type. If
        // nothing is thrown, QFAIL ends the test.
        try {
            UserBodyFlag::fromJson(json::parse(flag.toStdString()));
            QFAIL("read a malformed flag");
        } catch (const JsonError &error) {
            QVERIFY2(QString(error.what()).contains(key), error.what());
        }
    }

    void equality() {
        // Only the case of one letter differs. The extra parentheses keep the commas inside the
        // braces from splitting the macro's argument.
        QVERIFY(kNeck != (UserBodyFlag{.bodySegmentId = 1, .status = "GREEN", .label = "neck"}));
        const HealthScoreState state{
            .score = 10, .userBodyFlags = {kNeck, kHips}, .totalBodyFlags = 2};
        // Lists compare element by element, in order.
        HealthScoreState swapped = state;
        // The same two flags with the same score and total, so only their order can make the
        // states differ.
        swapped.userBodyFlags = {kHips, kNeck};
        QVERIFY(state != swapped);
    }
};

QTEST_GUILESS_MAIN(TestHealthScoreRecords)
#include "tst_health_score_records.moc"
