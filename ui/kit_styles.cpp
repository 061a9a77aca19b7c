/*
 * Turns the theme and the values given from QML into finished looks for buttons, cards, scaffolds
 * and alert dialogs. Free functions hold the rules and take their inputs as arguments; the style
 * objects keep those inputs, and a new input or theme change leads to recompute, which sends
 * changed only if the result differs. Before attached has run, the styles work from
 * default-constructed themes.
 */
#include "ui/kit_styles.h"

#include "ui/theme_object.h"

#include <QJSValue>

namespace nuvra {

namespace {

// Scales the alpha the colour already has: 0.5 at 0.38 becomes 0.19.
QColor withAlpha(QColor c, qreal alpha) {
    c.setAlphaF(c.alphaF() * alpha);
    return c;
}

std::optional<QColor> optionalArgb(const std::optional<std::uint32_t> &argb) {
    if (!argb)
        return std::nullopt;
    return QColor::fromRgba(*argb);
}

// Foreground of a disabled outlined or text button: the colour at 38 %.
constexpr qreal kDisabledForeground = 0.38;
// Ink of an outlined or text button: its enabled foreground at 12 %.
constexpr qreal kInk = 0.12;

} // namespace

// An empty result means no usable colour was given, and the caller falls back to its default. That
// covers undefined and null from script, and text that names no colour.
std::optional<QColor> givenColor(const QVariant &value) {
    QVariant v = value;
    if (v.metaType() == QMetaType::fromType<QJSValue>())
        v = v.value<QJSValue>().toVariant();
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    if (v.metaType() == QMetaType::fromType<QColor>())
        return v.value<QColor>();
    if (v.canConvert<QString>()) {
        const QColor c = QColor::fromString(v.toString());
        if (c.isValid())
            return c;
    }
    return std::nullopt;
}

ButtonLook buttonLook(ButtonKind kind, const AppTheme &theme, bool enabled,
                      std::optional<QColor> color, std::optional<QColor> disabledColor) {
    const QColor primary = QColor::fromRgba(theme.primary);
    ButtonLook look;
    look.border = Qt::transparent;
    switch (kind) {
    case ButtonKind::Filled:
        if (enabled)
            look.background =
                color.value_or(optionalArgb(theme.filledButtonBackground).value_or(primary));
        else
            look.background =
                disabledColor.value_or(optionalArgb(theme.filledButtonDisabledBackground)
                                           .value_or(QColor::fromRgba(0x1F000000)));
        // White text and icons, also when disabled.
        look.foreground = QColor::fromRgba(theme.filledButtonForeground);
        look.elevation = enabled ? theme.filledButtonElevation : 0;
        look.ink = QColor::fromRgba(0x33FFFFFF);
        // Returns here, so the 38 % fade and the ink derived from the foreground do not apply to a
        // filled button.
        return look;
    case ButtonKind::Outlined:
        look.background = Qt::transparent;
        look.foreground = color.value_or(primary);
        look.border = QColor::fromRgba(theme.outlinedButtonBorder);
        look.borderWidth = theme.outlinedButtonBorderWidth;
        break;
    case ButtonKind::Text:
        look.background = Qt::transparent;
        look.foreground = color.value_or(primary);
        break;
    }
    // Before the fade: an opaque foreground gives ink at 0.12, whereas afterwards a disabled
    // button would get 0.12 * 0.38, about 0.046.
    look.ink = withAlpha(look.foreground, kInk);
    if (!enabled)
        look.foreground = withAlpha(look.foreground, kDisabledForeground);
    return look;
}

CardShadow cardShadow(const ColorTheme &colors, const QVariant &given) {
    QVariant v = given;
    if (v.metaType() == QMetaType::fromType<QJSValue>())
        v = v.value<QJSValue>().toVariant();
    // A given shadow wins over hideDropShadow. Numbers left out of the map read as 0, and a
    // missing or unreadable colour as black.
    if (v.isValid() && !v.isNull() && v.canConvert<QVariantMap>()) {
        const QVariantMap m = v.toMap();
        CardShadow s;
        s.color = givenColor(m.value(QStringLiteral("color"))).value_or(QColor(Qt::black));
        s.offsetX = m.value(QStringLiteral("offsetX")).toReal();
        s.offsetY = m.value(QStringLiteral("offsetY")).toReal();
        s.blur = m.value(QStringLiteral("blur")).toReal();
        s.visible = true;
        return s;
    }
    if (colors.hideDropShadow)
        return {QColor(Qt::black), 0, 0, 0, false}; // an invisible one
    return {QColor::fromRgba(0x29000000), 2, 3, 6, true};
}

QColor scaffoldPanel(ScaffoldKind kind, std::optional<QColor> given) {
    if (given)
        return *given;
    return kind == ScaffoldKind::Nuvra ? QColor(Qt::white) : QColor(Qt::transparent);
}

KitStyle::KitStyle(QObject *parent)
    : ViewModel(parent) {}

void KitStyle::attached(ModuleScope &scope) {
    m_theme = scope.theme();
    connect(m_theme, &ThemeObject::changed, this, [this] { recompute(); });
    // The constructors computed with the defaults, so the look is brought up to date with the
    // scope's theme.
    recompute();
}

const AppTheme &KitStyle::appTheme() const {
    static const AppTheme defaults;
    return m_theme ? m_theme->appTheme() : defaults;
}

const ColorTheme &KitStyle::colorTheme() const {
    static const ColorTheme defaults;
    return m_theme ? m_theme->colorTheme() : defaults;
}

ButtonStyle::ButtonStyle(QObject *parent)
    : KitStyle(parent) {
    // Called in each style's constructor, as a virtual call from KitStyle's constructor would not
    // reach the override.
    recompute();
}

void ButtonStyle::setKind(Kind kind) {
    if (kind == m_kind)
        return;
    m_kind = kind;
    recompute();
}

void ButtonStyle::setEnabled(bool enabled) {
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    recompute();
}

void ButtonStyle::setColor(const QVariant &color) {
    m_color = color;
    recompute();
}

void ButtonStyle::setDisabledColor(const QVariant &color) {
    // Stored without comparing; recompute finds out whether the look differs. On an enabled button
    // a new disabled colour changes nothing, so no signal is sent.
    m_disabledColor = color;
    recompute();
}

void ButtonStyle::recompute() {
    // The cast needs Kind and ButtonKind to keep matching values.
    const ButtonLook look = buttonLook(static_cast<ButtonKind>(m_kind), appTheme(), m_enabled,
                                       givenColor(m_color), givenColor(m_disabledColor));
    if (look == m_look)
        return;
    m_look = look;
    Q_EMIT changed();
}

CardStyle::CardStyle(QObject *parent)
    : KitStyle(parent) {
    recompute();
}

void CardStyle::setBoxShadow(const QVariant &shadow) {
    m_given = shadow;
    recompute();
}

void CardStyle::recompute() {
    // A new map with the same contents gives an equal shadow, so replacing it sends no signal.
    const CardShadow shadow = cardShadow(colorTheme(), m_given);
    if (shadow == m_shadow)
        return;
    m_shadow = shadow;
    Q_EMIT changed();
}

ScaffoldStyle::ScaffoldStyle(QObject *parent)
    : KitStyle(parent) {
    recompute();
}

void ScaffoldStyle::setKind(Kind kind) {
    if (kind == m_kind)
        return;
    m_kind = kind;
    recompute();
}

void ScaffoldStyle::setPanelColor(const QVariant &color) {
    m_given = color;
    recompute();
}

void ScaffoldStyle::recompute() {
    // While a usable panel colour is given, the kind makes no difference, so changing it sends no
    // signal.
    const QColor panel = scaffoldPanel(static_cast<ScaffoldKind>(m_kind), givenColor(m_given));
    if (panel == m_panel)
        return;
    m_panel = panel;
    Q_EMIT changed();
}

AlertDialogStyle::AlertDialogStyle(QObject *parent)
    : KitStyle(parent) {
    recompute();
}

void AlertDialogStyle::setTitleColor(const QVariant &color) {
    m_given = color;
    recompute();
}

void AlertDialogStyle::recompute() {
    // Without a usable given colour the title follows nuvraBlack through theme changes.
    const QColor title =
        givenColor(m_given).value_or(QColor::fromRgba(colorTheme().nuvraBlack.value));
    if (title == m_title)
        return;
    m_title = title;
    Q_EMIT changed();
}

} // namespace nuvra
