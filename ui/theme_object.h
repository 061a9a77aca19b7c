/*
 * Publishes colours, fonts and measures as properties of a QML singleton, most of them declared by
 * the macros below together with their getters. Themed getters read the currently shown pair,
 * `m_colors` and `m_app`, and share one changed() signal, so a single emission refreshes them all.
 * Behind them, reload() fetches a new target, step() keeps time and show() writes the blended
 * result into the shown pair. Fixed colours and the kit's corner radii are constants and stand
 * outside this cycle.
 */
#pragma once

// The themes as QML sees them: one Theme per module engine. Every colour and text style of the
// views comes from here. While a theme map is malformed the built-in defaults are shown.

#include "core/clock.h"
#include "core/provider.h"
#include "theme/app_theme.h"
#include "theme/color_theme.h"
#include "theme/kit_colors.h"
#include "theme/text_theme.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace nuvra {

// Declares the property and its getter in one go. `name` must also be a member of ColorTheme,
// because the getter reads `m_colors.name.value`. The conversion goes through fromRgba() because
// QColor's own QRgb constructor ignores alpha: 0x80FF0000 has to stay a half-transparent red. The
// expansion ends in `private:`, so whatever follows the last use has to open its own access
// section.
#define NUVRA_COLOR_ROLE(name)                                                                     \
    Q_PROPERTY(QColor name READ name NOTIFY changed)                                               \
public:                                                                                            \
    QColor name() const {                                                                          \
        return QColor::fromRgba(m_colors.name.value);                                              \
    }                                                                                              \
                                                                                                   \
private:
// The type is QVariant so that a role the theme leaves out reaches QML as undefined and can be
// told apart from every real colour, transparent included.
#define NUVRA_OPTIONAL_ROLE(name)                                                                  \
    Q_PROPERTY(QVariant name READ name NOTIFY changed)                                             \
public:                                                                                            \
    QVariant name() const {                                                                        \
        return optionalColor(m_colors.name);                                                       \
    }                                                                                              \
                                                                                                   \
private:
// An optional role as the screens show it: the host's colour, or the screens' fallback.
#define NUVRA_SHOWN_ROLE(name, role, fallback)                                                     \
    Q_PROPERTY(QColor name READ name NOTIFY changed)                                               \
public:                                                                                            \
    QColor name() const {                                                                          \
        return m_colors.role ? QColor::fromRgba(m_colors.role->value) : fallback;                  \
    }                                                                                              \
                                                                                                   \
private:
// CONSTANT tells QML that no change signal will come and that a binding need not watch the value.
// Only values that do not depend on the theme may therefore go through this macro.
#define NUVRA_FIXED_COLOR(name, argb)                                                              \
    Q_PROPERTY(QColor name READ name CONSTANT)                                                     \
public:                                                                                            \
    QColor name() const {                                                                          \
        return QColor::fromRgba(argb);                                                             \
    }                                                                                              \
                                                                                                   \
private:
// Reads through moduleFont(), not font(), so whichever style a view asks for first also gets the
// fonts registered. A QFont is built on each read.
#define NUVRA_TEXT_STYLE(name)                                                                     \
    Q_PROPERTY(QFont name READ name NOTIFY changed)                                                \
public:                                                                                            \
    QFont name() const {                                                                           \
        return moduleFont(m_app.textTheme.name);                                                   \
    }                                                                                              \
                                                                                                   \
private:

