/*
 * Checks the helpers that prepare text for display: splitting at the {side} placeholder, building
 * styled runs, changing case, formatting minutes, joining lists and shortening long names. Most
 * tests are tables in which each row is one input with its exact result, so spaces and empty
 * strings in the rows matter. The styled runs are first reduced to text and a flag, which keeps
 * those tables short. No test depends on another.
 */
#include "theme/text_helpers.h"

#include <QtTest>

#include <list>
#include <vector>

using namespace nuvra;

namespace {

// The two styles must stay unequal, because describe() tells runs apart by comparing against them.
// They differ in their last two values only.
const TextStyle kBase{"Montserrat", 14.0, 400, 0xFF4F4F4F};
const TextStyle kSide{"Montserrat", 14.0, 700, 0xFF3E66B9};

// Runs written as (text, side style?) pairs, which reads better in the tables.
using Runs = QList<std::pair<QString, bool>>;

// Reduces runs to a form the tables can spell out. A style matching neither constant replaces the
// whole result with one marker entry, so the comparison fails and shows why.
Runs describe(const std::vector<TextRun> &runs) {
    Runs out;
    for (const TextRun &run : runs) {
        if (run.style != kBase && run.style != kSide)
            return {{"unexpected style", false}};
        out.append({run.text, run.style == kSide});
    }
    return out;
}

} // namespace

class TextHelpersTest : public QObject {
    Q_OBJECT

private slots:
    void controlledSplitAtFirstPlaceholder_data();
    void controlledSplitAtFirstPlaceholder();
    void generateListText_data();
    void generateListText();
    void titleCaseAndCapitalized_data();
    void titleCaseAndCapitalized();
    void minutesFormat_data();
    void minutesFormat();
    void breakLines_data();
    void breakLines();
    void elementsInBothLists();
    void shownTextIsCutOnACharacterBoundary_data();
    void shownTextIsCutOnACharacterBoundary();
    void shownTextOfMegabytes();
};

// A split gives exactly three parts, with empty strings kept at either end, so callers can rely on
// the placeholder being at index 1. Without a placeholder the whole text is the only part.
void TextHelpersTest::controlledSplitAtFirstPlaceholder_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("parts");
    QTest::newRow("no placeholder") << "Stand tall" << QStringList{"Stand tall"};
    QTest::newRow("empty") << "" << QStringList{""};
    QTest::newRow("middle") << "Stand on your {side} leg"
                            << QStringList{"Stand on your ", "{side}", " leg"};
    QTest::newRow("start") << "{side} leg" << QStringList{"", "{side}", " leg"};
    QTest::newRow("end") << "Lift {side}" << QStringList{"Lift ", "{side}", ""};
    // Only the first placeholder counts; the last part may still contain another one and has to be
    // split again.
    QTest::newRow("rest left unsplit")
        << "a {side} b {side} c" << QStringList{"a ", "{side}", " b {side} c"};
    // The match is exact, including case, so similar words in braces remain ordinary text.
    QTest::newRow("other braces") << "{Side} {sides}" << QStringList{"{Side} {sides}"};
}

void TextHelpersTest::controlledSplitAtFirstPlaceholder() {
    QFETCH(QString, text);
    QFETCH(QStringList, parts);
    QCOMPARE(controlledSplit(text), parts);
}

