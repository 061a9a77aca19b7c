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
        QCOMPARE(c.read(colorThemeNotifierProvider).nuvraNavy.shade(50),
                 std::optional<std::uint32_t>(0xFF737373));
        QCOMPARE(colorChanges, 1);
        QCOMPARE(textChanges, 0); // neither text styles nor family changed

        update(c, {.colors = Json{{"nuvra_navy", "#000000"}}, .userId = "other"});
        QCOMPARE(colorChanges, 1); // an equal map rebuilds nothing

        update(c, {.fontFamily = "Another"});
        QCOMPARE(textChanges, 1);
        QCOMPARE(c.read(textThemeNotifierProvider).bodyLarge.family, QString("Another"));

        update(c, {.colors = Json::object()});
        QCOMPARE(c.read(colorThemeNotifierProvider), ColorTheme{}); // empty map: defaults
    }

    void malformedMapPutsTheProviderInError() {
        Container c;
        auto sub = c.listen(colorThemeNotifierProvider, [] {});
        update(c, {.colors = Json{{"hide_drop_shadow", "true"}}});
        QVERIFY_THROWS_EXCEPTION(ThemeError, c.read(colorThemeNotifierProvider));
        QVERIFY_THROWS_EXCEPTION(ThemeError, c.read(appThemeProvider));
        update(c, {.colors = Json{{"hide_drop_shadow", true}}});
        QVERIFY(c.read(colorThemeNotifierProvider).hideDropShadow);
        QCOMPARE(c.read(appThemeProvider).filledButtonElevation, 0.0);
    }

    void badPrimaryColorFailsOnlyTheAppTheme() {
        Container c;
        update(c, {.primaryColor = "blue"});
        QVERIFY_THROWS_EXCEPTION(ThemeError, c.read(appThemeProvider));
        QCOMPARE(c.read(colorThemeNotifierProvider), ColorTheme{});
    }
};

QTEST_GUILESS_MAIN(TestThemeProviders)
#include "tst_theme_providers.moc"
