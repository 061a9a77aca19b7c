/*
 * Reads the host's colour map into a ColorTheme, and copies, blends, prints and hashes such
 * themes. These operations walk one table of fields with forEachField and leave the work on a
 * single value to helpers overloaded on the member's type: read, lerpField, valueText and
 * hashValue. A colour from the map passes through lookup, read and readSwatch, which parses the
 * text and derives the ten shades. A field of a new type therefore needs its own read, valueText
 * and hashValue, while lerpField has a general form that takes the target's value.
 */
#include "theme/color_theme.h"

#include <QHashFunctions>

#include <string>
#include <string_view>
#include <tuple>

namespace nuvra {

namespace {

// One entry per field, in field order: its name in the text form, its key in the "colors" map,
// the member and the member of the patch. Copy-with, the text form, the hash and the map reader
// all walk this one table.
template <class T, class P> struct Field {
    std::string_view name;
    std::string_view key;
    // Pointers to members name a field without tying the entry to an object; `theme.*field.member`
    // applies one to a given theme.
    T ColorTheme::*member;
    P ColorTheme::Patch::*patch;
};
// Spelled out for compilers without deduction for aggregates.
template <class T, class P>
Field(std::string_view, std::string_view, T ColorTheme::*, P ColorTheme::Patch::*) -> Field<T, P>;

// A tuple, because entries for different member types are themselves different types. The order
// here is the order of the text form and of the hash. A key need not mirror its name: `session` is
// read from "session_builder". A member missing from this table would be neither patched, printed,
// hashed nor read from the map.
const auto kFields = std::tuple{
    Field{"nuvraBeige", "nuvra_beige", &ColorTheme::nuvraBeige, &ColorTheme::Patch::nuvraBeige},
    Field{"nuvraNavy", "nuvra_navy", &ColorTheme::nuvraNavy, &ColorTheme::Patch::nuvraNavy},
    Field{"nuvraBlack", "nuvra_black", &ColorTheme::nuvraBlack, &ColorTheme::Patch::nuvraBlack},
    Field{"nuvraGrey", "nuvra_grey", &ColorTheme::nuvraGrey, &ColorTheme::Patch::nuvraGrey},
    Field{"prescriptions", "prescriptions", &ColorTheme::prescriptions,
          &ColorTheme::Patch::prescriptions},
    Field{"prescriptionsLight", "prescriptions_light", &ColorTheme::prescriptionsLight,
          &ColorTheme::Patch::prescriptionsLight},
    Field{"assessments", "assessments", &ColorTheme::assessments, &ColorTheme::Patch::assessments},
    Field{"assessmentsLight", "assessments_light", &ColorTheme::assessmentsLight,
          &ColorTheme::Patch::assessmentsLight},
    Field{"session", "session_builder", &ColorTheme::session, &ColorTheme::Patch::session},
    Field{"sessionLight", "session_builder_light", &ColorTheme::sessionLight,
          &ColorTheme::Patch::sessionLight},
    Field{"iconsColor", "icons_color", &ColorTheme::iconsColor, &ColorTheme::Patch::iconsColor},
    Field{"hideDropShadow", "hide_drop_shadow", &ColorTheme::hideDropShadow,
          &ColorTheme::Patch::hideDropShadow},
    Field{"showAssessmentPreviewCloseIcon", "show_assessment_preview_close_icon",
          &ColorTheme::showAssessmentPreviewCloseIcon,
          &ColorTheme::Patch::showAssessmentPreviewCloseIcon},
    Field{"dashboard", "dashboard", &ColorTheme::dashboard, &ColorTheme::Patch::dashboard},
    Field{"dashboardLight", "dashboard_light", &ColorTheme::dashboardLight,
          &ColorTheme::Patch::dashboardLight},
    Field{"healthScore", "health_score", &ColorTheme::healthScore, &ColorTheme::Patch::healthScore},
    Field{"healthScoreLight", "health_score_light", &ColorTheme::healthScoreLight,
          &ColorTheme::Patch::healthScoreLight},
    Field{"successState", "success_state", &ColorTheme::successState,
          &ColorTheme::Patch::successState},
    Field{"healthScoreBackground", "health_score_background", &ColorTheme::healthScoreBackground,
          &ColorTheme::Patch::healthScoreBackground},
    Field{"prescriptionsBackground", "prescriptions_background",
          &ColorTheme::prescriptionsBackground, &ColorTheme::Patch::prescriptionsBackground},
    Field{"dashboardBackground", "dashboard_background", &ColorTheme::dashboardBackground,
          &ColorTheme::Patch::dashboardBackground},
    Field{"dashboardItemsBackground", "dashboard_items_background",
          &ColorTheme::dashboardItemsBackground, &ColorTheme::Patch::dashboardItemsBackground},
    Field{"dashboardIconsColor", "dashboard_icons_color", &ColorTheme::dashboardIconsColor,
          &ColorTheme::Patch::dashboardIconsColor},
    Field{"sliderInputColor", "slider_input_color", &ColorTheme::sliderInputColor,
          &ColorTheme::Patch::sliderInputColor},
    Field{"sliderInputBackgroundColor", "slider_input_background_color",
          &ColorTheme::sliderInputBackgroundColor, &ColorTheme::Patch::sliderInputBackgroundColor},
    Field{"sliderInputIconColor", "slider_input_icon_color", &ColorTheme::sliderInputIconColor,
          &ColorTheme::Patch::sliderInputIconColor},
    Field{"ctaButtonRadius", "cta_button_radius", &ColorTheme::ctaButtonRadius,
          &ColorTheme::Patch::ctaButtonRadius},
    Field{"ctaButtonDeactivated", "cta_button_deactivated", &ColorTheme::ctaButtonDeactivated,
          &ColorTheme::Patch::ctaButtonDeactivated},
    Field{"ctaButtonActivated", "cta_button_activated", &ColorTheme::ctaButtonActivated,
          &ColorTheme::Patch::ctaButtonActivated},
    Field{"assessmentsItemsBackground", "assessments_items_background",
          &ColorTheme::assessmentsItemsBackground, &ColorTheme::Patch::assessmentsItemsBackground},
    Field{"assessmentsBackground", "assessments_background", &ColorTheme::assessmentsBackground,
          &ColorTheme::Patch::assessmentsBackground},
    Field{"assessmentInputButtonActivated", "assessment_input_button_activated",
          &ColorTheme::assessmentInputButtonActivated,
          &ColorTheme::Patch::assessmentInputButtonActivated},
    Field{"assessmentInputButtonDeactivated", "assessment_input_button_deactivated",
          &ColorTheme::assessmentInputButtonDeactivated,
          &ColorTheme::Patch::assessmentInputButtonDeactivated},
    Field{"assessmentInputDropdownActivated", "assessment_input_dropdown_activated",
          &ColorTheme::assessmentInputDropdownActivated,
          &ColorTheme::Patch::assessmentInputDropdownActivated},
    Field{"assessmentInputDropdownDeactivated", "assessment_input_dropdown_deactivated",
          &ColorTheme::assessmentInputDropdownDeactivated,
          &ColorTheme::Patch::assessmentInputDropdownDeactivated},
    Field{"assessmentCompleteBackground", "assessment_complete_background",
          &ColorTheme::assessmentCompleteBackground,
          &ColorTheme::Patch::assessmentCompleteBackground},
    Field{"assessmentLabelMedium", "assessment_label_medium", &ColorTheme::assessmentLabelMedium,
          &ColorTheme::Patch::assessmentLabelMedium},
    Field{"sessionsBackground", "sessions_background", &ColorTheme::sessionsBackground,
          &ColorTheme::Patch::sessionsBackground},
    Field{"sessionsItemsBackground", "sessions_items_background",
          &ColorTheme::sessionsItemsBackground, &ColorTheme::Patch::sessionsItemsBackground},
    Field{"sessionPreviewInfoBoxBackground", "session_preview_info_box_background",
          &ColorTheme::sessionPreviewInfoBoxBackground,
          &ColorTheme::Patch::sessionPreviewInfoBoxBackground},
    Field{"sessionWorkoutBackground", "session_workout_background",
          &ColorTheme::sessionWorkoutBackground, &ColorTheme::Patch::sessionWorkoutBackground},
    Field{"sessionWorkoutCountdown", "session_workout_countdown",
          &ColorTheme::sessionWorkoutCountdown, &ColorTheme::Patch::sessionWorkoutCountdown},
};

// The fold over the comma operator visits the entries from left to right. `visit` has to be a
// generic callable, since the entry type varies, and only an exception ends the walk early.
template <class F> void forEachField(F &&visit) {
    std::apply([&](const auto &...field) { (visit(field), ...); }, kFields);
}

QString valueText(const ThemeColor &color) {
    return color.toString();
}
QString valueText(bool flag) {
    return flag ? QStringLiteral("true") : QStringLiteral("false");
}
QString valueText(const std::optional<Swatch> &swatch) {
    return swatch ? swatch->toString() : QStringLiteral("null");
}
QString valueText(const std::optional<double> &number) {
    if (!number)
        return QStringLiteral("null");
    // Seventeen significant digits are enough to tell any two doubles apart. The 'g' format drops
    // trailing zeros, so 12 arrives here as "12" and gains ".0" below, while 1e+20 keeps its
    // exponent form.
    QString text = QString::number(*number, 'g', 17);
    // Show a whole radius as a real number, "12.0", as it is held.
    if (!text.contains(u'.') && !text.contains(u'e') && !text.contains(u"inf") &&
        !text.contains(u"nan"))
        text += QStringLiteral(".0");
    return text;
}

std::size_t hashValue(const ThemeColor &color, std::size_t seed) {
    return qHash(color, seed);
}
std::size_t hashValue(bool flag, std::size_t seed) {
    // The `::` is needed: an unqualified call would stop at nuvra's own qHash overloads, because a
    // built-in type adds no namespace to the lookup.
    return ::qHash(flag, seed);
}
std::size_t hashValue(const std::optional<Swatch> &swatch, std::size_t seed) {
    // An absent value contributes just the seed, so it still takes its turn in the theme's hash.
    return swatch ? qHash(*swatch, seed) : seed;
}
std::size_t hashValue(const std::optional<double> &number, std::size_t seed) {
    return number ? ::qHash(*number, seed) : seed;
}

// Being [[noreturn]] lets readSwatch end in a call to this without a return statement after it.
[[noreturn]] void fail(std::string_view key, const std::string &problem) {
    throw ThemeError("\"" + std::string(key) + "\" " + problem);
}

// Reads the value at `key`; nullptr when it is absent or null.
const Json *lookup(const Json &colors, std::string_view key) {
    const auto it = colors.find(key);
    // An explicit null counts as absent, so the field keeps its default instead of failing the
    // type check. The end test must come first, as the end iterator may not be dereferenced. The
    // pointer refers into `colors` and is valid only as long as that map is.
    return it == colors.end() || it->is_null() ? nullptr : &*it;
}

Swatch readSwatch(const Json &value, std::string_view key) {
    // The type is checked before the string is taken by reference, so a number or an object is
    // reported under its key.
    if (!value.is_string())
        fail(key, "must be a hexadecimal colour text, got " + json::typeName(value));
    const QString text = QString::fromStdString(value.get_ref<const std::string &>());
    try {
        return toMaterialColor(fromHex(text));
    } catch (const ThemeError &e) {
        // The colour parser does not know which key it is working for, so its error is thrown anew
        // with the key in front: "nuvra_black" is not a hexadecimal colour: "red".
        fail(key, std::string("is ") + e.what());
    }
}

void read(const Json &value, std::string_view key, ThemeColor &out) {
    // A colour role read from the map becomes a swatch with shades, even if its default was a
    // plain colour.
    out = ThemeColor::fromSwatch(readSwatch(value, key));
}
void read(const Json &value, std::string_view key, std::optional<Swatch> &out) {
    out = readSwatch(value, key);
}
void read(const Json &value, std::string_view key, bool &out) {
    // There is no conversion: 0, 1 or the text "true" is an error.
    if (!value.is_boolean())
        fail(key, "must be a boolean, got " + json::typeName(value));
    out = value.get<bool>();
}
void read(const Json &value, std::string_view key, std::optional<double> &out) {
    // Whole numbers pass as well as fractions, so a radius of 12 is held as 12.0. The range is not
    // checked here.
    if (!value.is_number())
        fail(key, "must be a number, got " + json::typeName(value));
    out = value.get<double>();
}

} // namespace

ColorTheme ColorTheme::copyWith(const Patch &patch) const {
    ColorTheme out = *this;
    forEachField([&](const auto &field) {
        // A member the patch leaves empty keeps this theme's value. The changes go into the copy,
        // so the theme it is called on stays as it was.
        if (const auto &value = patch.*field.patch)
            out.*field.member = *value;
    });
    return out;
}

namespace {

SwatchShades lerpShades(const SwatchShades &from, const SwatchShades &to, double t) {
    SwatchShades out{};
    // The same position stands for the same shade key on both sides, so shade 100 blends with
    // shade 100.
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = lerpArgb(from[i], to[i], t);
    return out;
}

ThemeColor lerpField(const ThemeColor &from, const ThemeColor &to, double t) {
    ThemeColor out = to;
    out.value = lerpArgb(from.value, to.value, t);
    // Shades can be blended only when both colours have them. Otherwise the target's shades, or
    // their absence, apply at once while the main value still blends: halfway from a plain colour
    // to a swatch, the value is in between but the shades are already the target's.
    if (from.shades && to.shades)
        out.shades = lerpShades(*from.shades, *to.shades, t);
    return out;
}

std::optional<Swatch> lerpField(const std::optional<Swatch> &from, const std::optional<Swatch> &to,
                                double t) {
    // An optional swatch does not fade in or out; if either side is missing, the target is taken
    // whole, whatever `t` is.
    if (!from || !to)
        return to;
    return Swatch{lerpArgb(from->value, to->value, t), lerpShades(from->shades, to->shades, t)};
}

// Overload resolution prefers the two functions above for colours and swatches, so this template
// receives the flags and the optional number. They have no blend and switch to the target's value
// straight away, even at t = 0.
template <class T> T lerpField(const T &, const T &to, double) {
    return to;
}

} // namespace

ColorTheme lerpColorTheme(const ColorTheme &from, const ColorTheme &to, double t) {
    ColorTheme out = to;
    forEachField([&](const auto &field) {
        // The end point is read from `to`, not from `out`, so the result does not depend on what
        // has already been written.
        out.*field.member = lerpField(from.*field.member, to.*field.member, t);
    });
    return out;
}

QString ColorTheme::toString() const {
    QString text = QStringLiteral("ColorTheme(");
    bool first = true;
    forEachField([&](const auto &field) {
        if (!first)
            text += QStringLiteral(", ");
        first = false;
        // The length is passed along because a string_view does not promise a terminating zero.
        // Latin-1 is sufficient, as the names in the table are plain ASCII.
        text += QLatin1String(field.name.data(), qsizetype(field.name.size()));
        text += QStringLiteral(": ");
        text += valueText(this->*field.member);
    });
    return text + u')';
}

std::size_t qHash(const ColorTheme &theme, std::size_t seed) noexcept {
    std::size_t hash = seed;
    forEachField([&](const auto &field) {
        // Feeding the running hash back in makes the position count: two themes with the same
        // colours in swapped roles normally hash differently.
        hash = qHashMulti(seed, hash, hashValue(theme.*field.member, seed));
    });
    return hash;
}

ColorTheme colorThemeFromMap(const Json &colors) {
    ColorTheme theme;
    // A null map means no customisation and yields the defaults; any other value that is not an
    // object is an error.
    if (colors.is_null())
        return theme;
    if (!colors.is_object())
        throw ThemeError("the colour map must be an object, got " + json::typeName(colors));
    forEachField([&](const auto &field) {
        // The member's type picks the read overload, and with it the JSON type that is accepted.
        // Fields without a value keep their defaults, and keys outside the table are ignored. The
        // first bad value in table order throws, so the caller never receives a half-filled theme.
        if (const Json *value = lookup(colors, field.key))
            read(*value, field.key, theme.*field.member);
    });
    return theme;
}

} // namespace nuvra
