#pragma once

// Colours of the theme: hexadecimal texts from the host, ten-shade swatches derived from one
// colour, and the colour value the theme's roles hold.

#include <QColor>
#include <QString>
#include <QStringView>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>

namespace nuvra {

// A malformed theme map or colour text. The message names the key or the text.
class ThemeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Colour (0xAARRGGBB) from hexadecimal text. A text of exactly 6 or 7 characters gets full
// opacity in front ("#3E66B9" and "3E66B9" are 0xFF3E66B9); the first "#", wherever it stands, is
// dropped; the rest is read as one hexadecimal number and its low 32 bits are the colour, so a
// longer text keeps only its last eight digits. Short forms are not expanded: "#FFF" is
// 0x00000FFF. Anything but hexadecimal digits (a sign, a space, an empty text) is a ThemeError.
std::uint32_t fromHex(QStringView text);

// "0xAARRGGBB", upper case.
QString colorToString(std::uint32_t argb);

// The ten shades of a swatch, lightest first, keyed 50, 100, 200, ..., 900.
using SwatchShades = std::array<std::uint32_t, 10>;
inline constexpr std::array<int, 10> kSwatchShadeKeys = {50,  100, 200, 300, 400,
                                                         500, 600, 700, 800, 900};

// A colour together with its ten shades, as toMaterialColor derives them.
struct Swatch {
    std::uint32_t value = 0; // the colour itself, alpha kept
    SwatchShades shades{};

    // The shade keyed 50, 100, ..., 900; none for any other key.
    std::optional<std::uint32_t> shade(int key) const;
    QColor toQColor() const { return QColor::fromRgba(value); }
    QString toString() const;

    bool operator==(const Swatch &) const = default;
};

// Lightens (shades 50 to 400) or darkens (600 to 900) the colour's channels towards white or
// black; shade 500 is the colour itself. Shades are fully opaque; the swatch's value keeps the
// input's alpha.
Swatch toMaterialColor(std::uint32_t argb);

// The value of a colour role: a plain colour (the built-in defaults) or a swatch (every colour
// read from the host's map), so that screens may ask a role for a shade.
// The colour a fraction `t` (0 to 1) of the way from `from` to `to`, channel by channel.
std::uint32_t lerpArgb(std::uint32_t from, std::uint32_t to, double t);

struct ThemeColor {
    std::uint32_t value = 0xFF000000;
    std::optional<SwatchShades> shades; // none for a plain colour

    static ThemeColor plain(std::uint32_t argb) { return {argb, std::nullopt}; }
    static ThemeColor fromSwatch(const Swatch &swatch) { return {swatch.value, swatch.shades}; }

    bool isSwatch() const { return shades.has_value(); }
    std::optional<Swatch> swatch() const;
    // None for a plain colour or a key other than 50, 100, ..., 900.
    std::optional<std::uint32_t> shade(int key) const;
    QColor toQColor() const { return QColor::fromRgba(value); }
    // "0xAARRGGBB" for a plain colour, "Swatch(0xAARRGGBB)" for a swatch.
    QString toString() const;

    bool operator==(const ThemeColor &) const = default;
};

std::size_t qHash(const Swatch &swatch, std::size_t seed = 0) noexcept;
std::size_t qHash(const ThemeColor &color, std::size_t seed = 0) noexcept;

} // namespace nuvra
