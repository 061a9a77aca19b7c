#pragma once

// The colour and text themes of the module, rebuilt from the host's maps whenever they change.
// A malformed map leaves the provider in error (reading it rethrows ThemeError).

#include "core/provider.h"
#include "theme/app_theme.h"
#include "theme/color_theme.h"
#include "theme/text_theme.h"

namespace nuvra {

class ColorThemeNotifier : public Notifier<ColorTheme> {
public:
    ColorTheme build() override;
};

class TextThemeNotifier : public Notifier<TextTheme> {
public:
    TextTheme build() override;
};

inline const auto colorThemeNotifierProvider = NotifierProvider<ColorThemeNotifier>::keepAlive();
inline const auto textThemeNotifierProvider = NotifierProvider<TextThemeNotifier>::keepAlive();

// The root view's application theme; rebuilt only when one of the fields it uses changes.
extern const Provider<AppTheme> appThemeProvider;

} // namespace nuvra
