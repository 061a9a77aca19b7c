// The generic record reader, writer and text form, on a small record that uses every kind of
// field the table offers.

#include "core/record.h"

#include <QtTest>

using namespace nuvra;

namespace {

enum class Colour { red, green };

// Written as "R"/"G", shown as "Colour.red"/"Colour.green".
struct ColourText {
    static Colour fromJson(const Json &value, std::string_view key) {
        // The match is exact, so a lower-case "r" is refused. The check has to come before the
        // return, which would otherwise turn unknown text into green.
        const auto text = json::as<std::string>(value, key);
        if (text != "R" && text != "G")
            throw JsonError("unknown colour");
        return text == "R" ? Colour::red : Colour::green;
    }
    static Json toJson(Colour colour) { return colour == Colour::red ? "R" : "G"; }
    static QString toString(Colour colour) {
        return colour == Colour::red ? QStringLiteral("Colour.red")
                                     : QStringLiteral("Colour.green");
    }
};

// A record small enough to nest: Sample holds it both in a list and as an optional single value,
// so the generic code has to recurse into its table.
struct Leaf {
    std::int64_t leafId = 0;

    static constexpr auto fields =
        records::describe("Leaf", records::field<"leafId">(&Leaf::leafId));
    bool operator==(const Leaf &) const = default;
};

// One member for each kind of field. The defaults matter, because they are what remains when a key
// marked optional() is absent.
struct Sample {
    std::int64_t itemCount = 0;
    QString shownName;
    std::optional<QString> note;
    QStringList tags;
    // Green by default, so the red carried by full() can only have come from reading it.
    Colour colour = Colour::green;
    std::vector<Leaf> leaves;
    std::optional<Leaf> single;
    QDateTime stamp;
    bool seen = false;

    // The order here is the order of writing and of the text form. A JSON key is the snake-case
    // form of the name (itemCount becomes item_count) unless key() sets another. A field marked
    // optional() may be absent, and a std::optional member may be absent or null without that
    // mark. An unwritten() field stays out of the JSON but still shows in the text form.
    static constexpr auto fields = records::describe(
        "Sample", records::field<"itemCount">(&Sample::itemCount),
        records::field<"shownName">(&Sample::shownName).key("Shown").optional(),
        records::field<"note">(&Sample::note), records::field<"tags">(&Sample::tags).optional(),
        records::field<"colour", ColourText>(&Sample::colour),
        records::field<"leaves">(&Sample::leaves), records::field<"single">(&Sample::single),
        records::field<"stamp">(&Sample::stamp), records::field<"seen">(&Sample::seen).unwritten());
    bool operator==(const Sample &) const = default;
};

// Holds each written key in the table's order, because one test compares the dumped text, where
// order counts. There is no key for seen, which is never written.
Json full() {
    return Json{{"item_count", 2},
                {"Shown", "n"},
                {"note", "x"},
                {"tags", Json::array({"a", "b"})},
                {"colour", "R"},
                {"leaves", Json::array({Json{{"leaf_id", 1}}, Json{{"leaf_id", 2}}})},
                {"single", Json{{"leaf_id", 3}}},
                {"stamp", "2026-01-05T09:00:00.000Z"}};
}

} // namespace

class TestRecord : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void writesTheTableInOrderAndReadsItBack() {
        const auto sample = records::read<Sample>(full());
        QCOMPARE(sample.leaves, (std::vector<Leaf>{{1}, {2}}));
        QCOMPARE(sample.colour, Colour::red);
        // Snake-case keys, the named key, the codec's form; the unwritten field left out.
        QCOMPARE(records::write(sample).dump(), full().dump());
        // The round trip gives an equal record only because seen still has its default; a true
        // would be lost in writing.
        QCOMPARE(records::read<Sample>(records::write(sample)), sample);
    }

    void absentAndNullKeys() {
        Json sparse = full();
        sparse.erase("Shown");
        sparse.erase("tags");
        // Null here and an erased key for single below: both must read as no value.
        sparse["note"] = nullptr;
        sparse.erase("single");
        const auto sample = records::read<Sample>(sparse);
        QCOMPARE(sample.shownName, QString());
        QVERIFY(sample.tags.isEmpty());
        QCOMPARE(sample.note, std::nullopt);
        QCOMPARE(sample.single, std::nullopt);
        // Every key is written again: defaults as themselves, absent values as null.
        const Json written = records::write(sample);
        // The same number of keys as the full form, so nothing that was absent on reading is
        // skipped on writing.
        QCOMPARE(written.size(), full().size());
        // An empty string and not null, since shownName is a plain QString with no state for a
        // missing value.
        QCOMPARE(written.at("Shown"), Json(""));
        QCOMPARE(written.at("note"), Json(nullptr));
        QCOMPARE(written.at("single"), Json(nullptr));
    }

    void unreadable_data() {
        QTest::addColumn<QByteArray>("json");
        // Stores the JSON as bytes, a type that test data columns can carry; the test parses it
        // again.
        const auto row = [](const char *name, const Json &json) {
            QTest::newRow(name) << QByteArray::fromStdString(json.dump());
        };
        // This helper and the next start from a fresh full(), so each row has a single defect and
        // nothing else can cause the refusal.
        const auto without = [](const char *key) {
            Json json = full();
            json.erase(key);
            return json;
        };
        const auto with = [](const char *key, Json value) {
            Json json = full();
            json[key] = std::move(value);
            return json;
        };
        row("required key absent", without("item_count"));
        row("required key null", with("item_count", nullptr));
        // Built by a lambda called on the spot, because this row needs two changes: the right key
        // removed and the C++ name put in its place.
        row("snake-case key only under the field's name", [&] {
            Json json = without("item_count");
            json["itemCount"] = 2;
            return json;
        }());
        // optional() excuses an absent key, not a value of the wrong type.
        row("optional key of the wrong type", with("Shown", 1));
        row("codec refuses", with("colour", "r"));
        row("list of records not an array", with("leaves", Json::object()));
        row("list element not an object", with("leaves", Json::array({1})));
        row("nested record unreadable", with("leaves", Json::array({Json{{"leaf_id", "1"}}})));
        row("date that does not parse", with("stamp", "yesterday"));
        row("not an object", Json::array());
    }
    void unreadable() {
        QFETCH(QByteArray, json);
        // The text came from dump(), so parsing succeeds and the error has to come from the record
        // reader.
        QVERIFY_THROWS_EXCEPTION(JsonError, records::read<Sample>(Json::parse(json.toStdString())));
    }

    void textFormListsEveryFieldAsItStands() {
        auto sample = records::read<Sample>(full());
        // Holds %1 and %2 on purpose: if the text were put together with chained QString::arg()
        // calls, a later argument would replace them.
        sample.shownName = "50%1 %2";
        sample.note.reset();
        // Not part of the JSON, yet the expected text lists it, and it uses the C++ names rather
        // than the JSON keys.
        sample.seen = true;
        QCOMPARE(records::text(sample),
                 QString("Sample(itemCount: 2, shownName: 50%1 %2, note: null, tags: [a, b], "
                         "colour: Colour.red, leaves: [Leaf(leafId: 1), Leaf(leafId: 2)], "
                         "single: Leaf(leafId: 3), stamp: 2026-01-05T09:00:00.000Z, seen: true)"));
    }
};

QTEST_GUILESS_MAIN(TestRecord)
#include "test_record.moc"