// Each placeholder becomes two runs, the side name in the side style and " Side" in the base
// style. Unlike controlledSplit, empty pieces before or after it produce no run.
void TextHelpersTest::generateListText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("appendSide");
    QTest::addColumn<Runs>("runs");
    QTest::newRow("worked example")
        << "Stand on your {side} leg" << false
        << Runs{{"Stand on your ", false}, {" Left", true}, {" Side", false}, {" leg", false}};
    // appendSide takes effect only when the text has no placeholder, so the result equals that of
    // the row above.
    QTest::newRow("placeholder given, side not appended again")
        << "Stand on your {side} leg" << true
        << Runs{{"Stand on your ", false}, {" Left", true}, {" Side", false}, {" leg", false}};
    QTest::newRow("no placeholder, no side")
        << "Stand tall" << false << Runs{{"Stand tall", false}};
    QTest::newRow("no placeholder, side appended")
        << "Stand tall" << true << Runs{{"Stand tall", false}, {" Left", true}, {" Side", false}};
    QTest::newRow("placeholder at the start")
        << "{side} leg up" << false << Runs{{" Left", true}, {" Side", false}, {" leg up", false}};
    QTest::newRow("placeholder at the end")
        << "Lift {side}" << false << Runs{{"Lift ", false}, {" Left", true}, {" Side", false}};
    QTest::newRow("placeholder only")
        << "{side}" << false << Runs{{" Left", true}, {" Side", false}};
    // The words between two placeholders are kept.
    QTest::newRow("two placeholders")
        << "Lift {side} arm and {side} leg" << false
        << Runs{{"Lift ", false}, {" Left", true},  {" Side", false}, {" arm and ", false},
                {" Left", true},  {" Side", false}, {" leg", false}};
    // Empty text still gives one empty run, so the result is not an empty list.
    QTest::newRow("empty text") << "" << false << Runs{{"", false}};
}

void TextHelpersTest::generateListText() {
    QFETCH(QString, text);
    QFETCH(bool, appendSide);
    // The Runs alias is needed here: written out in full, the comma inside the type would split
    // the macro's arguments.
    QFETCH(Runs, runs);
    // The namespace is required because the test method of the same name hides the free function
    // inside this class.
    QCOMPARE(describe(nuvra::generateListText("Left", appendSide, kBase, kSide, text)), runs);
}

// Title case raises the first letter of each word and collapses runs of spaces to one.
// Capitalizing raises only the first character of the text, lowers the rest and leaves the spacing
// alone.
void TextHelpersTest::titleCaseAndCapitalized_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("titleCase");
    QTest::addColumn<QString>("capitalized");
    QTest::newRow("runs of spaces") << "hello   wORLD"
                                    << "Hello World"
                                    << "Hello   world";
    QTest::newRow("empty") << ""
                           << ""
                           << "";
    QTest::newRow("one letter") << "a"
                                << "A"
                                << "A";
    QTest::newRow("upper case") << "LOWER BACK"
                                << "Lower Back"
                                << "Lower back";
    // The first character here is a space, so capitalizing changes nothing, while title case still
    // finds the word and keeps one space on each side.
    QTest::newRow("leading and trailing space") << " hip  "
                                                << " Hip "
                                                << " hip  ";
    QTest::newRow("accented") << "éCOLE"
                              << "École"
                              << "École";
    QTest::newRow("digits") << "3 sets"
                            << "3 Sets"
                            << "3 sets";
}

void TextHelpersTest::titleCaseAndCapitalized() {
    QFETCH(QString, text);
    QFETCH(QString, titleCase);
    QFETCH(QString, capitalized);
    QCOMPARE(toTitleCase(text), titleCase);
    QCOMPARE(toCapitalized(text), capitalized);
}

// Seconds are padded to two digits and minutes are not: 65 is one minute and 5 seconds, hence
// "1:05". There is no hour part, so minutes may exceed 59.
void TextHelpersTest::minutesFormat_data() {
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0 << "0:00";
    QTest::newRow("5") << 5 << "0:05";
    QTest::newRow("59") << 59 << "0:59";
    QTest::newRow("60") << 60 << "1:00";
    QTest::newRow("65") << 65 << "1:05";
    QTest::newRow("600") << 600 << "10:00";
    QTest::newRow("an hour is 60 minutes") << 3600 << "60:00";
    // Minutes round toward zero, the seconds stay in 0..59.
    QTest::newRow("-1") << -1 << "0:59";
    QTest::newRow("-61") << -61 << "-1:59";
}

void TextHelpersTest::minutesFormat() {
    QFETCH(int, seconds);
    QFETCH(QString, text);
    QCOMPARE(toMinutesFormat(seconds), text);
}

// The line break goes between entries, with none at the end. "None" stands for a list without
// entries; a list holding one empty text gives an empty string instead.
void TextHelpersTest::breakLines_data() {
    QTest::addColumn<QStringList>("list");
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QStringList{} << "None";
    QTest::newRow("one") << QStringList{"Mat"} << "Mat";
    QTest::newRow("three") << QStringList{"Mat", "Band", "Chair"} << "Mat\nBand\nChair";
    QTest::newRow("one empty text") << QStringList{""} << "";
}

