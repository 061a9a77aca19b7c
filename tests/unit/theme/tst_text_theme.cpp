/*
 * Checks how a text theme is built: from the built-in defaults, from one JSON style entry, and
 * from a map of entries joined with a font family. The table kStyles and its lookup styleOf turn a
 * map key into a member of TextTheme, so one test body can cover the fifteen styles. Qt Test runs
 * a slot ending in _data first, then calls its partner once per row, where QFETCH picks up the
 * columns by name. Bad input is expected to end in a ThemeError. The tests share nothing but the
 * constant table, so their order does not matter.
 */
#include "theme/text_theme.h"

#include "theme/color.h"

#include <QtTest>

using namespace nuvra;

namespace {

// The map keys of the fifteen styles, with the style each one sets.
const std::pair<const char *, TextStyle TextTheme::*> kStyles[] = {
    {"display_large", &TextTheme::displayLarge},     {"display_medium", &TextTheme::displayMedium},
    {"display_small", &TextTheme::displaySmall},     {"headline_large", &TextTheme::headlineLarge},
    {"headline_medium", &TextTheme::headlineMedium}, {"headline_small", &TextTheme::headlineSmall},
    {"title_large", &TextTheme::titleLarge},         {"title_medium", &TextTheme::titleMedium},
    {"title_small", &TextTheme::titleSmall},         {"body_large", &TextTheme::bodyLarge},
    {"body_medium", &TextTheme::bodyMedium},         {"body_small", &TextTheme::bodySmall},
    {"label_large", &TextTheme::labelLarge},         {"label_medium", &TextTheme::labelMedium},
    {"label_small", &TextTheme::labelSmall},
};

// Finds the style by a linear search and gives a pointer to member, to be applied to a theme with
// .* by the caller. An unknown key gives nullptr, which must not be applied to a theme, so the
// keys in the data rows have to match kStyles exactly.
TextStyle TextTheme::*styleOf(const QString &key) {
    for (const auto &[name, member] : kStyles)
        if (key == QLatin1String(name))
            return member;
    return nullptr;
}

} // namespace

class TextThemeTest : public QObject {
    Q_OBJECT

private slots:
    void defaults_data();
    void defaults();
    void getTextStyleReadsEntry_data();
    void getTextStyleReadsEntry();
    void getTextStyleRejectsMalformedEntry_data();
    void getTextStyleRejectsMalformedEntry();
    void presentEntryReplacesDefaultWholly_data();
    void presentEntryReplacesDefaultWholly();
    void fontFamilyOverridesEveryStyle();
    void malformedMapNamesTheEntry();
    void bodyAndDisplayColour();
    void styleCopyWithAndFont();
};

// The rows pin the size and weight of the built-in styles. A change to a default in TextTheme has
// to be repeated here. The numbers follow no steady scale: display_small is 20 while
// headline_large is 26, so a value cannot be worked out from its neighbours.
void TextThemeTest::defaults_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<double>("size");
    QTest::addColumn<int>("weight");
    QTest::newRow("display_large") << "display_large" << 56.0 << 700;
    QTest::newRow("display_medium") << "display_medium" << 45.0 << 700;
    QTest::newRow("display_small") << "display_small" << 20.0 << 600;
    QTest::newRow("headline_large") << "headline_large" << 26.0 << 700;
    QTest::newRow("headline_medium") << "headline_medium" << 24.0 << 700;
    QTest::newRow("headline_small") << "headline_small" << 16.0 << 700;
    QTest::newRow("title_large") << "title_large" << 16.0 << 700;
    QTest::newRow("title_medium") << "title_medium" << 14.0 << 600;
    QTest::newRow("title_small") << "title_small" << 14.0 << 700;
    QTest::newRow("body_large") << "body_large" << 15.0 << 400;
    QTest::newRow("body_medium") << "body_medium" << 12.0 << 400;
    QTest::newRow("body_small") << "body_small" << 11.0 << 400;
    QTest::newRow("label_large") << "label_large" << 16.0 << 500;
    QTest::newRow("label_medium") << "label_medium" << 16.0 << 500;
    QTest::newRow("label_small") << "label_small" << 10.0 << 700;
}

// Four routes must lead to the same style: a plain TextTheme, an empty map, a null Json in place
// of the map, and a map whose entry is null.
void TextThemeTest::defaults() {
    QFETCH(QString, key);
    QFETCH(double, size);
    QFETCH(int, weight);
    const TextStyle expected{QStringLiteral("Montserrat"), size, weight, std::nullopt};
    QCOMPARE(TextTheme{}.*styleOf(key), expected);
    QCOMPARE(textThemeFromMap(Json::object(), "Montserrat").*styleOf(key), expected);
    QCOMPARE(textThemeFromMap(Json(), "Montserrat").*styleOf(key), expected);
    // A null entry counts as absent. Were it read as an empty entry, display_large would come out
    // with no size and weight 400 instead of 56 and 700.
    QCOMPARE(textThemeFromMap(Json{{key.toStdString(), nullptr}}, "Montserrat").*styleOf(key),
             expected);
}

