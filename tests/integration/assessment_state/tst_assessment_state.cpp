// The answer holders of one assessment and of a series, the next-assessment and counter
// providers, in a module container talking to the demo backend over TCP.

#include "bridge/module_keys_manager.h"
#include "bridge/usage_data_manager.h"
#include "data/assessments/assessments_providers.h"
#include "demo/backend/demo_backend.h"
#include "features/assessment/assessment_input.h"
#include "features/assessment/next_assessment.h"
#include "features/assessment_series/assessment_series.h"
#include "features/assessments/assessments_counter.h"

#include <QTest>

using namespace nuvra;

namespace {

// Fills only the id, label and side flag. A test that expects the list to change must pass an id
// the demo backend also has, such as 205.
Assessment assessment(std::int64_t id, bool bilateral) {
    Assessment a;
    a.id = id;
    a.label = "A";
    a.isBilateral = bilateral;
    return a;
}

// A container configured for the demo backend, as the host's "getResult" leaves it.
struct Module {
    // The backend has to listen before its baseUrl() is put into the keys, and the keys must be
    // set before a provider sends its first request.
    Module() {
        QVERIFY(backend.listen());
        container.notifier(moduleKeysManagerProvider)
            .updateModuleKeys({.apiBaseUrl = backend.baseUrl(),
                               .apiKey = backend.apiKey(),
                               .userId = QStringLiteral("u1")});
    }
    // Counts what the backend recorded, whatever it replied: a POST answered with an overridden
    // 500 counts too, so one failure and one retry give 2.
    int posts() const {
        int n = 0;
        for (const auto &request : backend.requests())
            n += request.method == "POST" && request.path == "/api/v1/assessment_values";
        return n;
    }
    // Loads the assessments list and keeps it watched, as the list screen does.
    void loadList() {
        // The subscription goes into a member so that the list stays watched after this method
        // returns, for as long as the Module lives.
        list = container.listen(assessmentsProvider, [] {});
        QTRY_VERIFY(container.read(assessmentsProvider).hasData());
    }
    int submitted() { return container.read(usageDataManagerProvider).assessmentsSubmitted; }

    // Members are destroyed in reverse order: the subscription goes first, then the container, and
    // the backend last, so each is still there for whatever uses it.
    demo::DemoBackend backend;
    Container container;
    Subscription list;
};

// Runs "a<text>" (an answer), "-" (an absent answer) and "c" (confirm) on a holder.
void run(AssessmentInput &input, const QString &steps) {
    // SkipEmptyParts makes an empty text run no step at all. Whatever is not "c" or "-" counts as
    // an answer and loses its first character, so "a27" answers "27".
    for (const QString &step : steps.split(u' ', Qt::SkipEmptyParts)) {
        if (step == "c")
            input.confirmAnswer();
        else if (step == "-")
            input.addAnswer(std::nullopt);
        else
            input.addAnswer(step.mid(1));
    }
}

// Callers compare the whole text, so key order and spacing in the expected strings must match
// exactly.
QString dump(const Json &json) {
    return QString::fromStdString(json.dump());
}

} // namespace

