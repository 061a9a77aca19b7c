/*
 * Derives the application theme from the host's keys and the colour and text themes, and blends
 * two finished application themes. buildAppTheme starts from AppTheme's defaults and overwrites
 * what the inputs decide. lerpAppTheme starts from a copy of the target and blends colours into
 * it, so sizes, flags and texts are the target's from the first step on.
 */
#include "theme/app_theme.h"

#include "theme/color.h"

namespace nuvra {

namespace {

// With a colour missing on either side there is nothing to blend, so the target is returned as it
// is, even at t = 0.
std::optional<std::uint32_t> lerpOptional(const std::optional<std::uint32_t> &from,
                                          const std::optional<std::uint32_t> &to, double t) {
    if (!from || !to)
        return to;
    return lerpArgb(*from, *to, t);
}

// `out` must already hold the target style: its colour is read as the end point and then
// overwritten, so a second call on the same style would blend twice.
void lerpStyleColor(TextStyle &out, const TextStyle &from, double t) {
    out.color = lerpOptional(from.color, out.color, t);
}

} // namespace

AppTheme lerpAppTheme(const AppTheme &from, const AppTheme &to, double t) {
    AppTheme out = to;
    out.primary = lerpArgb(from.primary, to.primary, t);
    out.appBarBackground = lerpArgb(from.appBarBackground, to.appBarBackground, t);
    out.appBarForeground = lerpArgb(from.appBarForeground, to.appBarForeground, t);
    out.outlinedButtonBorder = lerpArgb(from.outlinedButtonBorder, to.outlinedButtonBorder, t);
    out.filledButtonBackground =
        lerpOptional(from.filledButtonBackground, to.filledButtonBackground, t);
    out.filledButtonDisabledBackground =
        lerpOptional(from.filledButtonDisabledBackground, to.filledButtonDisabledBackground, t);
    lerpStyleColor(out.appBarTitle, from.appBarTitle, t);
    TextTheme &text = out.textTheme;
    const TextTheme &was = from.textTheme;
    // The pairs hold pointers because the loop variables are copies; `style` points into `out`, so
    // the blended colour lands in the result.
    for (auto [style, previous] : {std::pair{&text.displayLarge, &was.displayLarge},
                                   {&text.displayMedium, &was.displayMedium},
                                   {&text.displaySmall, &was.displaySmall},
                                   {&text.bodyLarge, &was.bodyLarge},
                                   {&text.bodyMedium, &was.bodyMedium},
                                   {&text.bodySmall, &was.bodySmall}})
        lerpStyleColor(*style, *previous, t);
    return out;
}

AppTheme buildAppTheme(const ModuleKeys &keys, const ColorTheme &colors, const TextTheme &text) {
    AppTheme t;
    t.primary = fromHex(keys.primaryColor);
    t.textTheme = text.withBodyAndDisplayColor(colors.nuvraBlack.value);

    t.appBarTransparent = keys.isAppBarTransparent;
    t.appBarForeground = keys.isAppBarTransparent ? t.primary : 0xFFFFFFFF;
    t.appBarBackground = keys.isAppBarTransparent ? 0x00000000 : t.primary;
    // From the text theme as the host gave it, not the recoloured one.
    t.appBarTitle = text.labelMedium;
    // Colour and family are set after the style is assigned, since the assignment would overwrite
    // them.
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
