// Cost of rebuilding the themes when the host sends new maps: the colour theme from a map with
// all 42 keys set, the text theme from a map with all fifteen styles set.

#include "theme/color_theme.h"
#include "theme/text_theme.h"

#include <benchmark/benchmark.h>

#include <cstdio>

using namespace nuvra;

namespace {

// Builds the input by looping over 39 colour names and then adding two flags and a radius by hand,
// 42 keys in all. A key added here must also change the count that colorThemeFromFullMap checks.
Json fullColourMap() {
    const char *colourKeys[] = {"nuvra_beige",
                                "nuvra_navy",
                                "nuvra_black",
                                "nuvra_grey",
                                "prescriptions",
                                "prescriptions_light",
                                "assessments",
                                "assessments_light",
                                "session_builder",
                                "session_builder_light",
                                "icons_color",
                                "dashboard",
                                "dashboard_light",
                                "health_score",
                                "health_score_light",
                                "success_state",
                                "health_score_background",
                                "prescriptions_background",
                                "dashboard_background",
                                "dashboard_items_background",
                                "dashboard_icons_color",
                                "slider_input_color",
                                "slider_input_background_color",
                                "slider_input_icon_color",
                                "cta_button_deactivated",
                                "cta_button_activated",
                                "assessments_items_background",
                                "assessments_background",
                                "assessment_input_button_activated",
                                "assessment_input_button_deactivated",
                                "assessment_input_dropdown_activated",
                                "assessment_input_dropdown_deactivated",
                                "assessment_complete_background",
                                "assessment_label_medium",
                                "sessions_background",
                                "sessions_items_background",
                                "session_preview_info_box_background",
                                "session_workout_background",
                                "session_workout_countdown"};
    Json map = Json::object();
    unsigned rgb = 0x3E66B9;
    for (const char *key : colourKeys) {
        // Room for exactly "#", six hex digits and the terminating zero. The 0xFFFFFF mask below
        // keeps the number to six digits, so the text is never cut short.
        char text[8];
        std::snprintf(text, sizeof text, "#%06X", rgb & 0xFFFFFF);
        map[key] = text;
        // Unsigned arithmetic wraps, so this steps through a fixed pseudo-random sequence: the
        // first key gets #3E66B9, later keys get other values, and every run parses the same
        // colours.
        rgb = rgb * 2654435761u + 12345u;
    }
    // These three values are not colour strings, so they are set outside the loop: two booleans
    // and a fraction.
    map["hide_drop_shadow"] = true;
    map["show_assessment_preview_close_icon"] = false;
    map["cta_button_radius"] = 12.5;
    return map;
}

Json fullTextStyleMap() {
    const char *styleKeys[] = {
        "display_large",  "display_medium", "display_small", "headline_large", "headline_medium",
        "headline_small", "title_large",    "title_medium",  "title_small",    "body_large",
        "body_medium",    "body_small",     "label_large",   "label_medium",   "label_small"};
    Json map = Json::object();
    // Sizes run from 10 for display_large to 24 for label_small, so no two styles are equal.
    int size = 10;
    for (const char *key : styleKeys)
        map[key] = {{"font", "Montserrat"}, {"size", size++}, {"weight", 600}};
    return map;
}

void colorThemeFromFullMap(benchmark::State &state) {
    const Json map = fullColourMap();
    // A name listed twice would overwrite its own entry and leave fewer than 42. The error set
    // here, before the loop, makes the loop below run no iterations, so no time is reported for a
    // partial map.
    if (map.size() != 42)
        state.SkipWithError("the map must set all 42 keys");
    // The map is built before the loop, so only the conversion is timed; DoNotOptimize keeps the
    // compiler from dropping the unused result.
    for (auto _ : state)
        benchmark::DoNotOptimize(colorThemeFromMap(map));
}
BENCHMARK(colorThemeFromFullMap);

void textThemeFromFullMap(benchmark::State &state) {
    const Json map = fullTextStyleMap();
    const QString family = QStringLiteral("Montserrat");
    for (auto _ : state)
        benchmark::DoNotOptimize(textThemeFromMap(map, family));
}
BENCHMARK(textThemeFromFullMap);

void colorThemeEquality(benchmark::State &state) {
    // What a selector pays to tell whether a rebuilt theme changed.
    const ColorTheme a = colorThemeFromMap(fullColourMap());
    // A copy compares equal, so there is no differing field at which the comparison could stop
    // early.
    const ColorTheme b = a;
    for (auto _ : state)
        benchmark::DoNotOptimize(a == b);
}
BENCHMARK(colorThemeEquality);

} // namespace

// Supplies main, which has to stand outside the unnamed namespace; it runs the benchmarks
// registered above.
BENCHMARK_MAIN();