// Every test builds its own container, and those that need the backend build a Module, so no
// answers, keys or counts carry over from one test or data row to the next.
class TestAssessmentState : public QObject {
    Q_OBJECT

private slots:
    // The rows show mapValues changing shape: a plain text under the id while there is one answer,
    // then an object with both sides once the left side is confirmed.
    void answers_data() {
        QTest::addColumn<bool>("bilateral");
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("mapValues");
        QTest::addColumn<QString>("button");
        QTest::newRow("initial") << false << "" << QStringList() << ""
                                 << "{}"
                                 << "Confirm";
        QTest::newRow("one-sided: the last pick counts")
            << false << "a1 a5" << QStringList{"5"} << "5"
            << R"({"12":"5"})"
            << "Confirm";
        QTest::newRow("an absent answer changes nothing")
            << false << "a3 -" << QStringList{"3"} << "3"
            << R"({"12":"3"})"
            << "Confirm";
        QTest::newRow("bilateral: left side picked") << true << "a3 a4" << QStringList{"4"} << "4"
                                                     << R"({"12":"4"})"
                                                     << "Confirm Side";
        // Confirming the left side appends an empty text for the right one: "a3" gives ["3"], "a4"
        // gives ["4"], "c" gives ["4", ""]. The current answer is then empty again, so the state
        // is not valid until the right side is picked.
        QTest::newRow("bilateral: left side confirmed")
            << true << "a3 a4 c" << QStringList{"4", ""} << ""
            << R"({"12":{"left_value":"4","right_value":""}})"
            << "Confirm Values";
        QTest::newRow("bilateral: right side picked")
            << true << "a3 a4 c a2" << QStringList{"4", "2"} << "2"
            << R"({"12":{"left_value":"4","right_value":"2"}})"
            << "Confirm Values";
        // Traced: ["3"], then ["3", ""] on confirm, ["3", "2"], ["3", "7"]. Picks after the
        // confirm replace the second entry only, and the absent answer leaves it alone.
        QTest::newRow("bilateral: the left side never changes again")
            << true << "a3 c a2 a7 -" << QStringList{"3", "7"} << "7"
            << R"({"12":{"left_value":"3","right_value":"7"}})"
            << "Confirm Values";
        // If the confirm were accepted here, an empty left value would be fixed for good and the
        // button would already read "Confirm Values".
        QTest::newRow("bilateral: confirm without a pick does nothing")
            << true << "c -" << QStringList() << ""
            << "{}"
            << "Confirm Side";
    }
    void answers() {
        QFETCH(bool, bilateral);
        QFETCH(QString, steps);
        QFETCH(QStringList, answers);
        QFETCH(QString, answer);
        QFETCH(QString, mapValues);
        QFETCH(QString, button);
        // A bare container without keys is enough, because no row confirms a complete answer and
        // so nothing is posted.
        Container container;
        const auto provider = assessmentInputProvider(assessment(12, bilateral));
        // The subscription keeps the holder alive between the steps and the reads; an unwatched
        // one may be dropped together with its answers.
        auto keep = container.listen(provider, [] {});
        run(container.notifier(provider), steps);
        const auto &state = container.read(provider);
        QCOMPARE(state.answers, answers);
        QCOMPARE(state.answer, answer);
        // Validity follows the side being answered, not the list: ["4", ""] has a left value and
        // is still not valid.
        QCOMPARE(state.isValid(), !answer.isEmpty());
        QCOMPARE(dump(state.mapValues()), mapValues);
        QCOMPARE(assessmentStep(state).buttonText, button);
        // Confirming the left side only moves on to the right one, so the status must not leave
        // initial in the bilateral rows either.
        QCOMPARE(int(state.status), int(FormSubmissionStatus::initial));
    }

