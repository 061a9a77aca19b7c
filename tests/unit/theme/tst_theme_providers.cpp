/*
 * Checks that the theme providers follow the module keys and rebuild only when their own input
 * really changes. A test feeds a ModuleKeysUpdate to the keys manager of a fresh Container, then
 * reads the providers that depend on it and compares the counts kept by its listeners. Equality is
 * by content, so the same values in another object or member order must not notify anyone. Bad
 * values surface as a ThemeError when a provider is read, not when the keys are updated.
 */
#include "bridge/client_providers.h"
#include "bridge/module_keys_manager.h"
#include "theme/color.h"
#include "theme/theme_providers.h"

#include <QtTest>

using namespace nuvra;

namespace {
void update(Container &c, ModuleKeysUpdate u) {
    c.notifier(moduleKeysManagerProvider).updateModuleKeys(u);
}
} // namespace

class TestThemeProviders : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void themesFollowTheKeysMaps() {
        Container c;
        int colorChanges = 0, textChanges = 0;
        auto s1 = c.listen(colorThemeNotifierProvider, [&] { ++colorChanges; });
        auto s2 = c.listen(textThemeNotifierProvider, [&] { ++textChanges; });
        QCOMPARE(c.read(colorThemeNotifierProvider), ColorTheme{});

        update(c, {.colors = Json{{"nuvra_navy", "#000000"}}});
        // The entry gives the base colour and the shades are derived from it: with black as the
        // base, shade 50 is the opaque grey 0xFF737373.
        QCOMPARE(c.read(colorThemeNotifierProvider).nuvraNavy.shade(50),
                 std::optional<std::uint32_t>(0xFF737373));
        QCOMPARE(colorChanges, 1);
        QCOMPARE(textChanges, 0); // neither text styles nor family changed

        // The user id differs, so the keys do change, but the colours are equal in content and the
        // colour listener stays at 1.
        update(c, {.colors = Json{{"nuvra_navy", "#000000"}}, .userId = "other"});
        QCOMPARE(colorChanges, 1); // an equal map rebuilds nothing

        update(c, {.fontFamily = "Another"});
        QCOMPARE(textChanges, 1);
        QCOMPARE(c.read(textThemeNotifierProvider).bodyLarge.family, QString("Another"));

        update(c, {.colors = Json::object()});
        QCOMPARE(c.read(colorThemeNotifierProvider), ColorTheme{}); // empty map: defaults
    }

    void sameMapsInAnotherMemberOrderChangeNothing() {
        Container c;
        int colorChanges = 0, textChanges = 0, keyChanges = 0;
        auto s1 = c.listen(colorThemeNotifierProvider, [&] { ++colorChanges; });
        auto s2 = c.listen(textThemeNotifierProvider, [&] { ++textChanges; });
        auto s3 = c.listen(moduleKeysManagerProvider, [&] { ++keyChanges; });
        const Json first{{"colors", {{"nuvra_navy", "#000000"}, {"cta_button_radius", 4}}},
                         {"text_styles", {{"body_large", {{"size", 15}, {"weight", 700}}}}},
                         {"categories", Json::array({{{"id", 1}, {"name", "Core"}}})}};
        const Json reordered{{"categories", Json::array({{{"name", "Core"}, {"id", 1}}})},
                             {"text_styles", {{"body_large", {{"weight", 700}, {"size", 15}}}}},
                             {"colors", {{"cta_button_radius", 4}, {"nuvra_navy", "#000000"}}}};
        // Takes the maps by name, so both inputs pass through the same fields and differ in
        // nothing but member order.
        const auto apply = [&](const Json &maps) {
            update(c, {.colors = maps["colors"],
                       .textStyles = maps["text_styles"],
                       .workoutCategories = maps["categories"]});
        };
        apply(first);
        QCOMPARE(colorChanges, 1);
        QCOMPARE(textChanges, 1);
        QCOMPARE(keyChanges, 1);
        // Kept to compare with later reads: an equal update must leave this client in place, and a
        // real change must replace it.
        const auto client = c.read(apiClientProvider);

        apply(reordered);
        QCOMPARE(colorChanges, 1);
        QCOMPARE(textChanges, 1);
        QCOMPARE(keyChanges, 1);
        QCOMPARE(c.read(apiClientProvider), client); // no new REST client either

        // Arrays keep their order: another order is another list.
        update(c, {.colors = first["colors"],
                   .textStyles = first["text_styles"],
                   .workoutCategories = Json::array({{{"id", 2}}, {{"id", 1}, {"name", "Core"}}})});
        // The category list now differs, so the keys notify and the client is replaced, yet the
        // colours are equal and their count stays at 1.
        QCOMPARE(keyChanges, 2);
        QVERIFY(c.read(apiClientProvider) != client);
        QCOMPARE(colorChanges, 1);
    }

    void malformedMapPutsTheProviderInError() {
        Container c;
        auto sub = c.listen(colorThemeNotifierProvider, [] {});
        // The flag is text here, not a boolean. The update itself goes through; the error is
        // thrown on reading the colour theme, and again on reading the app theme, which builds on
        // it.
        update(c, {.colors = Json{{"hide_drop_shadow", "true"}}});
        QVERIFY_THROWS_EXCEPTION(ThemeError, c.read(colorThemeNotifierProvider));
        QVERIFY_THROWS_EXCEPTION(ThemeError, c.read(appThemeProvider));
        // A valid map clears the error, so a failed provider is not stuck. With the shadow hidden,
        // the elevation of filled buttons becomes 0.
        update(c, {.colors = Json{{"hide_drop_shadow", true}}});
        QVERIFY(c.read(colorThemeNotifierProvider).hideDropShadow);
        QCOMPARE(c.read(appThemeProvider).filledButtonElevation, 0.0);
    }

    void badPrimaryColorFailsOnlyTheAppTheme() {
        Container c;
        // The primary colour is a key of its own, outside the colours map, so a value that cannot
        // be read breaks the app theme and leaves the colour theme at its defaults.
        update(c, {.primaryColor = "blue"});
        QVERIFY_THROWS_EXCEPTION(ThemeError, c.read(appThemeProvider));
        QCOMPARE(c.read(colorThemeNotifierProvider), ColorTheme{});
    }
};

// Runs with a core application only, so code reached from these tests must not need fonts or
// windows.
QTEST_GUILESS_MAIN(TestThemeProviders)
#include "tst_theme_providers.moc"
