#pragma once

// The module's texts in the host's language: while a ModuleTranslations lives, the translation
// shipped for its language is one of the application's translators. English is the source
// language, so for English (and any language without a translation) nothing is installed.

#include <QString>

#include <memory>

class QTranslator;

namespace nuvra {

class ModuleTranslations {
public:
    // `locale`: a name such as "de_DE" or "de"; empty: the system's UI languages. Throws
    // std::invalid_argument for anything else (the name becomes part of a file name).
    explicit ModuleTranslations(const QString &locale);
    ~ModuleTranslations();
    ModuleTranslations(const ModuleTranslations &) = delete;
    ModuleTranslations &operator=(const ModuleTranslations &) = delete;

    // Whether a translation was found and installed.
    bool installed() const { return m_translator != nullptr; }
    // The language the module's texts are shown in: the translation's, else "en_US".
    QString uiLanguage() const;

    // Whether `locale` is a name the module accepts (letters, digits, '_' and '-').
    static bool isValidLocaleName(const QString &locale);

private:
    std::unique_ptr<QTranslator> m_translator;
};

} // namespace nuvra