    void confirmPostsOnceAndMarksTheList_data() {
        QTest::addColumn<bool>("bilateral");
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("stored");
        QTest::newRow("one-sided") << false << "a1 a5 c"
                                   << R"({"205":"5"})";
        // The first "c" closes the left side and the second one posts, whereas a one-sided
        // assessment posts on its only "c".
        QTest::newRow("bilateral") << true << "a4 c a2 c"
                                   << R"({"205":{"left_value":"4","right_value":"2"}})";
    }
    void confirmPostsOnceAndMarksTheList() {
        QFETCH(bool, bilateral);
        QFETCH(QString, steps);
        QFETCH(QString, stored);
        Module m;
        m.loadList();
        // Fixes the starting point, so that the 1 expected at the end can only come from this
        // submission.
        QCOMPARE(m.container.read(assessmentsCounterProvider).completed, 0);
        const auto provider = assessmentInputProvider(assessment(205, bilateral));
        std::vector<FormSubmissionStatus> seen;
        // Records the status at each notification. The vector is declared before the subscription
        // and therefore outlives the callback that writes to it.
        auto keep = m.container.listen(provider,
                                       [&] { seen.push_back(m.container.read(provider).status); });
        auto &input = m.container.notifier(provider);
        run(input, steps);
        // No event loop has run since the confirm, so the reply cannot have been handled yet and
        // the status has to be inProgress.
        QCOMPARE(int(m.container.read(provider).status), int(FormSubmissionStatus::inProgress));
        input.confirmAnswer(); // a second press while posting starts nothing
        QTRY_COMPARE(int(m.container.read(provider).status), int(FormSubmissionStatus::success));
        QCOMPARE(m.posts(), 1);
        QCOMPARE(dump(m.backend.answers().valuesFor("u1")), stored);
        QCOMPARE(m.submitted(), 1);
        // The list is fetched again and shows the new check mark.
        QTRY_COMPARE(m.container.read(assessmentsCounterProvider).completed, 1);
        // The reload of the list that follows a success must not notify the holder's watchers with
        // another status afterwards.
        QCOMPARE(int(seen.back()), int(FormSubmissionStatus::success));
    }

    void failedPostKeepsTheAnswers() {
        Module m;
        // The override replaces the reply only; the request still reaches the backend's record,
        // which the checks on posts and bodies rely on.
        m.backend.setOverride("POST", "/api/v1/assessment_values", 500, "{}");
        const auto provider = assessmentInputProvider(assessment(205, true));
        auto keep = m.container.listen(provider, [] {});
        auto &input = m.container.notifier(provider);
        run(input, "a4 c a2 c");
        QTRY_COMPARE(int(m.container.read(provider).status), int(FormSubmissionStatus::failure));
        // Both sides survive the failure and the right one stays current, so the user does not
        // have to answer again.
        QCOMPARE(m.container.read(provider).answers, QStringList({"4", "2"}));
        QCOMPARE(m.container.read(provider).answer, QString("2"));
        QCOMPARE(m.submitted(), 0);
        // Confirm again posts the same values.
        m.backend.clearOverrides();
        // One confirm is enough for the retry, since the left side is already closed and the right
        // one still holds "2".
        input.confirmAnswer();
        QTRY_COMPARE(int(m.container.read(provider).status), int(FormSubmissionStatus::success));
        QCOMPARE(m.posts(), 2);
        QList<QByteArray> bodies;
        for (const auto &request : m.backend.requests())
            if (request.method == "POST" && request.path == "/api/v1/assessment_values")
                bodies << request.body;
        // The first body belongs to the failed attempt and the second to the retry; they must
        // agree byte for byte.
        QCOMPARE(bodies[0], bodies[1]);
        QCOMPARE(m.submitted(), 1);
    }

    void leavingWhilePostingStillCounts() {
        Module m;
        const auto provider = assessmentInputProvider(assessment(201, false));
        {
            // The subscription lives in this inner block only, so the holder is unwatched while
            // its request is still under way.
            auto keep = m.container.listen(provider, [] {});
            run(m.container.notifier(provider), "a2 c");
        }
        // Has to come before anything that runs the event loop, otherwise the reply could arrive
        // while the holder still exists and the test would prove nothing.
        m.container.dropUnwatched(); // the screen is gone before the answer comes
        QVERIFY(!m.container.exists(provider));
        // The count lives outside the dropped holder, so finishing the request must not depend on
        // the holder being there.
        QTRY_COMPARE(m.submitted(), 1);
        QCOMPARE(dump(m.backend.answers().valuesFor("u1")), QString(R"({"201":"2"})"));
    }

