/*
 * Checks how a JSON map is turned into a ColorTheme: which key fills which field, what stays at
 * its default, and which values are refused with a ThemeError. Most checks go through toString(),
 * whose fixed field order lets a test see all 42 fields at once, so renaming or reordering fields
 * there affects several tests. The remaining tests cover copyWith and the agreement between
 * equality and qHash. Each test builds its own themes and leaves nothing behind for the next.
 */
#include "theme/color_theme.h"

#include <QtTest>

using namespace nuvra;

namespace {

// Serves tests that start from a literal. The table-driven tests hold their JSON in a QString and
// parse it themselves.
ColorTheme fromMapText(const char *text) {
    return colorThemeFromMap(json::parse(text));
}

} // namespace

class ColorThemeTest : public QObject {
    Q_OBJECT

private slots:
    void emptyMapGivesDefaults_data();
    void emptyMapGivesDefaults();
    void eachKeySetsItsField_data();
    void eachKeySetsItsField();
    void colourFromMapIsASwatch();
    void radiusIsARealNumber_data();
    void radiusIsARealNumber();
    void malformedValuesAreErrors_data();
    void malformedValuesAreErrors();
    void copyWithKeepsOmittedFields();
    void equalThemesHashEqual();
};

// Absent keys, keys set to null, unknown keys and a null document must all end in the same theme
// as no input at all.
void ColorThemeTest::emptyMapGivesDefaults_data() {
    QTest::addColumn<QString>("map");
    QTest::newRow("empty object") << "{}";
    QTest::newRow("null map") << "null";
    QTest::newRow("null values") << R"({"nuvra_navy": null, "hide_drop_shadow": null,
                                         "cta_button_radius": null, "dashboard_background": null})";
    QTest::newRow("unknown keys ignored") << R"({"primary": "#000000"})";
}

void ColorThemeTest::emptyMapGivesDefaults() {
    QFETCH(QString, map);
    const ColorTheme theme = colorThemeFromMap(json::parse(map.toStdString()));
    // Equality alone would still pass if a default were changed, since both sides would change
    // together. The literal text below pins the actual values.
    QCOMPARE(theme, ColorTheme{});
    // Names, order and default of all 42 fields.
    QCOMPARE(theme.toString(),
             "ColorTheme(nuvraBeige: 0xFFF9F7F4, nuvraNavy: 0xFF172957, nuvraBlack: 0xFF4F4F4F, "
             "nuvraGrey: 0xFF4F4F4F, prescriptions: 0xFF38BFA7, prescriptionsLight: 0xFFEAF9F6, "
             "assessments: 0xFF3E66B9, assessmentsLight: 0xFFE7EBF4, session: 0xFFF58E65, "
             "sessionLight: 0xFFFEF3EF, iconsColor: 0xFF172957, hideDropShadow: false, "
             "showAssessmentPreviewCloseIcon: false, dashboard: 0xFFF1EBE3, "
             "dashboardLight: 0xFFF5F1EB, healthScore: 0xFF172957, healthScoreLight: 0xFFE7E9EE, "
             "successState: 0xFF43BE4D, healthScoreBackground: null, "
             "prescriptionsBackground: null, dashboardBackground: null, "
             "dashboardItemsBackground: null, dashboardIconsColor: null, sliderInputColor: null, "
             "sliderInputBackgroundColor: null, sliderInputIconColor: null, "
             "ctaButtonRadius: null, ctaButtonDeactivated: null, ctaButtonActivated: null, "
             "assessmentsItemsBackground: null, assessmentsBackground: null, "
             "assessmentInputButtonActivated: null, assessmentInputButtonDeactivated: null, "
             "assessmentInputDropdownActivated: null, assessmentInputDropdownDeactivated: null, "
             "assessmentCompleteBackground: null, assessmentLabelMedium: null, "
             "sessionsBackground: null, sessionsItemsBackground: null, "
             "sessionPreviewInfoBoxBackground: null, sessionWorkoutBackground: null, "
             "sessionWorkoutCountdown: null)");
    // A default colour is plain and has no shades; only a colour read from the map becomes a
    // swatch, as the tests below check.
    QVERIFY(!theme.nuvraNavy.isSwatch());
}

