#pragma once

// The module's fifteen text styles, built from the host's (or the backend's) "text_styles" map
// and font family, and the corner radii of the UI kit.

#include "core/json_read.h"
#include "theme/color.h"

#include <QFont>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>

namespace nuvra {

// Corner radii of the UI kit, the same on all four corners, in logical pixels.
inline constexpr double kSmallBorderRadiusCircular = 10;
inline constexpr double kMediumBorderRadiusCircular = 20;
inline constexpr double kBigBorderRadiusCircular = 50;

// The family the module ships as its own font.
inline constexpr QStringView kDefaultFontFamily = u"Montserrat";

struct TextStyle {
    QString family;                     // empty: the toolkit's default family
    std::optional<double> size;         // logical pixels; none: the toolkit's default size
    int weight = 400;                   // one of 100, 200, ..., 900
    std::optional<std::uint32_t> color; // 0xAARRGGBB; none: the colour of the surrounding text

    struct Patch {
        std::optional<QString> family;
        std::optional<double> size;
        std::optional<int> weight;
        std::optional<std::uint32_t> color;
    };

    TextStyle copyWith(const Patch &patch) const;
    // Family, pixel size (when set) and weight; the colour is not part of a font.
    QFont toQFont() const;
    // "TextStyle(family: Montserrat, size: 56.0, weight: 700, color: null)"
    QString toString() const;

    bool operator==(const TextStyle &) const = default;
};

struct TextTheme {
    TextStyle displayLarge{kDefaultFontFamily.toString(), 56, 700};
    TextStyle displayMedium{kDefaultFontFamily.toString(), 45, 700};
    TextStyle displaySmall{kDefaultFontFamily.toString(), 20, 600};
    TextStyle headlineLarge{kDefaultFontFamily.toString(), 26, 700};
    TextStyle headlineMedium{kDefaultFontFamily.toString(), 24, 700};
    TextStyle headlineSmall{kDefaultFontFamily.toString(), 16, 700};
    TextStyle titleLarge{kDefaultFontFamily.toString(), 16, 700};
    TextStyle titleMedium{kDefaultFontFamily.toString(), 14, 600};
    TextStyle titleSmall{kDefaultFontFamily.toString(), 14, 700};
    TextStyle bodyLarge{kDefaultFontFamily.toString(), 15, 400};
    TextStyle bodyMedium{kDefaultFontFamily.toString(), 12, 400};
    TextStyle bodySmall{kDefaultFontFamily.toString(), 11, 400};
    TextStyle labelLarge{kDefaultFontFamily.toString(), 16, 500};
    TextStyle labelMedium{kDefaultFontFamily.toString(), 16, 500};
    TextStyle labelSmall{kDefaultFontFamily.toString(), 10, 700};

    // Fields left empty keep their value.
    struct Patch {
        std::optional<TextStyle> displayLarge;
        std::optional<TextStyle> displayMedium;
        std::optional<TextStyle> displaySmall;
        std::optional<TextStyle> headlineLarge;
        std::optional<TextStyle> headlineMedium;
        std::optional<TextStyle> headlineSmall;
        std::optional<TextStyle> titleLarge;
        std::optional<TextStyle> titleMedium;
        std::optional<TextStyle> titleSmall;
        std::optional<TextStyle> bodyLarge;
        std::optional<TextStyle> bodyMedium;
        std::optional<TextStyle> bodySmall;
        std::optional<TextStyle> labelLarge;
        std::optional<TextStyle> labelMedium;
        std::optional<TextStyle> labelSmall;
    };

    TextTheme copyWith(const Patch &patch) const;
    // The same theme with the three body and the three display styles in `argb`.
    TextTheme withBodyAndDisplayColor(std::uint32_t argb) const;
    // "TextTheme(displayLarge: TextStyle(...), ...)", in field order.
    QString toString() const;

    bool operator==(const TextTheme &) const = default;
};

// One style from one entry of the "text_styles" map: "font" (text), "weight" (integer: 100, 200,
// 300, 500, 600, 700, 800 and 900 are kept, anything else is 400) and "size" (integer), each
// optional. Throws ThemeError, naming the key, for an entry that is not an object or a key of the
// wrong type (a size of 14.5 included).
TextStyle getTextStyle(const Json &entry);

// The text theme for a "text_styles" map (a null map counts as empty) and the module's font
// family. A present entry replaces its default style wholly; then every style takes
// `fontFamily`. Throws ThemeError, naming the entry and key, for a malformed map.
TextTheme textThemeFromMap(const Json &textStyles, const QString &fontFamily);

} // namespace nuvra
