// What the four answer inputs report for a pick, and how they show it.

#include "features/assessment/answer_inputs.h"

#include <QSignalSpy>
#include <QTest>

using namespace nuvra;

namespace {

// The choices a page model would own.
std::unique_ptr<ChoiceListModel> choices(const QStringList &values) {
    std::vector<ChoiceRow> rows;
    for (const QString &value : values)
        rows.push_back({.choiceId = int(rows.size()) + 1,
                        .description = value.toUpper(),
                        .value = value,
                        .image = "http://h/" + value + ".png"});
    auto list = std::make_unique<ChoiceListModel>();
    list->setRows(std::move(rows));
    return list;
}

// Reads the first argument of each recorded signal as text, in the order sent, so a test can
// compare the whole sequence of answers at once.
QStringList reported(const QSignalSpy &spy) {
    QStringList answers;
    for (const auto &arguments : spy)
        answers << arguments.at(0).toString();
    return answers;
}

} // namespace

// Qt Test runs a slot once for each row that its namesake with the _data suffix adds. Each run
// builds its own input and list, so no pick carries over from one row to the next.
class TestAnswerInputs : public QObject {
    Q_OBJECT

private slots:
    void discreteSlider_data() {
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QVariantList>("drags");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QString>("description");
        const QStringList abc{"a", "b", "c"};
        // With no drag the slider already describes the first choice, yet it must not report that
        // choice as an answer.
        QTest::newRow("nothing at start") << abc << QVariantList() << QStringList() << "A";
        QTest::newRow("to 3 and back to 1")
            << abc << QVariantList{3.0, 1.0} << QStringList{"c", "a"} << "A";
        QTest::newRow("a position between choices takes the lower")
            << abc << QVariantList{2.9} << QStringList{"b"} << "B";
        // Neither an invalid variant nor NaN may move the slider or send an answer. Of the three
        // drags here just 2.0 counts, which gives "b".
        QTest::newRow("reports without a value are ignored")
            << abc << QVariantList{QVariant(), qQNaN(), 2.0} << QStringList{"b"} << "B";
        QTest::newRow("a single choice") << QStringList{"only"} << QVariantList{1.0, 5.0}
                                         << QStringList{"only", "only"} << "ONLY";
    }
    void discreteSlider() {
        QFETCH(QStringList, values);
        QFETCH(QVariantList, drags);
        QFETCH(QStringList, answers);
        QFETCH(QString, description);
        DiscreteSliderState input;
        // The spy is attached before the choices are set, so an answer sent by setChoices() itself
        // would show up as an extra entry.
        QSignalSpy spy(&input, &AnswerInputBase::answered);
        // The input gets a plain pointer and the test keeps ownership. Locals are destroyed in
        // reverse order, so the list goes before the input does.
        const auto list = choices(values);
        input.setChoices(list.get());
        QCOMPARE(input.maximum(), int(values.size()));
        for (const auto &drag : drags)
            input.drag(drag);
        QCOMPARE(reported(spy), answers);
        QCOMPARE(input.description(), description);
        QCOMPARE(input.picture(), "http://h/" + description.toLower() + ".png");
    }

    void dropDown() {
        DropDownState input;
        QSignalSpy spy(&input, &AnswerInputBase::answered);
        const auto list = choices({"a", "b", "c"});
        input.setChoices(list.get());
        // The list tells first that B closes, then that C opens; closing C keeps it.
        input.panelChanged(1, true);
        input.panelChanged(1, false);
        input.panelChanged(2, true);
        input.panelChanged(2, false);
        // Four panel changes give two answers, because a closing panel reports nothing. The
        // selection stays "c" after its panel closes.
        QCOMPARE(reported(spy), QStringList({"b", "c"}));
        QCOMPARE(input.selected(), QString("c"));
        const QColor beige("#F9F7F4"), on("#112233"), off("#445566");
        // The picked row uses the "on" colour and falls back to beige when that is unset, even
        // though an "off" colour is given. A row that is not picked takes "off".
        QCOMPARE(input.panelColor(2, QVariant(), QVariant(off), beige), beige);
        QCOMPARE(input.panelColor(2, QVariant(on), QVariant(off), beige), on);
        QCOMPARE(input.panelColor(0, QVariant(on), QVariant(off), beige), off);
    }

