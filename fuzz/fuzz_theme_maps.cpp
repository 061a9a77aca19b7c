// The theme maps from any JSON text: a theme, or ThemeError/JsonError, never worse.

#include "theme/color_theme.h"
#include "theme/text_theme.h"

using namespace nuvra;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    Json map;
    try {
        map = json::parse(std::string_view(reinterpret_cast<const char *>(data), size));
    } catch (const JsonError &) {
        return 0;
    }
    try {
        colorThemeFromMap(map);
    } catch (const ThemeError &) {
    } catch (const JsonError &) {
    }
    try {
        textThemeFromMap(map, QStringLiteral("Montserrat"));
    } catch (const ThemeError &) {
    } catch (const JsonError &) {
    }
    return 0;
}
