#include "theme/app_theme.h"

#include "theme/color.h"

namespace nuvra {

AppTheme buildAppTheme(const ModuleKeys &keys, const ColorTheme &colors, const TextTheme &text) {
    AppTheme t;
    t.primary = fromHex(keys.primaryColor);
    t.textTheme = text.withBodyAndDisplayColor(colors.nuvraBlack.value);

    t.appBarTransparent = keys.isAppBarTransparent;
    t.appBarForeground = keys.isAppBarTransparent ? t.primary : 0xFFFFFFFF;
    t.appBarBackground = keys.isAppBarTransparent ? 0x00000000 : t.primary;
    // From the text theme as the host gave it, not the recoloured one.
    t.appBarTitle = text.labelMedium;
    t.appBarTitle.color = t.appBarForeground;
    t.appBarTitle.family = keys.fontFamily;

    t.buttonRadius = colors.ctaButtonRadius.value_or(kBigBorderRadiusCircular);
    t.filledButtonElevation = colors.hideDropShadow ? 0 : 6;
    t.buttonText = text.labelLarge;
    if (colors.ctaButtonActivated)
        t.filledButtonBackground = colors.ctaButtonActivated->value;
    if (colors.ctaButtonDeactivated)
        t.filledButtonDisabledBackground = colors.ctaButtonDeactivated->value;
    t.outlinedButtonBorder = t.primary;
    t.viewKey = QStringLiteral("key-") + keys.startingPage;
    return t;
}

} // namespace nuvra
