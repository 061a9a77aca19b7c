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
        QVERIFY(!json::optional<int>(obj, "n"));
        QVERIFY(!json::optional<int>(obj, "absent"));
        QCOMPARE(json::required<std::vector<QString>>(obj, "list"),
                 (std::vector<QString>{"a", "b"}));
        QCOMPARE(json::valueOr<bool>(obj, "absent", true), true);
    }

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

    void writeKeepsMemberOrder() {
        Json obj = Json::object();
        obj["z"] = 1;
        obj["a"] = 2;
        obj["m"] = nullptr;
        QCOMPARE(QString::fromStdString(obj.dump()), QString(R"({"z":1,"a":2,"m":null})"));
    }
};

QTEST_GUILESS_MAIN(TestJsonRead)
#include "test_json_read.moc"