    // An input reads the page's list: it follows new rows once, not rows equal to its own,
    // and has no choices once the list is gone.
    void inputFollowsItsList() {
        DropDownState input;
        auto list = choices({"a", "b"});
        input.setChoices(list.get());
        QSignalSpy changed(&input, &AnswerInputBase::choicesChanged);
        // The temporary list lives until the end of this statement, so its rows are still valid
        // while setRows() reads them.
        list->setRows(choices({"a", "b", "c"})->rows());
        QCOMPARE(changed.count(), 1);
        QCOMPARE(input.values(), (QList<int>{1, 2, 3}));
        QCOMPARE(input.choiceAt(2).description, QString("C"));
        // With three rows the last index is 2, so index 3 must give a default row instead of
        // reading past the end.
        QCOMPARE(input.choiceAt(3), ChoiceRow());
        list->setRows(choices({"a", "b", "c"})->rows());
        QCOMPARE(changed.count(), 1);
        // Destroying the list leaves the input with a pointer to nothing unless it notices.
        // Afterwards it must act as empty, for the count as well as for a lookup by index.
        list.reset();
        QCOMPARE(input.count(), 0);
        QCOMPARE(input.valueAt(0), QString());
    }

    void multipleChoice_data() {
        QTest::addColumn<QString>("video");
        QTest::addColumn<QString>("initial");
        QTest::addColumn<int>("columns");
        QTest::addColumn<QString>("selected");
        QTest::newRow("no video: one column") << ""
                                              << "" << 1 << "";
        QTest::newRow("video: two columns") << "http://h/v.mp4"
                                            << "" << 2 << "";
        QTest::newRow("an initial answer shows as picked") << ""
                                                           << "b" << 1 << "b";
    }
    void multipleChoice() {
        QFETCH(QString, video);
        QFETCH(QString, initial);
        QFETCH(int, columns);
        QFETCH(QString, selected);
        MultipleChoiceState input;
        QSignalSpy spy(&input, &AnswerInputBase::answered);
        const auto list = choices({"a", "b", "c"});
        input.setChoices(list.get());
        input.setVideo(video);
        // The initial value is given after the choices and before any tap. In the third row "b" is
        // picked this way, and the later tap on index 2 has to replace it with "c".
        input.setInitialValue(initial);
        QCOMPARE(input.columns(), columns);
        QCOMPARE(input.selected(), selected);
        QCOMPARE(spy.count(), 0); // shown, not reported
        input.tap(2);
        QCOMPARE(reported(spy), QStringList{"c"});
        const QColor accent("#3E66B9"), text("#333333");
        // With both backgrounds unset, the pick is shown by a border of 2 and accent text. Once
        // colours are given, as further down, the background marks the pick and the border goes
        // back to 0.
        const auto picked = input.look(2, QVariant(), QVariant(), accent, text);
        QCOMPARE(picked.borderWidth, 2);
        QCOMPARE(picked.text, accent);
        const auto other = input.look(0, QVariant(), QVariant(), accent, text);
        QCOMPARE(other.borderWidth, 0);
        QCOMPARE(other.text, text);
        const QColor on("#AABBCC"), off("#DDEEFF");
        QCOMPARE(input.look(2, on, off, accent, text).background, on);
        QCOMPARE(input.look(2, on, off, accent, text).borderWidth, 0);
        QCOMPARE(input.look(0, on, off, accent, text).background, off);
    }

    void videoSlider_data() {
        QTest::addColumn<qint64>("durationMs");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<double>("drag");
        QTest::addColumn<QString>("answer");
        // Duration and position are both cut to whole seconds: 12900 ms gives a maximum of 12, not
        // 13, and 6.6 is answered as "6", not "7".
        QTest::newRow("12.9 s offers 0 to 12; 6.6 answers 6") << qint64(12900) << 12 << 6.6 << "6";
        QTest::newRow("the end") << qint64(12900) << 12 << 12.0 << "12";
        QTest::newRow("start") << qint64(4000) << 4 << 0.0 << "0";
    }
    void videoSlider() {
        QFETCH(qint64, durationMs);
        QFETCH(int, maximum);
        QFETCH(double, drag);
        QFETCH(QString, answer);
        VideoSliderState input;
        QCOMPARE(input.value(), 0.0);
        QSignalSpy spy(&input, &VideoSliderState::answered);
        input.setDuration(durationMs);
        QCOMPARE(input.maximum(), maximum);
        // A drag without a value must stay silent. Checking this before the real drag keeps the
        // two cases apart.
        input.drag(QVariant());
        QCOMPARE(spy.count(), 0);
        input.drag(drag);
        QCOMPARE(reported(spy), QStringList{answer});
        // The handle stays where it was dragged. At 6.6 the answer is "6", but value() still
        // returns 6.6 and does not snap to the second.
        QCOMPARE(input.value(), drag);
    }
};

// The moc include that follows is needed because the Q_OBJECT class is defined in this source file
// and not in a header.
QTEST_MAIN(TestAnswerInputs)
#include "tst_answer_inputs.moc"