// Covers the 39 colour fields. The two flags and the radius do not take colour text and have tests
// of their own.
void ColorThemeTest::eachKeySetsItsField_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("field");
    // Both names are spelled out because the field cannot be derived from the key by changing its
    // case: session_builder fills session, and session_builder_light fills sessionLight. A new
    // colour field needs a row here.
    const std::pair<const char *, const char *> keys[] = {
        {"nuvra_beige", "nuvraBeige"},
        {"nuvra_navy", "nuvraNavy"},
        {"nuvra_black", "nuvraBlack"},
        {"nuvra_grey", "nuvraGrey"},
        {"prescriptions", "prescriptions"},
        {"prescriptions_light", "prescriptionsLight"},
        {"assessments", "assessments"},
        {"assessments_light", "assessmentsLight"},
        {"session_builder", "session"},
        {"session_builder_light", "sessionLight"},
        {"icons_color", "iconsColor"},
        {"dashboard", "dashboard"},
        {"dashboard_light", "dashboardLight"},
        {"health_score", "healthScore"},
        {"health_score_light", "healthScoreLight"},
        {"success_state", "successState"},
        {"health_score_background", "healthScoreBackground"},
        {"prescriptions_background", "prescriptionsBackground"},
        {"dashboard_background", "dashboardBackground"},
        {"dashboard_items_background", "dashboardItemsBackground"},
        {"dashboard_icons_color", "dashboardIconsColor"},
        {"slider_input_color", "sliderInputColor"},
        {"slider_input_background_color", "sliderInputBackgroundColor"},
        {"slider_input_icon_color", "sliderInputIconColor"},
        {"cta_button_deactivated", "ctaButtonDeactivated"},
        {"cta_button_activated", "ctaButtonActivated"},
        {"assessments_items_background", "assessmentsItemsBackground"},
        {"assessments_background", "assessmentsBackground"},
        {"assessment_input_button_activated", "assessmentInputButtonActivated"},
        {"assessment_input_button_deactivated", "assessmentInputButtonDeactivated"},
        {"assessment_input_dropdown_activated", "assessmentInputDropdownActivated"},
        {"assessment_input_dropdown_deactivated", "assessmentInputDropdownDeactivated"},
        {"assessment_complete_background", "assessmentCompleteBackground"},
        {"assessment_label_medium", "assessmentLabelMedium"},
        {"sessions_background", "sessionsBackground"},
        {"sessions_items_background", "sessionsItemsBackground"},
        {"session_preview_info_box_background", "sessionPreviewInfoBoxBackground"},
        {"session_workout_background", "sessionWorkoutBackground"},
        {"session_workout_countdown", "sessionWorkoutCountdown"},
    };
    // The key doubles as the row name, so a failure report shows directly which key is wrong.
    for (const auto &[key, field] : keys)
        QTest::newRow(key) << key << field;
}

void ColorThemeTest::eachKeySetsItsField() {
    QFETCH(QString, key);
    QFETCH(QString, field);
    Json map = Json::object();
    // The colour must differ from every default, or the comparison below would not notice that the
    // field was set. Six digits gain full opacity, which gives 0xFF010203.
    map[key.toStdString()] = "#010203";
    const ColorTheme theme = colorThemeFromMap(map);

    // Exactly this field changed, to a swatch of the colour.
    const auto fieldTexts = [](const ColorTheme &t) {
        // Strips the leading "ColorTheme(" and the closing bracket, then splits into "name: value"
        // texts. This relies on no value containing a comma followed by a space.
        return t.toString().mid(int(qstrlen("ColorTheme("))).chopped(1).split(QStringLiteral(", "));
    };
    const QStringList fields = fieldTexts(theme);
    const QStringList defaults = fieldTexts(ColorTheme{});
    // Guards the indexing below and fails when a field is added to toString() without this test
    // being extended.
    QCOMPARE(fields.size(), 42);
    int changed = 0;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (fields[i] == defaults[i])
            continue;
        ++changed;
        // Comparing the name as well as the value catches a key that fills the wrong field, for
        // example the light variant instead of the base colour.
        QCOMPARE(fields[i], field + ": Swatch(0xFF010203)");
    }
    // Zero would mean that the key was ignored, and two or more that it spilled into other fields.
    QCOMPARE(changed, 1);
}

void ColorThemeTest::colourFromMapIsASwatch() {
    // Black makes the shades easy to tell from the base: shade 50 is 0xFF737373, while the dark
    // shades stay at black. The second colour has eight digits, so its alpha of 0x80 must survive
    // in the swatch value.
    const ColorTheme theme = fromMapText(R"({"nuvra_navy": "#000000", "hide_drop_shadow": true,
        "show_assessment_preview_close_icon": true, "cta_button_activated": "#803E66B9"})");
    QVERIFY(theme.nuvraNavy.isSwatch());
    QCOMPARE(theme.nuvraNavy.value, 0xFF000000u);
    QCOMPARE(theme.nuvraNavy.shade(50), std::optional<std::uint32_t>(0xFF737373));
    QCOMPARE(theme.nuvraNavy.shade(900), std::optional<std::uint32_t>(0xFF000000));
    QVERIFY(theme.hideDropShadow);
    QVERIFY(theme.showAssessmentPreviewCloseIcon);
    QCOMPARE(theme.ctaButtonActivated, std::optional<Swatch>(toMaterialColor(0x803E66B9)));
    // The other fields keep their defaults.
    QCOMPARE(theme.nuvraBeige, ColorTheme{}.nuvraBeige);
    QCOMPARE(theme.ctaButtonDeactivated, std::nullopt);
}