void TextThemeTest::getTextStyleReadsEntry_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("family");
    // The size is optional because an entry without one yields no size at all, whereas a missing
    // weight becomes 400.
    QTest::addColumn<std::optional<double>>("size");
    QTest::addColumn<int>("weight");
    QTest::newRow("empty") << "{}"
                           << "" << std::optional<double>() << 400;
    QTest::newRow("font only") << R"({"font": "Lato"})"
                               << "Lato" << std::optional<double>() << 400;
    QTest::newRow("all three") << R"({"font": "Lato", "size": 18, "weight": 800})"
                               << "Lato" << std::optional(18.0) << 800;
    QTest::newRow("weight 100") << R"({"weight": 100})"
                                << "" << std::optional<double>() << 100;
    QTest::newRow("weight 400") << R"({"weight": 400})"
                                << "" << std::optional<double>() << 400;
    // A number outside the accepted weights is no error but falls back to 400: 450, 1000, 0 and
    // -700 all end there, while 100 and 900 are kept.
    QTest::newRow("weight 450") << R"({"weight": 450})"
                                << "" << std::optional<double>() << 400;
    QTest::newRow("weight 900") << R"({"weight": 900})"
                                << "" << std::optional<double>() << 900;
    QTest::newRow("weight 1000") << R"({"weight": 1000})"
                                 << "" << std::optional<double>() << 400;
    QTest::newRow("weight 0") << R"({"weight": 0})"
                              << "" << std::optional<double>() << 400;
    QTest::newRow("weight -700") << R"({"weight": -700})"
                                 << "" << std::optional<double>() << 400;
    QTest::newRow("nulls are absent") << R"({"font": null, "size": null, "weight": null})"
                                      << "" << std::optional<double>() << 400;
}

void TextThemeTest::getTextStyleReadsEntry() {
    QFETCH(QString, entry);
    QFETCH(QString, family);
    QFETCH(std::optional<double>, size);
    QFETCH(int, weight);
    const TextStyle style = getTextStyle(json::parse(entry.toStdString()));
    // The extra parentheses are needed because QCOMPARE is a macro: the commas inside the braces
    // would otherwise split the style into several macro arguments.
    QCOMPARE(style, (TextStyle{family, size, weight, std::nullopt}));
}

// Wrong types are refused, unlike weights that are out of range. The second column holds a word
// that the error message must contain: the field at fault, or "object" when the entry itself has
// the wrong shape.
void TextThemeTest::getTextStyleRejectsMalformedEntry_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("named");
    QTest::newRow("real size") << R"({"size": 14.5})"
                               << "size";
    // Being whole is not enough: 14.0 is written as a real number and is refused, while the
    // integer 18 is accepted in the reading test.
    QTest::newRow("whole real size") << R"({"size": 14.0})"
                                     << "size";
    QTest::newRow("size as text") << R"({"size": "14"})"
                                  << "size";
    QTest::newRow("weight as text") << R"({"weight": "700"})"
                                    << "weight";
    QTest::newRow("real weight") << R"({"weight": 700.5})"
                                 << "weight";
    QTest::newRow("font as number") << R"({"font": 3})"
                                    << "font";
    QTest::newRow("entry as text") << R"("Lato")"
                                   << "object";
    QTest::newRow("entry as array") << R"([16, 700])"
                                    << "object";
}

void TextThemeTest::getTextStyleRejectsMalformedEntry() {
    QFETCH(QString, entry);
    QFETCH(QString, named);
    try {
        getTextStyle(json::parse(entry.toStdString()));
        // Reached when nothing was thrown. QFAIL records the failure and returns from the slot. An
        // exception of another type is not caught below, so it fails the test as well.
        QFAIL("no error");
    } catch (const ThemeError &e) {
        QVERIFY2(QString::fromUtf8(e.what()).contains(named), e.what());
    }
}

void TextThemeTest::presentEntryReplacesDefaultWholly_data() {
    QTest::addColumn<QString>("key");
    // Rows come from kStyles itself, so a style added to the table is tested here without further
    // work.
    for (const auto &[key, member] : kStyles)
        QTest::newRow(key) << key;
}

