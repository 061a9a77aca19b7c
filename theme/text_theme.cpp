/*
 * Parses a text style map into a theme and derives changed copies and a text form from it. A table
 * ties each style's name and map key to its member in the theme and in the patch, so one loop body
 * serves every style. The map reader starts from the default theme, hands each present entry to
 * the single-style parser and then sets the family. Errors from the typed JSON reads are turned
 * into ThemeError on the way out, gaining the entry's key.
 */
#include "theme/text_theme.h"

#include "theme/color.h"

#include <array>
#include <string>
#include <string_view>

namespace nuvra {

namespace {

// A row holds member pointers, not values, so the same constant table works on whichever theme or
// patch is at hand. A style without a row would still compile, but copying with a patch, printing
// and map reading would pass it over.
struct StyleField {
    std::string_view name;
    std::string_view key;
    TextStyle TextTheme::*member;
    std::optional<TextStyle> TextTheme::Patch::*patch;
};

#define NUVRA_STYLE_FIELD(name, key)                                                               \
    StyleField {                                                                                   \
#name, key, &TextTheme::name, &TextTheme::Patch::name                                      \
    }

// In field order; the text form, copy-with and the map reader walk this one table.
constexpr std::array kStyleFields = {
    NUVRA_STYLE_FIELD(displayLarge, "display_large"),
    NUVRA_STYLE_FIELD(displayMedium, "display_medium"),
    NUVRA_STYLE_FIELD(displaySmall, "display_small"),
    NUVRA_STYLE_FIELD(headlineLarge, "headline_large"),
    NUVRA_STYLE_FIELD(headlineMedium, "headline_medium"),
    NUVRA_STYLE_FIELD(headlineSmall, "headline_small"),
    NUVRA_STYLE_FIELD(titleLarge, "title_large"),
    NUVRA_STYLE_FIELD(titleMedium, "title_medium"),
    NUVRA_STYLE_FIELD(titleSmall, "title_small"),
    NUVRA_STYLE_FIELD(bodyLarge, "body_large"),
    NUVRA_STYLE_FIELD(bodyMedium, "body_medium"),
    NUVRA_STYLE_FIELD(bodySmall, "body_small"),
    NUVRA_STYLE_FIELD(labelLarge, "label_large"),
    NUVRA_STYLE_FIELD(labelMedium, "label_medium"),
    NUVRA_STYLE_FIELD(labelSmall, "label_small"),
};

#undef NUVRA_STYLE_FIELD

// Seventeen significant digits let a double survive the trip through text. Whole numbers get a
// decimal part: 56 gives "56", then "56.0", while 1e+20 already has an exponent and stays as it
// is.
QString realText(double value) {
    QString text = QString::number(value, 'g', 17);
    if (!text.contains(u'.') && !text.contains(u'e'))
        text += QStringLiteral(".0");
    return text;
}

// 400 needs no case of its own because the default returns it. An in-between value is not rounded
// to a neighbour: 450 becomes 400, not 500.
int mapWeight(std::int64_t weight) {
    switch (weight) {
    case 100:
    case 200:
    case 300:
    case 500:
    case 600:
    case 700:
    case 800:
    case 900:
        return static_cast<int>(weight);
    default:
        return 400;
    }
}

// A JsonError from the typed reads, as the theme's own error.
template <class Read> auto themeRead(Read &&read) {
    try {
        return read();
    } catch (const JsonError &e) {
        throw ThemeError(e.what());
    }
}

} // namespace

TextStyle TextStyle::copyWith(const Patch &patch) const {
    // An empty optional means "keep", so a patch can replace a size or colour but cannot clear
    // one.
    return {patch.family.value_or(family), patch.size ? patch.size : size,
            patch.weight.value_or(weight), patch.color ? patch.color : color};
}

QFont TextStyle::toQFont() const {
    QFont font;
    if (!family.isEmpty())
        font.setFamilies({family});
    // Pixel sizes are integers in QFont, so a fractional size is rounded here: 14.5 becomes 15.
    if (size)
        font.setPixelSize(qRound(*size));
    font.setWeight(static_cast<QFont::Weight>(weight));
    return font;
}

QString TextStyle::toString() const {
    // One arg call fills all four places in a single pass, so a family name containing "%2" is not
    // itself substituted.
    return QStringLiteral("TextStyle(family: %1, size: %2, weight: %3, color: %4)")
        .arg(family.isEmpty() ? QStringLiteral("null") : family,
             size ? realText(*size) : QStringLiteral("null"), QString::number(weight),
             color ? colorToString(*color) : QStringLiteral("null"));
}

TextTheme TextTheme::copyWith(const Patch &patch) const {
    TextTheme out = *this;
    // A patched style replaces the old one whole; its unset size or colour is not filled from the
    // old style.
    for (const auto &field : kStyleFields)
        if (const auto &style = patch.*field.patch)
            out.*field.member = *style;
    return out;
}

TextTheme TextTheme::withBodyAndDisplayColor(std::uint32_t argb) const {
    TextTheme out = *this;
    for (TextStyle *style : {&out.bodyLarge, &out.bodyMedium, &out.bodySmall, &out.displayLarge,
                             &out.displayMedium, &out.displaySmall})
        style->color = argb;
    return out;
}

QString TextTheme::toString() const {
    QString text = QStringLiteral("TextTheme(");
    for (std::size_t i = 0; i < kStyleFields.size(); ++i) {
        if (i > 0)
            text += QStringLiteral(", ");
        text += QLatin1String(kStyleFields[i].name.data(), qsizetype(kStyleFields[i].name.size()));
        text += QStringLiteral(": ");
        text += (this->*kStyleFields[i].member).toString();
    }
    return text + u')';
}

TextStyle getTextStyle(const Json &entry) {
    if (!entry.is_object())
        throw ThemeError("a text style must be an object, got " + json::typeName(entry));
    return themeRead([&] {
        TextStyle style;
        style.family = json::valueOr<QString>(entry, "font", QString());
        // Read at 64 bits so that mapWeight judges the full number before it is narrowed to int.
        style.weight = mapWeight(json::valueOr<std::int64_t>(entry, "weight", 400));
        // An integer only: a size such as 14.5 is malformed, not rounded.
        if (const auto size = json::optional<std::int64_t>(entry, "size"))
            style.size = static_cast<double>(*size);
        return style;
    });
}

TextTheme textThemeFromMap(const Json &textStyles, const QString &fontFamily) {
    TextTheme theme;
    if (!textStyles.is_null() && !textStyles.is_object())
        throw ThemeError("the text style map must be an object, got " + json::typeName(textStyles));
    for (const auto &field : kStyleFields) {
        TextStyle &style = theme.*field.member;
        if (textStyles.is_object()) {
            const auto it = textStyles.find(field.key);
            if (it != textStyles.end() && !it->is_null()) {
                try {
                    style = getTextStyle(*it);
                } catch (const ThemeError &e) {
                    throw ThemeError("\"" + std::string(field.key) + "\": " + e.what());
                }
            }
        }
        // Runs for defaulted styles too, and after parsing, so an entry's own "font" is
        // type-checked but never kept.
        style.family = fontFamily;
    }
    return theme;
}

} // namespace nuvra
