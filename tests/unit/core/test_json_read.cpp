/*
 * Checks the JSON helpers: typed reads of object members, the errors of failed reads, what the
 * parser refuses, its nesting limit, and the order of written members. The tests parse short
 * texts, literal or built, and read the values back; the two with a _data partner run once per row
 * of its table. Refusals are expected as JsonError.
 */
#include "core/json_read.h"

#include <QtTest>

using namespace nuvra;

class TestJsonRead : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void typedReads() {
        const Json obj = json::parseObject(R"({"i": 3, "r": 2.5, "whole": 2.0, "s": "x",
                                               "b": true, "n": null, "list": ["a", "b"]})");
        QCOMPARE(json::required<int>(obj, "i"), 3);
        QCOMPARE(json::required<double>(obj, "i"), 3.0); // an integer is a number too
        QCOMPARE(json::required<double>(obj, "r"), 2.5);
        QCOMPARE(json::required<QString>(obj, "s"), QString("x"));
        QCOMPARE(json::required<bool>(obj, "b"), true);
        // Null and a missing member both read as no value here; required refuses both, as the rows
        // of errorsNameTheKey show.
        QVERIFY(!json::optional<int>(obj, "n"));
        QVERIFY(!json::optional<int>(obj, "absent"));
        QCOMPARE(json::required<std::vector<QString>>(obj, "list"),
                 (std::vector<QString>{"a", "b"}));
        QCOMPARE(json::valueOr<bool>(obj, "absent", true), true);
    }

    // kind picks the type that errorsNameTheKey asks for. 2.0 is refused as an integer although it
    // has no fraction, and the text "true" does not pass as a boolean.
    void errorsNameTheKey_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("kind");
        QTest::newRow("real where integer") << "whole"
                                            << "int";
        QTest::newRow("text where integer") << "s"
                                            << "int";
        QTest::newRow("integer where text") << "i"
                                            << "string";
        QTest::newRow("text where boolean") << "s"
                                            << "bool";
        QTest::newRow("missing required") << "absent"
                                          << "string";
        QTest::newRow("null required") << "n"
                                       << "string";
        QTest::newRow("list element not a text") << "mixed"
                                                 << "list";
    }
    void errorsNameTheKey() {
        QFETCH(QString, key);
        QFETCH(QString, kind);
        const Json obj = json::parseObject(
            R"({"i": 3, "whole": 2.0, "s": "true", "n": null, "mixed": ["a", 1]})");
        const auto k = key.toStdString();
        try {
            // A template argument cannot come from a data row, so the text in kind is turned into
            // a type here; "list" takes the last branch.
            if (kind == "int")
                json::required<std::int64_t>(obj, k);
            else if (kind == "string")
                json::required<QString>(obj, k);
            else if (kind == "bool")
                json::required<bool>(obj, k);
            else
                json::required<std::vector<QString>>(obj, k);
            QFAIL("no error");
        } catch (const JsonError &e) {
            QVERIFY2(QString(e.what()).contains(key), e.what());
        }
    }

    void parseRejectsNonObjectsAndGarbage() {
        QVERIFY_THROWS_EXCEPTION(JsonError, json::parseObject("[1]"));
        QVERIFY_THROWS_EXCEPTION(JsonError, json::parseObject("{"));
        QVERIFY_THROWS_EXCEPTION(JsonError, json::parse(""));
        QCOMPARE(json::parseObject(" {} ").size(), std::size_t(0));
    }

    void nestingIsBounded_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("accepted");
        // Wraps inner (1 if empty) in depth levels, objects at even and arrays at odd indexes,
        // closed in reverse order: depth 3 gives {"k":[{"k":1}]}.
        const auto nested = [](int depth, const QByteArray &inner = {}) {
            QByteArray text;
            for (int i = 0; i < depth; ++i)
                text += i % 2 ? "[" : R"({"k":)";
            text += inner.isEmpty() ? QByteArray("1") : inner;
            for (int i = depth - 1; i >= 0; --i)
                text += i % 2 ? "]" : "}";
            return text;
        };
        const int limit = json::kMaxJsonDepth;
        QTest::newRow("at the limit") << nested(limit) << true;
        QTest::newRow("one deeper") << nested(limit + 1) << false;
        QTest::newRow("60000 arrays")
            << QByteArray("[").repeated(60000) + QByteArray("]").repeated(60000) << false;
        QTest::newRow("60000 arrays, never closed") << QByteArray("[").repeated(60000) << false;
        QTest::newRow("brackets inside texts do not count")
            << nested(limit, QByteArray("\"") + QByteArray("[{").repeated(100) + "\"") << true;
        // The quote after the backslash belongs to the text. Were it taken as the end, the four
        // brackets would count and pass the limit.
        QTest::newRow("an escaped quote does not end the text")
            << nested(limit, "\"\\\"[[[[\"") << true;
        // The outer array of inner sits exactly at the limit and [1] one deeper. Were the second
        // backslash taken to escape the quote, the text would seem to run on and hide [1].
        QTest::newRow("an escaped backslash does") << nested(limit - 1, "[\"\\\\\", [1]]") << false;
    }
    void nestingIsBounded() {
        QFETCH(QByteArray, text);
        QFETCH(bool, accepted);
        const std::string_view view(text.constData(), std::size_t(text.size()));
        if (accepted) {
            // Json::parse reads the same text directly, and both must give the same value: the
            // depth check may refuse a text but not alter it.
            const Json value = json::parse(view);
            QCOMPARE(QByteArray::fromStdString(value.dump()),
                     QByteArray::fromStdString(Json::parse(view).dump()));
        } else {
            QVERIFY_THROWS_EXCEPTION(JsonError, json::parse(view));
        }
    }

    void writeKeepsMemberOrder() {
        Json obj = Json::object();
        // Added out of alphabetical order, so sorted output would fail; the null member must be
        // written, not dropped.
        obj["z"] = 1;
        obj["a"] = 2;
        obj["m"] = nullptr;
        QCOMPARE(QString::fromStdString(obj.dump()), QString(R"({"z":1,"a":2,"m":null})"));
    }
};

QTEST_GUILESS_MAIN(TestJsonRead)
#include "test_json_read.moc"
