#include "platform/line_reader.h"

#include <QtTest>

using namespace nuvra;

namespace {

// What a reader with room for `max` bytes a line makes of `writes`, one text per line:
// "text:…", "long:<head>" or "utf8:"; `finish` ends the input after the writes.
QStringList read(qsizetype max, const QList<QByteArray> &writes, bool finish) {
    LineReader reader(max);
    QStringList lines;
    const auto drain = [&] {
        while (auto line = reader.take()) {
            switch (line->kind) {
            case LineReader::Kind::Text:
                lines << "text:" + QString::fromUtf8(line->text);
                break;
            case LineReader::Kind::TooLong:
                lines << "long:" + QString::fromLatin1(line->text);
                break;
            case LineReader::Kind::NotUtf8:
                lines << "utf8:";
                break;
            }
        }
    };
    for (const QByteArray &bytes : writes) {
        reader.feed(bytes);
        drain();
        // A line never costs more than the bound while it waits for its end.
        if (reader.partialBytes() > max)
            return {"partial line over the bound"};
    }
    if (finish)
        reader.finish();
    drain();
    return lines;
}

} // namespace

class TestLineReader : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void linesAreCutAndBounded_data() {
        QTest::addColumn<QList<QByteArray>>("writes");
        QTest::addColumn<bool>("finish");
        QTest::addColumn<QStringList>("lines");
        using L = QList<QByteArray>;
        QTest::newRow("several in one write")
            << L{"a\nb\nc\n"} << false << QStringList{"text:a", "text:b", "text:c"};
        QTest::newRow("one across writes")
            << L{"ab", "cd", "e\nf"} << false << QStringList{"text:abcde"};
        QTest::newRow("blank lines and spaces")
            << L{"\n  \r\n\t x \r\n\n"} << false << QStringList{"text:x"};
        QTest::newRow("unended last line waits") << L{"a\nb"} << false << QStringList{"text:a"};
        QTest::newRow("unended last line at the end")
            << L{"a\nb"} << true << QStringList{"text:a", "text:b"};
        QTest::newRow("exactly the bound")
            << L{"12345678\n"} << false << QStringList{"text:12345678"};
        // Reported when the bound is passed, before its end arrives; the next line is read.
        QTest::newRow("one byte over, within a write")
            << L{"123456789\nok\n"} << false << QStringList{"long:123456789", "text:ok"};
        QTest::newRow("over the bound across writes, never ended")
            << L{"1234", "5678", "9abc", "defg"} << true << QStringList{"long:123456789abc"};
        QTest::newRow("over the bound, then ended later")
            << L{"123456", "789", "zzzzzzzzzzzz", "zz\nnext\n"} << false
            << QStringList{"long:123456789", "text:next"};
        QTest::newRow("spaces count toward the bound")
            << L{"    1234 \n"} << false << QStringList{"long:    1234 "};
        QTest::newRow("invalid UTF-8")
            << L{"{\"\xff\"}\n", "\xc3\n", "\xc3\xa9\n"} << false
            << QStringList{"utf8:", "utf8:", QString::fromUtf8("text:\xc3\xa9")};
        QTest::newRow("UTF-8 split across writes")
            << L{"\xc3", "\xa9\n"} << false << QStringList{QString::fromUtf8("text:\xc3\xa9")};
    }
    void linesAreCutAndBounded() {
        QFETCH(QList<QByteArray>, writes);
        QFETCH(bool, finish);
        QFETCH(QStringList, lines);
        QCOMPARE(read(8, writes, finish), lines);
    }

    // A line too long keeps only its head, enough for the id a reply must carry.
    void aLineTooLongKeepsItsHead() {
        LineReader reader(1000);
        reader.feed("{\"id\": 42, \"method\": \"" + QByteArray(5000, 'x'));
        const auto line = reader.take();
        QVERIFY(line);
        QCOMPARE(line->kind, LineReader::Kind::TooLong);
        QCOMPARE(line->text.size(), LineReader::kHeadBytes);
        QVERIFY(line->text.startsWith("{\"id\": 42,"));
        QCOMPARE(reader.partialBytes(), 0);
    }
};

QTEST_APPLESS_MAIN(TestLineReader)
#include "tst_line_reader.moc"
