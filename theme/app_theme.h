#pragma once

// The application theme that the root view derives from the keys and the two themes: colour
// scheme, app bar, the three button kinds and the recoloured text theme.

#include "bridge/module_keys.h"
#include "theme/color_theme.h"
#include "theme/text_theme.h"

#include <cstdint>
#include <optional>

namespace nuvra {

struct AppTheme {
    std::uint32_t primary = 0xFF3E66B9;
    std::uint32_t onPrimary = 0xFFFFFFFF;
    std::uint32_t secondary = 0xFF03DAC6;
    std::uint32_t onSecondary = 0xFF000000;
    std::uint32_t error = 0xFFB00020;
    std::uint32_t onError = 0xFFFFFFFF;
    std::uint32_t background = 0xFFFFFFFF;
    std::uint32_t onBackground = 0xFF000000;
    std::uint32_t surface = 0xFFFFFFFF;
    std::uint32_t onSurface = 0xFF000000;
    std::uint32_t pageBackground = 0xFFFFFFFF;

    // Application texts: the text theme with body and display styles in nuvraBlack.
    TextTheme textTheme;

    bool appBarTransparent = false;
    std::uint32_t appBarBackground = 0xFF3E66B9; // transparent (0) when appBarTransparent
    std::uint32_t appBarForeground = 0xFFFFFFFF; // icons and title
    TextStyle appBarTitle;

    // All three button kinds: 300 x 50 with corner radius buttonRadius.
    double buttonWidth = 300;
    double buttonHeight = 50;
    double buttonRadius = 50;
    double filledButtonElevation = 6;
    TextStyle buttonText; // label large, filled and text buttons
    std::uint32_t filledButtonForeground = 0xFFFFFFFF;
    std::optional<std::uint32_t> filledButtonBackground; // none: the toolkit's default
    std::optional<std::uint32_t> filledButtonDisabledBackground;
    std::uint32_t outlinedButtonBorder = 0xFF3E66B9;
    double outlinedButtonBorderWidth = 1;

    QString title = QStringLiteral("NUVRA SDK Module");
    // The root view's identity: a new start page discards the whole navigation.
    QString viewKey = QStringLiteral("key-splash-page");

    bool operator==(const AppTheme &) const = default;
};

// The application theme a fraction `t` (0 to 1) of the way from `from` to `to`: colours are
// interpolated, everything else is `to`'s.
AppTheme lerpAppTheme(const AppTheme &from, const AppTheme &to, double t);

// Throws ThemeError when keys.primaryColor is not hexadecimal.
AppTheme buildAppTheme(const ModuleKeys &keys, const ColorTheme &colors, const TextTheme &text);

} // namespace nuvra