    void anotherUserStartsAfresh() {
        Module m;
        const auto provider = assessmentInputProvider(assessment(201, false));
        auto keep = m.container.listen(provider, [] {});
        run(m.container.notifier(provider), "a2 c");
        QTRY_COMPARE(int(m.container.read(provider).status), int(FormSubmissionStatus::success));
        // Address and key are taken from the same backend as before; the user id is what differs.
        m.container.notifier(moduleKeysManagerProvider)
            .updateModuleKeys({.apiBaseUrl = m.backend.baseUrl(),
                               .apiKey = m.backend.apiKey(),
                               .userId = QStringLiteral("u2")});
        // Read without waiting: the answers of the first user must be gone at once, even though
        // the holder has been watched all along.
        QCOMPARE(m.container.read(provider).answers, QStringList());
        QCOMPARE(int(m.container.read(provider).status), int(FormSubmissionStatus::initial));
    }

    // Steps: "a<text>" answer, "-" absent answer, ">" next, "<" previous.
    void series_data() {
        // The questions of series 11 have the ids 111, 112 and 113, and the answers column is
        // keyed by them.
        QTest::addColumn<QString>("steps");
        QTest::addColumn<int>("question");
        QTest::addColumn<QString>("answers");
        QTest::addColumn<QString>("current");
        QTest::newRow("start") << "" << 1 << "{}"
                               << "";
        QTest::newRow("three answered")
            << "a3 > a1 > a27" << 3 << R"({"111":"3","112":"1","113":"27"})"
            << "27";
        QTest::newRow("changing an answer replaces it") << "a3 a2 -" << 1 << R"({"111":"2"})"
                                                        << "2";
        // Going back from question 2 removes the entry for 112, and question 1 shows its stored
        // "3" again.
        QTest::newRow("back discards the answer of the question left")
            << "a3 > a1 <" << 1 << R"({"111":"3"})"
            << "3";
        QTest::newRow("forward again shows no answer") << "a3 > a1 < >" << 2 << R"({"111":"3"})"
                                                       << "";
        // Question 2 has no entry to remove, and the answer of question 1, the one gone back to,
        // must not be taken instead.
        QTest::newRow("back from an unanswered question keeps every answer")
            << "a3 > <" << 1 << R"({"111":"3"})"
            << "3";
        // The second "<" is pressed on question 1, where it neither moves nor discards the entry
        // for 111. Going forward then finds nothing for 112, because the first "<" removed it.
        QTest::newRow("forward shows an earlier answer") << "a3 > a1 < < >" << 2 << R"({"111":"3"})"
                                                         << "";
        // Moving on needs no answer: question 2 is skipped, so 112 is missing. The two surplus ">"
        // stay on question 3, and "a9" is stored under 113.
        QTest::newRow("no way past the last or before the first")
            << "< a3 > > > > a9" << 3 << R"({"111":"3","113":"9"})"
            << "9";
    }
    void series() {
        QFETCH(QString, steps);
        QFETCH(int, question);
        QFETCH(QString, answers);
        QFETCH(QString, current);
        Module m;
        // The questions come from the loaded list, and the checks below read them without waiting.
        m.loadList();
        const auto provider = assessmentSeriesProvider(11);
        auto keep = m.container.listen(provider, [] {});
        auto &series = m.container.notifier(provider);
        for (const QString &step : steps.split(u' ', Qt::SkipEmptyParts)) {
            if (step == ">")
                series.setNextAssessment();
            else if (step == "<")
                series.setPreviousAssessment();
            else if (step == "-")
                series.addAnswer(std::nullopt);
            else
                series.addAnswer(step.mid(1));
        }
        const auto &state = m.container.read(provider);
        QCOMPARE(state.totalQuestions, 3);
        QCOMPARE(state.assessmentInfo.name, QString("Lower Body Mobility"));
        QCOMPARE(state.currentNumberQuestion, question);
        // Question numbers start at 1 and the vector at 0, so question 3 is assessments[2].
        QCOMPARE(state.currentAssessment.id, state.assessments[std::size_t(question - 1)].id);
        QCOMPARE(dump(state.answersJson()), answers);
        QCOMPARE(state.currentAnswerQuestion, current);
        // Each stored answer puts exactly one colon into the text, so three colons mean that all
        // three questions are answered. The row that skips question 2 has two and is not valid.
        QCOMPARE(state.isValid(), answers.count(':') == 3);
    }