void TextHelpersTest::breakLines() {
    QFETCH(QStringList, list);
    QFETCH(QString, text);
    QCOMPARE(addBreakLinesToList(list), text);
}

void TextHelpersTest::elementsInBothLists() {
    // One common element is enough: only 3 occurs in both. The two arguments may be different
    // container types.
    QVERIFY(elementsAppearInBothList(std::vector{1, 2, 3}, QList<int>{5, 3}));
    QVERIFY(!elementsAppearInBothList(std::vector{1, 2, 3}, std::list{4, 5}));
    // An empty list on either side has nothing in common with the other, so the answer is false.
    QVERIFY(!elementsAppearInBothList(std::vector<int>{}, std::vector{1}));
    QVERIFY(!elementsAppearInBothList(std::vector{1}, std::vector<int>{}));
    // Strings are compared with regard to case: "knee" matches and "Knee" does not count.
    QVERIFY(elementsAppearInBothList(QStringList{"hip", "knee"}, QStringList{"Knee", "knee"}));
    QVERIFY(!elementsAppearInBothList(QStringList{"hip"}, QStringList{"Hip"}));
}

// The limit counts UTF-16 units and includes the ellipsis, so a shortened text has at most
// maxLength - 1 units of the original.
void TextHelpersTest::shownTextIsCutOnACharacterBoundary_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<QString>("shown");

    const QString ellipsis(QChar(0x2026));
    const QString smile = QString::fromUcs4(U"\U0001F600"); // a surrogate pair
    const QString eAcute = QStringLiteral("e\u0301");       // a letter and its mark
    QTest::newRow("fits") << "Hip Hinge" << 9 << "Hip Hinge";
    QTest::newRow("empty") << "" << 0 << "";
    // Ten units do not fit into 9, so 8 are kept and the ellipsis takes the ninth.
    QTest::newRow("one over") << "Hip Hinges" << 9 << "Hip Hing" + ellipsis;
    // Four units may be kept, but the fourth is the first half of the pair. The cut moves back to
    // 3, and the result is one unit shorter than allowed.
    QTest::newRow("pair across the cut") << "abc" + smile + "def" << 5 << "abc" + ellipsis;
    QTest::newRow("pair before the cut") << "ab" + smile + "def" << 5 << "ab" + smile + ellipsis;
    // The fourth unit is the letter "e" and its mark would be cut off, so both are dropped.
    QTest::newRow("mark across the cut") << "abc" + eAcute + "fg" << 5 << "abc" + ellipsis;
    // A character longer than the room is cut between code points, never inside a pair.
    QTest::newRow("one huge character")
        << "a" + QString(40, QChar(0x0301)) << 10 << "a" + QString(8, QChar(0x0301)) + ellipsis;
    // Of the 5 units available, two whole pairs use 4; the fifth cannot hold half a pair and stays
    // unused.
    QTest::newRow("pairs only") << smile.repeated(10) << 6 << smile.repeated(2) + ellipsis;
    // With a limit of 0 not even the ellipsis fits, so the result is empty.
    QTest::newRow("no room") << "abc" << 0 << "";
}

void TextHelpersTest::shownTextIsCutOnACharacterBoundary() {
    QFETCH(QString, text);
    QFETCH(int, maxLength);
    QFETCH(QString, shown);
    QCOMPARE(shownText(text, maxLength), shown);
}

// A name of 10 MB becomes a few thousand characters, and what is shown is no longer than that.
void TextHelpersTest::shownTextOfMegabytes() {
    const QString huge = QString("Lunge ").repeated(10 * 1024 * 1024 / 6);
    const QString shown = shownText(huge);
    // The text is plain ASCII, so no cut has to move back and the limit is reached exactly.
    QCOMPARE(shown.size(), kMaxShownTextLength);
    // Dropping the final ellipsis must leave an unchanged beginning of the original.
    QVERIFY(huge.startsWith(shown.chopped(1)));
    QCOMPARE(shown.back(), QChar(0x2026));
}

QTEST_APPLESS_MAIN(TextHelpersTest)
#include "tst_text_helpers.moc"
