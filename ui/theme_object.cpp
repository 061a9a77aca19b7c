#include "ui/theme_object.h"

#include "theme/theme_providers.h"
#include "ui/module_scope.h"

#include <QQmlEngine>

namespace nuvra {

ThemeObject::ThemeObject(Container &container, QObject *parent)
    : QObject(parent)
    , m_container(container) {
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
        app.textTheme = text.withBodyAndDisplayColor(colors.nuvraBlack.value);
        app.appBarTitle = text.labelMedium;
        app.buttonText = text.labelLarge;
    }
    if (colors == m_colors && app == m_app && error == m_error)
        return;
    m_colors = std::move(colors);
    m_app = std::move(app);
    m_error = error;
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

QFont ThemeObject::font(const TextStyle &style) {
    QFont f = style.toQFont();
    f.setFamily(resolveFamily(style.family));
    return f;
}

} // namespace nuvra