    void seriesPostsEveryAnswerInOneRequest() {
        Module m;
        m.loadList();
        const auto provider = assessmentSeriesProvider(11);
        auto keep = m.container.listen(provider, [] {});
        auto &series = m.container.notifier(provider);
        m.backend.setOverride("POST", "/api/v1/assessment_values", 500, "{}");
        series.addAnswer("3");
        series.setNextAssessment();
        series.addAnswer("1");
        series.setNextAssessment();
        series.addAnswer("27");
        QVERIFY(m.container.read(provider).isValid());
        series.submitAnswers();
        QTRY_COMPARE(int(m.container.read(provider).status), int(FormSubmissionStatus::failure));
        // A failed submission leaves the series on its last question, ready to be sent again.
        QCOMPARE(m.container.read(provider).currentNumberQuestion, 3);
        m.backend.clearOverrides();
        series.submitAnswers();
        QTRY_COMPARE(int(m.container.read(provider).status), int(FormSubmissionStatus::success));
        // One request per attempt, the failed one included, and not one per question.
        QCOMPARE(m.posts(), 2);
        QCOMPARE(dump(m.backend.answers().valuesFor("u1")),
                 QString(R"({"111":"3","112":"1","113":"27"})"));
        QCOMPARE(m.submitted(), 1); // once for the whole series
        // Success makes the list load again, so its value is looked into only once data is there.
        QTRY_VERIFY(m.container.read(assessmentsProvider).hasData());
        QVERIFY(
            m.container.read(assessmentsProvider).value()->front().assessmentInfos[0].isCompleted);
    }

    void seriesPostsTheAnswersInQuestionOrder() {
        Module m;
        // Ids whose texts sort otherwise than the questions: 9, 10, 11.
        Json assessments = m.backend.content("assessments");
        // Sorted as texts these ids would come out as 10, 11, 9, so a body ordered by key text
        // would differ from the question order.
        std::int64_t next = 9;
        for (auto &a : assessments)
            if (a.value("assessment_series_id", Json()) == Json(11))
                a["id"] = next++;
        // Must precede loadList(), or the list would be fetched with the old ids.
        m.backend.setContent("assessments", assessments);
        m.loadList();
        const auto provider = assessmentSeriesProvider(11);
        auto keep = m.container.listen(provider, [] {});
        auto &series = m.container.notifier(provider);
        // The last setNextAssessment() is called on question 3 and changes nothing, so the loop
        // needs no special case.
        for (const char *answer : {"3", "1", "27"}) {
            series.addAnswer(QString(answer));
            series.setNextAssessment();
        }
        series.submitAnswers();
        QTRY_COMPARE(int(m.container.read(provider).status), int(FormSubmissionStatus::success));
        QByteArray posted;
        for (const auto &request : m.backend.requests())
            if (request.method == "POST" && request.path == "/api/v1/assessment_values")
                posted = request.body;
        // The raw bytes are compared because the order of the keys is the very thing under test.
        QCOMPARE(
            posted,
            QByteArray(R"([{"user_id":"u1","assessment_values":{"9":"3","10":"1","11":"27"}}])"));
    }

    void seriesOpenedWhileTheListIsFetchedAgain() {
        Module m;
        m.loadList();
        // As after a submission: the list's cards stay on screen while it reloads.
        m.container.invalidate(assessmentsProvider);
        // Makes sure the reload is really under way. The questions checked next must then come
        // from the list's previous value, as nothing here waits for the new one.
        QVERIFY(m.container.read(assessmentsProvider).isLoading());
        const auto provider = assessmentSeriesProvider(11);
        auto keep = m.container.listen(provider, [] {});
        QCOMPARE(m.container.read(provider).totalQuestions, 3);
        QCOMPARE(m.container.read(provider).currentAssessment.id, 111);
    }

