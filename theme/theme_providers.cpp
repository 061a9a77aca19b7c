/*
 * Connects the module keys to the theme builders: the colour and text themes are built from their
 * maps, and the application theme combines both with a few plain keys. Each watch selects one
 * field, which keeps the dependencies narrow.
 */
#include "theme/theme_providers.h"

#include "bridge/module_keys_manager.h"

namespace nuvra {

ColorTheme ColorThemeNotifier::build() {
    const auto colors = ref().watch(moduleKeysManagerProvider.select(&ModuleKeys::colors));
    return colorThemeFromMap(colors.value_or(Json::object()));
}

TextTheme TextThemeNotifier::build() {
    const auto styles = ref().watch(moduleKeysManagerProvider.select(&ModuleKeys::textStyles));
    const auto family = ref().watch(moduleKeysManagerProvider.select(&ModuleKeys::fontFamily));
    return textThemeFromMap(styles.value_or(Json::object()), family);
}

const Provider<AppTheme> appThemeProvider = Provider<AppTheme>::keepAlive([](Ref &ref) {
    const auto &keys = moduleKeysManagerProvider;
    // Only the fields watched below are filled; the others keep their defaults. If buildAppTheme
    // needs another key, watch and copy it here too.
    ModuleKeys k;
    k.startingPage = ref.watch(keys.select(&ModuleKeys::startingPage));
    k.isAppBarTransparent = ref.watch(keys.select(&ModuleKeys::isAppBarTransparent));
    k.primaryColor = ref.watch(keys.select(&ModuleKeys::primaryColor));
    k.fontFamily = ref.watch(keys.select(&ModuleKeys::fontFamily));
    return buildAppTheme(k, ref.watch(colorThemeNotifierProvider),
                         ref.watch(textThemeNotifierProvider));
});

} // namespace nuvra
