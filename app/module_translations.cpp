#include "app/module_translations.h"

#include <QCoreApplication>
#include <QLocale>
#include <QRegularExpression>
#include <QTranslator>

#include <stdexcept>

namespace nuvra {

namespace {

constexpr auto kDirectory = ":/i18n";
constexpr auto kPrefix = "nuvra";

} // namespace

bool ModuleTranslations::isValidLocaleName(const QString &locale) {
    static const QRegularExpression name(
        QStringLiteral("^[A-Za-z]{2,3}([_-][A-Za-z0-9]{2,8}){0,3}$"));
    return name.match(locale).hasMatch();
}

ModuleTranslations::ModuleTranslations(const QString &locale) {
    if (!locale.isEmpty() && !isValidLocaleName(locale))
        throw std::invalid_argument("a locale is a name such as \"de_DE\" or \"de\"");
    auto translator = std::make_unique<QTranslator>();
    // By name: "de_DE" tries nuvra_de_DE.qm, then nuvra_de.qm. The system's locale goes through
    // its UI languages in the user's order.
    const bool found =
        locale.isEmpty()
            ? translator->load(QLocale(), QString::fromLatin1(kPrefix), QStringLiteral("_"),
                               QString::fromLatin1(kDirectory))
            : translator->load(QStringLiteral("%1_%2").arg(QLatin1String(kPrefix),
                                                           QString(locale).replace(u'-', u'_')),
                               QString::fromLatin1(kDirectory));
    // Outside an application (a tool reading the module's types) there is nothing to install
    // into.
    if (found && QCoreApplication::instance() &&
        QCoreApplication::installTranslator(translator.get()))
        m_translator = std::move(translator);
}

ModuleTranslations::~ModuleTranslations() {
    // The host's own translators stay as they are.
    if (m_translator && QCoreApplication::instance())
        QCoreApplication::removeTranslator(m_translator.get());
}

QString ModuleTranslations::uiLanguage() const {
    return m_translator ? m_translator->language() : QStringLiteral("en_US");
}

} // namespace nuvra