    void seriesOfOneAndUnknownSeries() {
        Module m;
        m.loadList();
        const auto one = assessmentSeriesProvider(13);
        auto keep = m.container.listen(one, [] {});
        QCOMPARE(m.container.read(one).totalQuestions, 1);
        m.container.notifier(one).addAnswer("2");
        QVERIFY(m.container.read(one).isValid());
        const auto unknown = assessmentSeriesProvider(999);
        auto keepUnknown = m.container.listen(unknown, [] {});
        QVERIFY(!m.container.read(unknown).hasQuestions());
        // With no current question there is no id to store an answer under, so both calls must
        // leave the answers empty.
        m.container.notifier(unknown).addAnswer("1");
        m.container.notifier(unknown).setNextAssessment();
        QVERIFY(m.container.read(unknown).answers.empty());
    }

    // The six single tests are 201 to 206. The next one is looked up among them alone, so an id
    // found only inside a series has none.
    void nextAssessment_data() {
        QTest::addColumn<qint64>("id");
        QTest::addColumn<qint64>("next"); // -1: none
        QTest::newRow("first of a section") << qint64(201) << qint64(202);
        QTest::newRow("middle") << qint64(204) << qint64(205);
        QTest::newRow("last of a section") << qint64(206) << qint64(-1);
        QTest::newRow("only in a series") << qint64(111) << qint64(-1);
        QTest::newRow("unknown") << qint64(5) << qint64(-1);
    }
    void nextAssessment() {
        QFETCH(qint64, id);
        QFETCH(qint64, next);
        Module m;
        // Without the list alive there is no next one, and nothing is fetched.
        QCOMPARE(m.container.read(nextAssessmentIdProvider(201)), std::nullopt);
        QVERIFY(!m.container.exists(assessmentsProvider));
        m.loadList();
        auto watch = m.container.listen(nextAssessmentIdProvider(id), [] {});
        const auto value = m.container.read(nextAssessmentIdProvider(id));
        QCOMPARE(value.value_or(-1), next);
        // While the list reloads after a submission, none.
        if (next > 0) {
            m.container.invalidate(assessmentsProvider);
            QCOMPARE(m.container.read(nextAssessmentIdProvider(id)), std::nullopt);
            // Only the list was invalidated; the next id follows it and returns by itself when the
            // new data arrives.
            QTRY_COMPARE(m.container.read(nextAssessmentIdProvider(id)).value_or(-1), next);
        }
    }

    void counter() {
        Module m;
        // Stored straight in the backend before the first fetch, so the list arrives with its
        // marks set. 202 completes a single test, and 113 alone is enough to mark series 11, which
        // gives 2 of 3 + 6 = 9.
        m.backend.answers().store("u1", Json{{"202", "1"}, {"113", "2"}});
        // Watching the counter is what starts the fetch of the list here, as loadList() is not
        // called.
        auto watch = m.container.listen(assessmentsCounterProvider, [] {});
        QCOMPARE(m.container.read(assessmentsCounterProvider).text(), QString("0/0 complete"));
        // Two series and one series in the other sections, six single tests.
        QTRY_COMPARE(m.container.read(assessmentsCounterProvider).text(), QString("2/9 complete"));
        QCOMPARE(m.container.read(assessmentsCounterProvider).text(), QString("2/9 complete"));
        // The list needs this GET, so failing it turns the next reload into an error.
        m.backend.setOverride("GET", "/api/v1/assessments_dimensions", 500, "{}");
        m.container.invalidate(assessmentsProvider);
        QTRY_VERIFY(m.container.read(assessmentsProvider).hasError());
        // After an error the counter falls back to zeros and does not keep the 2/9 of the last
        // good load.
        QCOMPARE(m.container.read(assessmentsCounterProvider).text(), QString("0/0 complete"));
    }
};

// Runs the tests with a QCoreApplication, which gives the sockets and the QTRY_ waits an event
// loop without needing a display.
QTEST_GUILESS_MAIN(TestAssessmentState)
#include "tst_assessment_state.moc"