// JSON integers and reals must both arrive as a double, and the text form keeps a decimal part
// even for whole numbers, so 12 prints as "12.0".
void ColorThemeTest::radiusIsARealNumber_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<double>("expected");
    QTest::addColumn<QString>("text");
    QTest::newRow("integer") << "12" << 12.0 << "12.0";
    QTest::newRow("real") << "12.5" << 12.5 << "12.5";
    QTest::newRow("zero is a radius, not none") << "0" << 0.0 << "0.0";
}

void ColorThemeTest::radiusIsARealNumber() {
    QFETCH(QString, value);
    QFETCH(double, expected);
    QFETCH(QString, text);
    const ColorTheme theme =
        colorThemeFromMap(json::parse(R"({"cta_button_radius": )" + value.toStdString() + "}"));
    // Comparing optionals keeps a radius of 0 apart from an unset one; a test for truth on the
    // number would confuse them.
    QCOMPARE(theme.ctaButtonRadius, std::optional<double>(expected));
    // The trailing comma marks the end of the value; without it "12.0" would also match a longer
    // number such as 12.05.
    QVERIFY(theme.toString().contains("ctaButtonRadius: " + text + ","));
}

// Each row pairs a bad map with a word the error must contain: the offending key, or "object" when
// the document itself has the wrong type.
void ColorThemeTest::malformedValuesAreErrors_data() {
    QTest::addColumn<QString>("map");
    QTest::addColumn<QString>("named");
    // Types are not converted: the text "true" is no boolean, and in the next row neither is the
    // number 1.
    QTest::newRow("flag as text") << R"({"hide_drop_shadow": "true"})"
                                  << "hide_drop_shadow";
    QTest::newRow("flag as number") << R"({"show_assessment_preview_close_icon": 1})"
                                    << "show_assessment_preview_close_icon";
    QTest::newRow("colour as number") << R"({"nuvra_navy": 1530041})"
                                      << "nuvra_navy";
    QTest::newRow("colour not hex") << R"({"nuvra_navy": "navy"})"
                                    << "nuvra_navy";
    // Empty text is an error, unlike null, which leaves the default in place.
    QTest::newRow("empty colour") << R"({"icons_color": ""})"
                                  << "icons_color";
    QTest::newRow("optional colour as boolean") << R"({"dashboard_background": true})"
                                                << "dashboard_background";
    QTest::newRow("radius as text") << R"({"cta_button_radius": "12"})"
                                    << "cta_button_radius";
    // The array contains a valid key name as an element, but only an object or null is accepted as
    // the map.
    QTest::newRow("map as array") << R"(["nuvra_navy"])"
                                  << "object";
    QTest::newRow("map as text") << R"("#000000")"
                                 << "object";
}

void ColorThemeTest::malformedValuesAreErrors() {
    QFETCH(QString, map);
    QFETCH(QString, named);
    try {
        colorThemeFromMap(json::parse(map.toStdString()));
        QFAIL("no error");
    } catch (const ThemeError &e) {
        // Passing what() as the description prints the real message when the expected word is
        // missing from it.
        QVERIFY2(QString::fromUtf8(e.what()).contains(named), e.what());
    }
}

void ColorThemeTest::copyWithKeepsOmittedFields() {
    // The base differs from the defaults in two fields, so a copyWith that fell back to defaults
    // instead of keeping the base would be noticed.
    const ColorTheme base = fromMapText(R"({"assessments": "#112233", "cta_button_radius": 8})");
    QCOMPARE(base.copyWith({}), base);

    const Swatch navy = toMaterialColor(0xFF000080);
    // Designated initialisers must follow the declaration order of the fields, so a new override
    // has to be inserted at its proper place. Whatever is not named here is taken from the base.
    const ColorTheme changed = base.copyWith({.nuvraNavy = ThemeColor::fromSwatch(navy),
                                              .hideDropShadow = true,
                                              .sliderInputColor = navy});
    QCOMPARE(changed.nuvraNavy, ThemeColor::fromSwatch(navy));
    QVERIFY(changed.hideDropShadow);
    QCOMPARE(changed.sliderInputColor, std::optional<Swatch>(navy));
    QCOMPARE(changed.assessments, base.assessments);
    QCOMPARE(changed.ctaButtonRadius, std::optional<double>(8.0));
}

void ColorThemeTest::equalThemesHashEqual() {
    const char *map = R"({"nuvra_navy": "#000000", "cta_button_radius": 12.5,
                          "sessions_background": "#FFFFFF"})";
    // The map is parsed twice on purpose, giving two separate but equal themes; hashing one object
    // twice would prove less.
    QCOMPARE(qHash(fromMapText(map)), qHash(fromMapText(map)));
    // Equal themes must also agree under a seed other than the default, provided both calls use
    // the same one.
    QCOMPARE(qHash(ColorTheme{}, 7), qHash(colorThemeFromMap(Json::object()), 7));
    // Hashes may collide in general, so this only shows that one chosen pair differs and that the
    // content does enter the hash.
    QVERIFY(qHash(fromMapText(map)) != qHash(ColorTheme{}));
}

QTEST_APPLESS_MAIN(ColorThemeTest)
#include "tst_color_theme.moc"
