/*
 * Keeps the shown theme moving towards the one the container holds. A change in one of the three
 * theme providers runs reload(), which sets a new target and starts step(); step() works out the
 * progress from the clock, lets show() blend and publish it, and arms a timer for the next step.
 * Fonts take a separate path: moduleFont() registers the module's fonts on first use, then font()
 * builds the QFont.
 */
#include "ui/theme_object.h"

#include "assets/assets.h"
#include "core/clock_provider.h"
#include "theme/theme_providers.h"
#include "ui/module_scope.h"

#include <QQmlEngine>

namespace nuvra {

ThemeObject::ThemeObject(Container &container, QObject *parent)
    : QObject(parent)
    , m_container(container)
    , m_clock(container.read(clockProvider)) {
    m_colorSub = container.listen(colorThemeNotifierProvider, [this] { reload(); });
    m_textSub = container.listen(textThemeNotifierProvider, [this] { reload(); });
    m_appSub = container.listen(appThemeProvider, [this] { reload(); });
    reload();
}

void ThemeObject::reload() {
    bool error = false;
    ColorTheme colors;
    AppTheme app;
    try {
        // When this throws, `colors` stays default-constructed and the rest of the reload carries
        // on with it.
        colors = m_container.read(colorThemeNotifierProvider);
    } catch (...) {
        error = true;
    }
    try {
        app = m_container.read(appThemeProvider);
    } catch (...) {
        // Keep the default application theme, over whichever colours could be read.
        error = true;
        TextTheme text;
        try {
            text = m_container.read(textThemeNotifierProvider);
        } catch (...) {
        }
        // If the text theme could not be read either, `text` is still the default one, so the
        // title and button styles below have a source.
        app.textTheme = text.withBodyAndDisplayColor(colors.nuvraBlack.value);
        app.appBarTitle = text.labelMedium;
        app.buttonText = text.labelLarge;
    }
    const bool errorChanged = error != m_error;
    m_error = error;
    if (!m_loaded) {
        m_loaded = true;
        m_colors = m_targetColors = std::move(colors);
        m_app = m_targetApp = std::move(app);
        Q_EMIT changed();
        return;
    }
    // Compared with the target, not with what is shown: during a change the shown theme lies in
    // between, and reading the same target again would restart the 200 ms.
    if (colors == m_targetColors && app == m_targetApp) {
        if (errorChanged)
            Q_EMIT changed();
        return;
    }
    m_fromColors = m_colors;
    m_fromApp = m_app;
    m_targetColors = std::move(colors);
    m_targetApp = std::move(app);
    m_changeStart = m_clock->now();
    show(0);
    if (errorChanged)
        Q_EMIT changed();
    if (m_colors == m_targetColors && m_app == m_targetApp)
        m_animation.cancel();
    else
        step();
}

void ThemeObject::step() {
    const auto elapsed = m_clock->now() - m_changeStart;
    // 100 ms into the change gives 0.5; a timer that fires late, say at 230 ms, is clamped to 1.0
    // and not carried past the target.
    show(std::clamp(double(elapsed.count()) / double(kChangeDuration.count()), 0.0, 1.0));
    if (elapsed >= kChangeDuration) {
        m_animation.cancel();
        return;
    }
    // About one frame at a time, landing exactly on the end.
    const auto next = std::min(Milliseconds(16), kChangeDuration - elapsed);
    // At 192 ms only 8 ms remain, so the next step is due after 8 ms, not 16.
    m_animation = m_clock->singleShot(next, [this] { step(); });
}

void ThemeObject::show(double t) {
    ColorTheme colors = lerpColorTheme(m_fromColors, m_targetColors, t);
    AppTheme app = lerpAppTheme(m_fromApp, m_targetApp, t);
    // Steps that alter nothing stay silent, which spares every themed binding a re-evaluation.
    if (colors == m_colors && app == m_app)
        return;
    m_colors = std::move(colors);
    m_app = std::move(app);
    Q_EMIT changed();
}

ThemeObject *ThemeObject::create(QQmlEngine *qmlEngine, QJSEngine *) {
    auto *scope = ModuleScope::fromEngine(qmlEngine);
    return scope ? scope->theme() : nullptr;
}

QString ThemeObject::resolveFamily(const QString &family) {
    // The module draws with its own fonts only, and it ships one family: every name, known or
    // not, is drawn in Montserrat.
    Q_UNUSED(family);
    return QStringLiteral("Montserrat");
}

QFont ThemeObject::moduleFont(const TextStyle &style) const {
    if (!m_fontsReady) {
        loadModuleFonts();
        m_fontsReady = true;
    }
    return font(style);
}

QFont ThemeObject::font(const TextStyle &style) {
    QFont f = style.toQFont();
    f.setFamily(resolveFamily(style.family));
    // Phone screens draw text in grey levels; coloured sub-pixel edges would look foreign.
    f.setStyleStrategy(QFont::StyleStrategy(QFont::PreferAntialias | QFont::NoSubpixelAntialias));
    return f;
}

} // namespace nuvra