// Keeps three pairs of themes: the shown one, the one a change started from and the one it goes
// to. Since the themed properties share one signal, each step of a change re-evaluates every
// binding on them, roughly a dozen times in 200 ms. The fallback of a shown role is an expression
// evaluated on each read, so it follows the theme too: `sessionCountdown` is
// `sessionWorkoutCountdown` when that is set, otherwise whatever session() returns at that moment.
class ThemeObject : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Theme)
    QML_SINGLETON

    NUVRA_COLOR_ROLE(nuvraBeige)
    NUVRA_COLOR_ROLE(nuvraNavy)
    NUVRA_COLOR_ROLE(nuvraBlack)
    NUVRA_COLOR_ROLE(nuvraGrey)
    NUVRA_COLOR_ROLE(prescriptions)
    NUVRA_COLOR_ROLE(prescriptionsLight)
    NUVRA_COLOR_ROLE(assessments)
    NUVRA_COLOR_ROLE(assessmentsLight)
    NUVRA_COLOR_ROLE(session)
    NUVRA_COLOR_ROLE(sessionLight)
    NUVRA_COLOR_ROLE(iconsColor)
    NUVRA_COLOR_ROLE(dashboard)
    NUVRA_COLOR_ROLE(dashboardLight)
    NUVRA_COLOR_ROLE(healthScore)
    NUVRA_COLOR_ROLE(healthScoreLight)
    NUVRA_COLOR_ROLE(successState)

    NUVRA_OPTIONAL_ROLE(healthScoreBackground)
    NUVRA_OPTIONAL_ROLE(prescriptionsBackground)
    NUVRA_OPTIONAL_ROLE(dashboardBackground)
    NUVRA_OPTIONAL_ROLE(dashboardItemsBackground)
    NUVRA_OPTIONAL_ROLE(dashboardIconsColor)
    NUVRA_OPTIONAL_ROLE(sliderInputColor)
    NUVRA_OPTIONAL_ROLE(sliderInputBackgroundColor)
    NUVRA_OPTIONAL_ROLE(sliderInputIconColor)
    NUVRA_OPTIONAL_ROLE(ctaButtonDeactivated)
    NUVRA_OPTIONAL_ROLE(ctaButtonActivated)
    NUVRA_OPTIONAL_ROLE(assessmentsItemsBackground)
    NUVRA_OPTIONAL_ROLE(assessmentsBackground)
    NUVRA_OPTIONAL_ROLE(assessmentInputButtonActivated)
    NUVRA_OPTIONAL_ROLE(assessmentInputButtonDeactivated)
    NUVRA_OPTIONAL_ROLE(assessmentInputDropdownActivated)
    NUVRA_OPTIONAL_ROLE(assessmentInputDropdownDeactivated)
    NUVRA_OPTIONAL_ROLE(assessmentCompleteBackground)
    NUVRA_OPTIONAL_ROLE(assessmentLabelMedium)
    NUVRA_OPTIONAL_ROLE(sessionsBackground)
    NUVRA_OPTIONAL_ROLE(sessionsItemsBackground)
    NUVRA_OPTIONAL_ROLE(sessionPreviewInfoBoxBackground)
    NUVRA_OPTIONAL_ROLE(sessionWorkoutBackground)
    NUVRA_OPTIONAL_ROLE(sessionWorkoutCountdown)

    // The optional roles resolved once, each with the fallback its screens use.
    NUVRA_SHOWN_ROLE(healthScorePanel, healthScoreBackground, white())
    NUVRA_SHOWN_ROLE(dashboardPanel, dashboardBackground, white())
    NUVRA_SHOWN_ROLE(dashboardTile, dashboardItemsBackground, transparent())
    NUVRA_SHOWN_ROLE(assessmentsItem, assessmentsItemsBackground, nuvraBeige())
    NUVRA_SHOWN_ROLE(assessmentLabel, assessmentLabelMedium, assessments())
    NUVRA_SHOWN_ROLE(assessmentCompletePage, assessmentCompleteBackground, assessmentsLight())
    NUVRA_SHOWN_ROLE(sessionsPanel, sessionsBackground, white())
    NUVRA_SHOWN_ROLE(sessionsItem, sessionsItemsBackground, white())
    NUVRA_SHOWN_ROLE(sessionPreviewInfoBox, sessionPreviewInfoBoxBackground, white())
    NUVRA_SHOWN_ROLE(sessionWorkoutPage, sessionWorkoutBackground, nuvraBeige())
    NUVRA_SHOWN_ROLE(sessionCountdown, sessionWorkoutCountdown, session())
    NUVRA_SHOWN_ROLE(prescriptionCountdown, sessionWorkoutCountdown, prescriptions())
    // The feature buttons: `ctaButtonActivated`, else the feature's colour.
    NUVRA_SHOWN_ROLE(assessmentsButton, ctaButtonActivated, assessments())
    NUVRA_SHOWN_ROLE(sessionButton, ctaButtonActivated, session())
    NUVRA_SHOWN_ROLE(prescriptionsButton, ctaButtonActivated, prescriptions())

    // Colours made from roles.
    Q_PROPERTY(QColor healthScoreTrack READ healthScoreTrack NOTIFY changed)
    Q_PROPERTY(QColor timelineConnector READ timelineConnector NOTIFY changed)
    Q_PROPERTY(QColor navyInk READ navyInk NOTIFY changed)

    // The fixed colours (theme/kit_colors.h).
    NUVRA_FIXED_COLOR(white, kit_colors::kWhite)
    NUVRA_FIXED_COLOR(transparent, kit_colors::kTransparent)
    NUVRA_FIXED_COLOR(shadow, kit_colors::kShadow)
    NUVRA_FIXED_COLOR(buttonShadow, kit_colors::kButtonShadow)
    NUVRA_FIXED_COLOR(strongTextShadow, kit_colors::kStrongTextShadow)
    NUVRA_FIXED_COLOR(headingShadow, kit_colors::kHeadingShadow)
    NUVRA_FIXED_COLOR(appBarShadow, kit_colors::kAppBarShadow)
    NUVRA_FIXED_COLOR(answerButtonShadow, kit_colors::kAnswerButtonShadow)
    NUVRA_FIXED_COLOR(pageEdgeShadow, kit_colors::kPageEdgeShadow)
    NUVRA_FIXED_COLOR(ink, kit_colors::kInk)
    NUVRA_FIXED_COLOR(lightInk, kit_colors::kLightInk)
    NUVRA_FIXED_COLOR(tileInk, kit_colors::kTileInk)
    NUVRA_FIXED_COLOR(alert, kit_colors::kAlert)
    NUVRA_FIXED_COLOR(errorBackground, kit_colors::kErrorBackground)
    NUVRA_FIXED_COLOR(grey100, kit_colors::kGrey100)
    NUVRA_FIXED_COLOR(grey300, kit_colors::kGrey300)
    NUVRA_FIXED_COLOR(grey400, kit_colors::kGrey400)
    NUVRA_FIXED_COLOR(grey500, kit_colors::kGrey500)
    NUVRA_FIXED_COLOR(sweepBase, kit_colors::kSweepBase)
    NUVRA_FIXED_COLOR(sweepHighlight, kit_colors::kSweepHighlight)

    NUVRA_TEXT_STYLE(displayLarge)
    NUVRA_TEXT_STYLE(displayMedium)
    NUVRA_TEXT_STYLE(displaySmall)
    NUVRA_TEXT_STYLE(headlineLarge)
    NUVRA_TEXT_STYLE(headlineMedium)
    NUVRA_TEXT_STYLE(headlineSmall)
    NUVRA_TEXT_STYLE(titleLarge)
    NUVRA_TEXT_STYLE(titleMedium)
    NUVRA_TEXT_STYLE(titleSmall)
    NUVRA_TEXT_STYLE(bodyLarge)
    NUVRA_TEXT_STYLE(bodyMedium)
    NUVRA_TEXT_STYLE(bodySmall)
    NUVRA_TEXT_STYLE(labelLarge)
    NUVRA_TEXT_STYLE(labelMedium)
    NUVRA_TEXT_STYLE(labelSmall)

    Q_PROPERTY(bool hideDropShadow READ hideDropShadow NOTIFY changed)
    Q_PROPERTY(
        bool showAssessmentPreviewCloseIcon READ showAssessmentPreviewCloseIcon NOTIFY changed)
    Q_PROPERTY(QVariant ctaButtonRadius READ ctaButtonRadius NOTIFY changed)
    // Body and display texts of the application.
    Q_PROPERTY(QColor textColor READ textColor NOTIFY changed)
    // The application theme.
    Q_PROPERTY(QColor primary READ primary NOTIFY changed)
    Q_PROPERTY(QColor onPrimary READ onPrimary NOTIFY changed)
    Q_PROPERTY(QColor secondary READ secondary NOTIFY changed)
    Q_PROPERTY(QColor error READ error NOTIFY changed)
    Q_PROPERTY(QColor pageBackground READ pageBackground NOTIFY changed)
    Q_PROPERTY(bool appBarTransparent READ appBarTransparent NOTIFY changed)
    Q_PROPERTY(QColor appBarBackground READ appBarBackground NOTIFY changed)
    Q_PROPERTY(QColor appBarForeground READ appBarForeground NOTIFY changed)
    Q_PROPERTY(QFont appBarTitleFont READ appBarTitleFont NOTIFY changed)
    Q_PROPERTY(QFont buttonFont READ buttonFont NOTIFY changed)
    Q_PROPERTY(double buttonRadius READ buttonRadius NOTIFY changed)
    Q_PROPERTY(double buttonWidth READ buttonWidth CONSTANT)
    Q_PROPERTY(double buttonHeight READ buttonHeight CONSTANT)
    Q_PROPERTY(double filledButtonElevation READ filledButtonElevation NOTIFY changed)
    Q_PROPERTY(QColor filledButtonForeground READ filledButtonForeground NOTIFY changed)
    Q_PROPERTY(QVariant filledButtonBackground READ filledButtonBackground NOTIFY changed)
    Q_PROPERTY(
        QVariant filledButtonDisabledBackground READ filledButtonDisabledBackground NOTIFY changed)
    Q_PROPERTY(QColor outlinedButtonBorder READ outlinedButtonBorder NOTIFY changed)
    // Corner radii of the kit.
    Q_PROPERTY(double smallRadius READ smallRadius CONSTANT)
    Q_PROPERTY(double mediumRadius READ mediumRadius CONSTANT)
    Q_PROPERTY(double bigRadius READ bigRadius CONSTANT)
    // Whether a theme map is malformed (the defaults are shown meanwhile).
    Q_PROPERTY(bool themeError READ themeError NOTIFY changed)