void TextThemeTest::presentEntryReplacesDefaultWholly() {
    QFETCH(QString, key);
    const Json map = {{key.toStdString(), {{"font", "Lato"}}}};
    // The family passed here wins over the "Lato" of the entry, which is why the expected style
    // below has Montserrat.
    const TextTheme theme = textThemeFromMap(map, "Montserrat");
    // No size and weight 400: nothing falls back to the default style.
    QCOMPARE(theme.*styleOf(key), (TextStyle{"Montserrat", std::nullopt, 400, std::nullopt}));
    // Every other style keeps its default.
    for (const auto &[other, member] : kStyles)
        if (key != QLatin1String(other))
            QCOMPARE(theme.*member, TextTheme{}.*member);
}

// The family argument beats the font of an entry and also reaches styles that the map leaves out.
// Sizes are not touched by it: display_large takes its 30 from the map, and title_large, which has
// no entry, keeps its default 16.
void TextThemeTest::fontFamilyOverridesEveryStyle() {
    const Json map = {{"display_large", {{"font", "Roboto"}, {"size", 30}}},
                      {"label_small", {{"font", "Lato"}}}};
    const TextTheme theme = textThemeFromMap(map, "Open Sans");
    for (const auto &[key, member] : kStyles)
        QCOMPARE((theme.*member).family, "Open Sans");
    QCOMPARE(theme.displayLarge.size, std::optional(30.0));
    QCOMPARE(theme.titleLarge.size, std::optional(16.0));
}

void TextThemeTest::malformedMapNamesTheEntry() {
    try {
        // The empty title_small entry is valid, so the error has to come from body_large. Its
        // message must name both the entry and the field, since "size" alone would not tell which
        // style is wrong.
        textThemeFromMap(json::parse(R"({"title_small": {}, "body_large": {"size": 14.5}})"),
                         "Montserrat");
        QFAIL("no error");
    } catch (const ThemeError &e) {
        const QString message = QString::fromUtf8(e.what());
        QVERIFY2(message.contains("body_large") && message.contains("size"), e.what());
    }
    // A map that is not an object is an error, though a null one gives the defaults. The same goes
    // for an entry that is a plain number.
    QVERIFY_THROWS_EXCEPTION(ThemeError, textThemeFromMap(json::parse("[]"), "Montserrat"));
    QVERIFY_THROWS_EXCEPTION(ThemeError,
                             textThemeFromMap(json::parse(R"({"body_large": 12})"), "Montserrat"));
}

void TextThemeTest::bodyAndDisplayColour() {
    const TextTheme theme = TextTheme{}.withBodyAndDisplayColor(0xFF4F4F4F);
    // The six keys whose styles take the colour. Headline, title and label styles must come
    // through unchanged, so whole styles are compared in the loop and not just their colours.
    const QSet<QString> coloured = {"display_large", "display_medium", "display_small",
                                    "body_large",    "body_medium",    "body_small"};
    const TextTheme defaults;
    for (const auto &[key, member] : kStyles) {
        const TextStyle &style = theme.*member;
        const TextStyle &plain = defaults.*member;
        if (coloured.contains(QLatin1String(key)))
            QCOMPARE(style, plain.copyWith({.color = 0xFF4F4F4F}));
        else
            QCOMPARE(style, plain);
    }
    // Fixes the text form as well: the size is printed with a decimal, 15.0, and the colour as
    // eight hex digits with alpha first.
    QVERIFY(theme.toString().contains(
        "bodyLarge: TextStyle(family: Montserrat, size: 15.0, weight: 400, color: 0xFF4F4F4F)"));
}

void TextThemeTest::styleCopyWithAndFont() {
    const TextStyle label = TextTheme{}.labelMedium;
    // Fields not named in the braces are carried over: size 16 and weight 500 come from
    // labelMedium.
    const TextStyle title = label.copyWith({.family = "Lato", .color = 0xFFFFFFFF});
    QCOMPARE(title, (TextStyle{"Lato", 16.0, 500, 0xFFFFFFFF}));
    QCOMPARE(title.copyWith({}), title);

    // The size is handed to QFont in pixels, not points, and the weight 500 arrives as
    // QFont::Medium.
    const QFont font = title.toQFont();
    QCOMPARE(font.families(), QStringList{"Lato"});
    QCOMPARE(font.pixelSize(), 16);
    QCOMPARE(font.weight(), QFont::Medium);
    QCOMPARE(TextStyle{}.toString(),
             "TextStyle(family: null, size: null, weight: 400, color: null)");
}

// QFont needs a GUI application object, which this macro creates, unlike the guiless variant. The
// moc include below is needed because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TextThemeTest)
#include "tst_text_theme.moc"
