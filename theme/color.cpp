/*
 * Parses hexadecimal text into 32-bit ARGB colours, blends colours channel by channel and derives
 * ten-shade swatches from a single colour. toMaterialColor fills the shade array in key order, and
 * both shade lookups find their position in it through shadeIndex. Malformed text ends in a
 * ThemeError, while an unknown shade key just gives an empty optional.
 */
#include "theme/color.h"

#include <QHashFunctions>

#include <cmath>

namespace nuvra {

std::uint32_t fromHex(QStringView text) {
    // The length counts the "#" too. Seven digits without one also get the prefix: "1234567"
    // becomes 0xFF1234567, of which the low 32 bits, 0xF1234567, remain.
    const bool addOpacity = text.size() == 6 || text.size() == 7;
    // This is -1 without a "#", which no index equals. A second "#" is not skipped and fails the
    // digit test.
    const qsizetype hash = text.indexOf(u'#');

    // The low 32 bits come out of unsigned wrap-around, whatever the number of digits.
    std::uint32_t value = addOpacity ? 0xFFu : 0u;
    qsizetype digits = addOpacity ? 2 : 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (i == hash)
            continue;
        const char16_t c = text[i].unicode();
        std::uint32_t digit;
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (c >= u'a' && c <= u'f')
            digit = c - u'a' + 10;
        else if (c >= u'A' && c <= u'F')
            digit = c - u'A' + 10;
        else
            throw ThemeError("not a hexadecimal colour: \"" + text.toString().toStdString() + "\"");
        value = (value << 4) | digit;
        ++digits;
    }
    // An empty text or a lone "#" gets here without a digit; unchecked, it would pass as
    // 0x00000000.
    if (digits == 0)
        throw ThemeError("not a hexadecimal colour: \"" + text.toString().toStdString() + "\"");
    return value;
}

std::uint32_t lerpArgb(std::uint32_t from, std::uint32_t to, double t) {
    std::uint32_t out = 0;
    // Blending each byte on its own keeps one channel from carrying into the next. From 0x00 to
    // 0xFF at t = 0.5 gives 127.5, rounded to 0x80. A `t` outside 0 to 1 could leave the byte
    // range and spill into other channels.
    for (int shift = 24; shift >= 0; shift -= 8) {
        const double a = (from >> shift) & 0xFF;
        const double b = (to >> shift) & 0xFF;
        out |= std::uint32_t(std::lround(a + (b - a) * t)) << shift;
    }
    return out;
}

QString colorToString(std::uint32_t argb) {
    return "0x" + QString::number(argb, 16).rightJustified(8, u'0').toUpper();
}

namespace {

std::optional<std::size_t> shadeIndex(int key) {
    // Key 50 takes position 0, so 100 to 900 fall on 1 to 9; 150 or 1000 has no position.
    if (key == 50)
        return 0;
    if (key >= 100 && key <= 900 && key % 100 == 0)
        return static_cast<std::size_t>(key / 100);
    return std::nullopt;
}

} // namespace

std::optional<std::uint32_t> Swatch::shade(int key) const {
    if (const auto index = shadeIndex(key))
        return shades[*index];
    return std::nullopt;
}

QString Swatch::toString() const {
    return "Swatch(" + colorToString(value) + ")";
}

Swatch toMaterialColor(std::uint32_t argb) {
    // Computed in double, in this order, so that every shade matches the reference values.
    std::array<double, 10> strengths{};
    strengths[0] = 0.05;
    for (int i = 1; i <= 9; ++i)
        strengths[i] = 0.1 * i;

    const int channels[3] = {static_cast<int>((argb >> 16) & 0xFF),
                             static_cast<int>((argb >> 8) & 0xFF), static_cast<int>(argb & 0xFF)};
    Swatch swatch{argb, {}};
    for (std::size_t i = 0; i < strengths.size(); ++i) {
        const double d = 0.5 - strengths[i];
        std::uint32_t shade = 0;
        for (int c : channels) {
            // A positive `d` moves the channel towards 255, a negative one towards 0. For c = 62,
            // shade 50 has d = 0.45 and adds round(193 * 0.45) = 87, giving 149; shade 900 has d =
            // -0.4 and adds round(62 * -0.4) = -25, giving 37. As `d` stays within half either
            // way, the result cannot leave 0 to 255.
            const int f = d < 0 ? c : 255 - c;
            const int shaded = c + static_cast<int>(std::round(f * d)); // halves away from zero
            shade = shade << 8 | static_cast<std::uint32_t>(shaded);
        }
        swatch.shades[i] = 0xFF000000u | shade;
    }
    return swatch;
}

std::optional<Swatch> ThemeColor::swatch() const {
    if (!shades)
        return std::nullopt;
    return Swatch{value, *shades};
}

std::optional<std::uint32_t> ThemeColor::shade(int key) const {
    if (!shades)
        return std::nullopt;
    if (const auto index = shadeIndex(key))
        return (*shades)[*index];
    return std::nullopt;
}

QString ThemeColor::toString() const {
    return shades ? "Swatch(" + colorToString(value) + ")" : colorToString(value);
}

std::size_t qHash(const Swatch &swatch, std::size_t seed) noexcept {
    return qHashMulti(seed, swatch.value,
                      qHashRange(swatch.shades.begin(), swatch.shades.end(), seed));
}

std::size_t qHash(const ThemeColor &color, std::size_t seed) noexcept {
    const std::size_t shades =
        color.shades ? qHashRange(color.shades->begin(), color.shades->end(), seed) : 0;
    // The flag keeps a plain colour distinct from a swatch whose shades happen to hash to 0.
    return qHashMulti(seed, color.value, color.shades.has_value(), shades);
}

} // namespace nuvra