public:
    // Loads the theme before returning, so the getters have values from the start. `container` is
    // kept by reference and must outlive this object.
    explicit ThemeObject(Container &container, QObject *parent = nullptr);

    bool hideDropShadow() const { return m_colors.hideDropShadow; }
    bool showAssessmentPreviewCloseIcon() const { return m_colors.showAssessmentPreviewCloseIcon; }
    // An unset radius becomes undefined in QML. The test is on the optional and not on the number,
    // so an explicit radius of 0 still arrives as 0.
    QVariant ctaButtonRadius() const {
        return m_colors.ctaButtonRadius ? QVariant(*m_colors.ctaButtonRadius) : QVariant();
    }
    // Taken from the colour theme, not from `m_app`; reload() uses the same role to colour the
    // body and display styles when it has to build a fallback application theme.
    QColor textColor() const { return QColor::fromRgba(m_colors.nuvraBlack.value); }
    // The health score ring's track: `nuvraNavy` at 10 % opacity.
    QColor healthScoreTrack() const { return withAlpha(nuvraNavy(), 0.1); }
    // The instructions timeline's connectors: `nuvraBlack` at 50 % opacity.
    QColor timelineConnector() const { return withAlpha(nuvraBlack(), 0.5); }
    // Ink on buttons written in `nuvraNavy`: `nuvraNavy` at 12 % opacity.
    QColor navyInk() const { return withAlpha(nuvraNavy(), 0.12); }
    // The application theme stores plain ARGB numbers, not swatches, hence no `.value` here or in
    // the getters below. The alpha byte is kept.
    QColor primary() const { return QColor::fromRgba(m_app.primary); }
    QColor onPrimary() const { return QColor::fromRgba(m_app.onPrimary); }
    QColor secondary() const { return QColor::fromRgba(m_app.secondary); }
    QColor error() const { return QColor::fromRgba(m_app.error); }
    QColor pageBackground() const { return QColor::fromRgba(m_app.pageBackground); }
    bool appBarTransparent() const { return m_app.appBarTransparent; }
    QColor appBarBackground() const { return QColor::fromRgba(m_app.appBarBackground); }
    QColor appBarForeground() const { return QColor::fromRgba(m_app.appBarForeground); }
    // While the application theme cannot be read this is the text theme's `labelMedium`, which
    // reload() puts in its place.
    QFont appBarTitleFont() const { return moduleFont(m_app.appBarTitle); }
    // The matching fallback here is the text theme's `labelLarge`.
    QFont buttonFont() const { return moduleFont(m_app.buttonText); }
    double buttonRadius() const { return m_app.buttonRadius; }
    double buttonWidth() const { return m_app.buttonWidth; }
    double buttonHeight() const { return m_app.buttonHeight; }
    double filledButtonElevation() const { return m_app.filledButtonElevation; }
    QColor filledButtonForeground() const { return QColor::fromRgba(m_app.filledButtonForeground); }
    // Undefined in QML when the application theme sets no background, so that a button can choose
    // its own.
    QVariant filledButtonBackground() const { return optionalColor(m_app.filledButtonBackground); }
    QVariant filledButtonDisabledBackground() const {
        return optionalColor(m_app.filledButtonDisabledBackground);
    }
    QColor outlinedButtonBorder() const { return QColor::fromRgba(m_app.outlinedButtonBorder); }
    double smallRadius() const { return kSmallBorderRadiusCircular; }
    double mediumRadius() const { return kMediumBorderRadiusCircular; }
    double bigRadius() const { return kBigBorderRadiusCircular; }
    // Describes the latest reload and not the running change: it switches at once, while the
    // colours may still be on their way to the defaults or back. A failing text theme counts only
    // when the application theme cannot be read either, because reload() does not read it
    // otherwise.
    bool themeError() const { return m_error; }

    // The Theme singleton of a module engine.
    static ThemeObject *create(QQmlEngine *qmlEngine, QJSEngine *jsEngine);

    // Refers to the shown theme, which show() overwrites on each step of a change. Copy it if the
    // values must stay the same over time.
    const ColorTheme &colorTheme() const { return m_colors; }
    // The same holds here: the reference stays valid as long as this object, but its contents move
    // during a change.
    const AppTheme &appTheme() const { return m_app; }

    // The family as drawn: the module's own fonts answer; any other name falls back to Montserrat.
    static QString resolveFamily(const QString &family);
    // Does not register the fonts. A caller that uses it directly, without moduleFont(), must have
    // them registered already, or Qt substitutes another family.
    static QFont font(const TextStyle &style);

    // Colour changes are animated over this time, linearly; everything else changes at once.
    static constexpr Milliseconds kChangeDuration{200};

