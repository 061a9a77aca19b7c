/*
 * Checks how module keys are stored and changed: defaults, copies, merges of partial updates,
 * refusal of a bad update, and the selectors told of a change. An update enters through the
 * notifier in a Container and is read back through moduleKeysManagerProvider, except workoutId,
 * which comes out through selectedWorkoutIdProvider. Tests that use a Container build their own,
 * so no state passes between them. The last test covers the text forms of UsageData.
 */
#include "bridge/module_keys_manager.h"
#include "bridge/usage_data.h"

#include <QtTest>

using namespace nuvra;

class TestModuleKeys : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void freshManagerHoldsDefaults() {
        Container c;
        const ModuleKeys k = c.read(moduleKeysManagerProvider);
        QCOMPARE(k.startingPage, QString("splash-page"));
        QCOMPARE(k.primaryColor, QString("#3E66B9"));
        QCOMPARE(k.fontFamily, QString("Montserrat"));
        QCOMPARE(k.isAppBarTransparent, false);
        QVERIFY(k.apiKey.isEmpty() && k.userId.isEmpty() && k.apiBaseUrl.isEmpty());
        QCOMPARE(k.dashboardItems, (QStringList{"assessments", "prescriptions", "session-builder",
                                                "minis", "health-score"}));
        QVERIFY(!k.assessmentId && !k.reliefId && !k.colors && !k.textStyles &&
                !k.workoutCategories);
        QVERIFY(!c.read(selectedWorkoutIdProvider));
    }

    // Members left out of the braces keep the value of the copied object, so copyWith({}) gives an
    // equal one.
    void copyWithKeepsOmittedAndComparesDeeply() {
        ModuleKeys a;
        const ModuleKeys b = a.copyWith({.apiKey = "k", .colors = Json{{"nuvra_navy", "#000"}}});
        QCOMPARE(b.apiKey, QString("k"));
        QCOMPARE(b.startingPage, a.startingPage);
        ModuleKeys c = b.copyWith({});
        QVERIFY(c == b);
        // Differs from b in one nested color only, so the comparison must look inside the JSON.
        c = c.copyWith({.colors = Json{{"nuvra_navy", "#001"}}});
        QVERIFY(!(c == b));
        // The text form must not show the key's value, neither in quotes nor bare after a colon.
        QVERIFY(!b.toString().contains("\"k\"") && !b.toString().contains(": k,"));
    }

    void updateKeepsAbsentFieldsAndReplacesAlwaysGivenOnes() {
        Container c;
        auto &m = c.notifier(moduleKeysManagerProvider);
        m.updateModuleKeys({.apiKey = "key",
                            .assessmentId = 7,
                            .userId = "u1",
                            .workoutCategories = Json::array({Json{{"id", 1}}}),
                            .workoutId = 42});
        // With these left out, assessmentId stays 7 and the selected workout stays 42, but
        // workoutCategories becomes an empty array. apiKey and userId are replaced even by an
        // empty text.
        m.updateModuleKeys({.apiKey = "", .dashboardItems = Json::array(), .userId = "u2"});
        const ModuleKeys k = c.read(moduleKeysManagerProvider);
        QCOMPARE(k.assessmentId, std::optional<std::int64_t>(7));
        QCOMPARE(k.apiKey, QString());
        QCOMPARE(k.userId, QString("u2"));
        QCOMPARE(k.workoutCategories, std::optional<Json>(Json::array()));
        QVERIFY(k.dashboardItems.isEmpty()); // an empty list stays empty
        QCOMPARE(c.read(selectedWorkoutIdProvider), std::optional<std::int64_t>(42));

        m.updateModuleKeys({.apiKey = "", .userId = "u2"});
        QCOMPARE(c.read(moduleKeysManagerProvider).dashboardItems.size(), 5); // absent: default
    }

    void nonTextDashboardItemChangesNothing() {
        Container c;
        auto &m = c.notifier(moduleKeysManagerProvider);
        const ModuleKeys before = c.read(moduleKeysManagerProvider);
        // The first item is valid and the second is not, so the whole list must be checked before
        // anything is stored: neither apiKey nor workoutId may get through.
        QVERIFY_THROWS_EXCEPTION(JsonError,
                                 m.updateModuleKeys({.apiKey = "k",
                                                     .dashboardItems = Json::array({"minis", 3}),
                                                     .userId = "u",
                                                     .workoutId = 5}));
        QVERIFY(c.read(moduleKeysManagerProvider) == before);
        QVERIFY(!c.read(selectedWorkoutIdProvider));
    }

    void equalUpdateNotifiesNoSelector() {
        Container c;
        int pageChanges = 0, colorChanges = 0;
        auto s1 = c.listen(moduleKeysManagerProvider.select(&ModuleKeys::startingPage),
                           [&] { ++pageChanges; });
        auto s2 = c.listen(moduleKeysManagerProvider.select(&ModuleKeys::colors),
                           [&] { ++colorChanges; });
        const ModuleKeysUpdate u{
            .apiKey = "k", .colors = Json::object(), .startingPage = "minis", .userId = "u"};
        // The first call moves startingPage from splash-page to minis and colors from unset to an
        // empty object, so each count goes to 1. The second brings equal values and must leave
        // both there.
        c.notifier(moduleKeysManagerProvider).updateModuleKeys(u);
        c.notifier(moduleKeysManagerProvider).updateModuleKeys(u);
        QCOMPARE(pageChanges, 1);
        QCOMPARE(colorChanges, 1);
    }

    void usageDataTextForms() {
        UsageData d;
        // Compared as text, so member order and the absence of spaces count too.
        QCOMPARE(d.toJson(),
                 QString(R"({"assessmentsStarted":0,"assessmentsSubmitted":0,)"
                         R"("exercisesViewed":0,"workoutsStarted":0,"workoutsCompleted":0})"));
        d.assessmentsStarted = 2;
        d.assessmentsSubmitted = 1;
        QCOMPARE(d.toString(),
                 QString("UsageData(assessmentsStarted: 2, assessmentsSubmitted: 1, "
                         "exercisesViewed: 0, workoutsStarted: 0, workoutsCompleted: 0)"));
        QCOMPARE(d.exercisesViewed, 0);
    }
};

QTEST_GUILESS_MAIN(TestModuleKeys)
#include "test_module_keys.moc"
