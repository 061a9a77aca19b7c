/*
 * Merges partial updates into a copy of the keys and renders keys as text. copyWith() sends each
 * patch field through one of three helpers, chosen by the field's type: plain, optional, or JSON
 * whose members must be sorted first. The object it is called on stays unchanged.
 */
#include "bridge/module_keys.h"

namespace nuvra {

namespace {

template <class T> void take(T &field, const std::optional<T> &value) {
    // Tests whether a value was given, not what it holds: an empty apiKey or a false
    // isAppBarTransparent still overwrites the old one.
    if (value)
        field = *value;
}

template <class T> void takeOptional(std::optional<T> &field, const std::optional<T> &value) {
    if (value)
        field = *value;
}

// Maps are kept in one member order, so that equality, and every selector on them, compares
// them deeply whatever order the host sent their members in.
void takeJson(std::optional<Json> &field, const std::optional<Json> &value) {
    // For example {"b":1,"a":2} is stored as {"a":2,"b":1}, so receiving either form leaves the
    // keys equal.
    if (value)
        field = json::withSortedMembers(*value);
}

QString text(const std::optional<std::int64_t> &v) {
    return v ? QString::number(*v) : "null";
}
QString text(const std::optional<Json> &v) {
    return v ? QString::fromStdString(v->dump()) : QStringLiteral("null");
}

} // namespace

QStringList ModuleKeys::defaultDashboardItems() {
    return {"assessments", "prescriptions", "session-builder", "minis", "health-score"};
}

ModuleKeys ModuleKeys::copyWith(const Patch &p) const {
    ModuleKeys k = *this;
    take(k.apiBaseUrl, p.apiBaseUrl);
    take(k.apiKey, p.apiKey);
    takeOptional(k.assessmentId, p.assessmentId);
    takeJson(k.colors, p.colors);
    take(k.dashboardItems, p.dashboardItems);
    take(k.fontFamily, p.fontFamily);
    take(k.isAppBarTransparent, p.isAppBarTransparent);
    take(k.primaryColor, p.primaryColor);
    takeOptional(k.reliefId, p.reliefId);
    take(k.startingPage, p.startingPage);
    takeJson(k.textStyles, p.textStyles);
    take(k.userId, p.userId);
    takeJson(k.workoutCategories, p.workoutCategories);
    return k;
}

QString ModuleKeys::toString() const {
    // The first arg() call fills %1 to %9 and the second %10 to %13, so the values must stay in
    // marker order. An empty API key prints as nothing, a set one as ***.
    return QStringLiteral("ModuleKeys(apiKey: %1, userId: %2, assessmentId: %3, "
                          "isAppBarTransparent: %4, fontFamily: %5, primaryColor: %6, "
                          "startingPage: %7, apiBaseUrl: %8, textStyles: %9, colors: %10, "
                          "workoutCategories: %11, reliefId: %12, dashboardItems: [%13])")
        .arg(apiKey.isEmpty() ? QString() : QStringLiteral("***"), userId, text(assessmentId),
             isAppBarTransparent ? QStringLiteral("true") : QStringLiteral("false"), fontFamily,
             primaryColor, startingPage, apiBaseUrl, text(textStyles))
        .arg(text(colors), text(workoutCategories), text(reliefId), dashboardItems.join(", "));
}

} // namespace nuvra