Q_SIGNALS:
    // Covers every property that is not constant, `themeError` included. One reload can emit it
    // twice, once from show() and once because the error state flipped, so handlers should not
    // count emissions.
    void changed();

private:
    // `font(style)`, once the module's fonts are registered: the start-up registers them on a
    // worker thread, and a text must not be laid out in a family that is not there yet.
    QFont moduleFont(const TextStyle &style) const;
    // Run by the constructor and by each of the three subscriptions. Exceptions from the theme
    // reads are caught inside and turned into `m_error`. The first run adopts its theme at once;
    // later ones start a change if the target differs.
    void reload();
    // Shows the state for the current time and schedules itself again until kChangeDuration has
    // passed. It needs `m_changeStart` and the from and target pairs to be set first, as reload()
    // does.
    void step();
    // Shows the theme `t` (0 to 1) of the way from the last shown one to the new one.
    void show(double t);
    // Replaces the alpha and does not multiply it: a navy that is already half transparent comes
    // out at 0.1, not at 0.05. `color` is a copy, so the role itself is untouched.
    static QColor withAlpha(QColor color, double alpha) {
        color.setAlphaF(float(alpha));
        return color;
    }
    // For the optional roles of the colour theme, which hold swatches.
    static QVariant optionalColor(const std::optional<Swatch> &swatch) {
        return swatch ? QVariant(QColor::fromRgba(swatch->value)) : QVariant();
    }
    // For the optional colours of the application theme, which are bare ARGB numbers. Testing the
    // optional keeps a stored 0x00000000 a valid, fully transparent colour instead of an unset
    // one.
    static QVariant optionalColor(const std::optional<std::uint32_t> &argb) {
        return argb ? QVariant(QColor::fromRgba(*argb)) : QVariant();
    }

    // Not owned. Every reload reads from it, so it has to stay alive as long as the subscriptions
    // can fire.
    Container &m_container;
    // Read once, in the constructor. The elapsed time and the step timers must come from this same
    // clock: with a manual clock, timers from another one would fire while the elapsed time stood
    // still.
    std::shared_ptr<Clock> m_clock;
    // What is shown now, where a change started from, and where it goes.
    ColorTheme m_colors;
    // The application half of the shown theme; show() replaces it together with `m_colors`, before
    // the signal, so that a binding never sees halves of two different steps.
    AppTheme m_app;
    // Stays fixed while a change runs, because blending from the shown theme would add up the
    // steps. From 0 to 100, progress 0.25 and then 0.5 should give 25 and 50; starting the second
    // blend from 25 would give 62.5.
    ColorTheme m_fromColors;
    AppTheme m_fromApp;
    // Also what reload() compares a newly read theme with, so several notifications for one and
    // the same theme start a single change.
    ColorTheme m_targetColors;
    AppTheme m_targetApp;
    // False until the first reload. Without it the first theme would fade in from
    // default-constructed colours.
    bool m_loaded = false;
    bool m_error = false;
    // Mutable because the const font getters set it on first use. There is no lock, so fonts have
    // to be read from a single thread.
    mutable bool m_fontsReady = false;
    // A time on `m_clock`. A new target during a running change resets it, so the blend takes the
    // full 200 ms again, starting from the colours shown at that moment.
    Milliseconds m_changeStart{0};
    // The pending step. It is cancelled when the end is reached, or when a new target turns out to
    // equal what is already shown.
    TimerHandle m_animation;
    // The subscriptions are declared last and so destroyed first, while the themes, clock and
    // timer that their callbacks use through reload() still exist. Keep new state above them.
    Subscription m_colorSub;
    // Needed besides `m_appSub` because reload() falls back on the text theme when the application
    // theme cannot be read.
    Subscription m_textSub;
    Subscription m_appSub;
};

#undef NUVRA_COLOR_ROLE
#undef NUVRA_OPTIONAL_ROLE
#undef NUVRA_SHOWN_ROLE
#undef NUVRA_FIXED_COLOR
#undef NUVRA_TEXT_STYLE

} // namespace nuvra
