#pragma once

// The named colour roles of the module, two flags and the button radius, built from the host's
// (or the backend's) "colors" map. Roles with a default are never empty; the others stay empty
// when their key is absent, and the screens that read them have a fallback of their own.

#include "core/json_read.h"
#include "theme/color.h"

#include <QString>

#include <cstddef>
#include <optional>

namespace nuvra {

struct ColorTheme {
    ThemeColor nuvraBeige = ThemeColor::plain(0xFFF9F7F4);
    ThemeColor nuvraNavy = ThemeColor::plain(0xFF172957);
    ThemeColor nuvraBlack = ThemeColor::plain(0xFF4F4F4F);
    ThemeColor nuvraGrey = ThemeColor::plain(0xFF4F4F4F);
    ThemeColor prescriptions = ThemeColor::plain(0xFF38BFA7);
    ThemeColor prescriptionsLight = ThemeColor::plain(0xFFEAF9F6);
    ThemeColor assessments = ThemeColor::plain(0xFF3E66B9);
    ThemeColor assessmentsLight = ThemeColor::plain(0xFFE7EBF4);
    ThemeColor session = ThemeColor::plain(0xFFF58E65);
    ThemeColor sessionLight = ThemeColor::plain(0xFFFEF3EF);
    ThemeColor iconsColor = ThemeColor::plain(0xFF172957);
    bool hideDropShadow = false;
    bool showAssessmentPreviewCloseIcon = false;
    ThemeColor dashboard = ThemeColor::plain(0xFFF1EBE3);
    ThemeColor dashboardLight = ThemeColor::plain(0xFFF5F1EB);
    ThemeColor healthScore = ThemeColor::plain(0xFF172957);
    ThemeColor healthScoreLight = ThemeColor::plain(0xFFE7E9EE);
    ThemeColor successState = ThemeColor::plain(0xFF43BE4D);
    std::optional<Swatch> healthScoreBackground;
    std::optional<Swatch> prescriptionsBackground;
    std::optional<Swatch> dashboardBackground;
    std::optional<Swatch> dashboardItemsBackground;
    std::optional<Swatch> dashboardIconsColor;
    std::optional<Swatch> sliderInputColor;
    std::optional<Swatch> sliderInputBackgroundColor;
    std::optional<Swatch> sliderInputIconColor;
    std::optional<double> ctaButtonRadius;
    std::optional<Swatch> ctaButtonDeactivated;
    std::optional<Swatch> ctaButtonActivated;
    std::optional<Swatch> assessmentsItemsBackground;
    std::optional<Swatch> assessmentsBackground;
    std::optional<Swatch> assessmentInputButtonActivated;
    std::optional<Swatch> assessmentInputButtonDeactivated;
    std::optional<Swatch> assessmentInputDropdownActivated;
    std::optional<Swatch> assessmentInputDropdownDeactivated;
    std::optional<Swatch> assessmentCompleteBackground;
    std::optional<Swatch> assessmentLabelMedium;
    std::optional<Swatch> sessionsBackground;
    std::optional<Swatch> sessionsItemsBackground;
    std::optional<Swatch> sessionPreviewInfoBoxBackground;
    std::optional<Swatch> sessionWorkoutBackground;
    std::optional<Swatch> sessionWorkoutCountdown;

    // Fields left empty keep their value.
    struct Patch {
        std::optional<ThemeColor> nuvraBeige;
        std::optional<ThemeColor> nuvraNavy;
        std::optional<ThemeColor> nuvraBlack;
        std::optional<ThemeColor> nuvraGrey;
        std::optional<ThemeColor> prescriptions;
        std::optional<ThemeColor> prescriptionsLight;
        std::optional<ThemeColor> assessments;
        std::optional<ThemeColor> assessmentsLight;
        std::optional<ThemeColor> session;
        std::optional<ThemeColor> sessionLight;
        std::optional<ThemeColor> iconsColor;
        std::optional<bool> hideDropShadow;
        std::optional<bool> showAssessmentPreviewCloseIcon;
        std::optional<ThemeColor> dashboard;
        std::optional<ThemeColor> dashboardLight;
        std::optional<ThemeColor> healthScore;
        std::optional<ThemeColor> healthScoreLight;
        std::optional<ThemeColor> successState;
        std::optional<Swatch> healthScoreBackground;
        std::optional<Swatch> prescriptionsBackground;
        std::optional<Swatch> dashboardBackground;
        std::optional<Swatch> dashboardItemsBackground;
        std::optional<Swatch> dashboardIconsColor;
        std::optional<Swatch> sliderInputColor;
        std::optional<Swatch> sliderInputBackgroundColor;
        std::optional<Swatch> sliderInputIconColor;
        std::optional<double> ctaButtonRadius;
        std::optional<Swatch> ctaButtonDeactivated;
        std::optional<Swatch> ctaButtonActivated;
        std::optional<Swatch> assessmentsItemsBackground;
        std::optional<Swatch> assessmentsBackground;
        std::optional<Swatch> assessmentInputButtonActivated;
        std::optional<Swatch> assessmentInputButtonDeactivated;
        std::optional<Swatch> assessmentInputDropdownActivated;
        std::optional<Swatch> assessmentInputDropdownDeactivated;
        std::optional<Swatch> assessmentCompleteBackground;
        std::optional<Swatch> assessmentLabelMedium;
        std::optional<Swatch> sessionsBackground;
        std::optional<Swatch> sessionsItemsBackground;
        std::optional<Swatch> sessionPreviewInfoBoxBackground;
        std::optional<Swatch> sessionWorkoutBackground;
        std::optional<Swatch> sessionWorkoutCountdown;
    };

    ColorTheme copyWith(const Patch &patch) const;
    // "ColorTheme(nuvraBeige: 0xFFF9F7F4, ..., ctaButtonRadius: null, ...)", in field order.
    QString toString() const;

    bool operator==(const ColorTheme &) const = default;
};

std::size_t qHash(const ColorTheme &theme, std::size_t seed = 0) noexcept;

// The theme for a "colors" map: a colour read from the map becomes a swatch, an absent or null
// key its default (or none). A null map counts as empty. Throws ThemeError, naming the key, for a
// map that is not an object, a colour that is not hexadecimal text, a flag that is not a boolean
// or a "cta_button_radius" that is not a number.
ColorTheme colorThemeFromMap(const Json &colors);

// The theme a fraction `t` (0 to 1) of the way from `from` to `to`: colours are interpolated
// (a colour that appears or disappears switches at once), flags and the radius are `to`'s.
ColorTheme lerpColorTheme(const ColorTheme &from, const ColorTheme &to, double t);

} // namespace nuvra
