/*
 * Builds the workout pages' routes: each public function passes a route name and a QML file name
 * to page(), which returns an argument-less Page route. No state is kept, so repeated calls give
 * equal routes.
 */
#include "workout/workout_routes.h"

namespace nuvra::workoutRoutes {

namespace {

// `qml` is a bare file name: "SessionsPage.qml" becomes
// "qrc:/Nuvra/Features/workout/qml/SessionsPage.qml".
Route page(const char *name, const char *qml) {
    return Route{.name = QString::fromLatin1(name),
                 .arguments = {},
                 .kind = RouteKind::Page,
                 .component = QUrl(QStringLiteral("qrc:/Nuvra/Features/workout/qml/") +
                                   QString::fromLatin1(qml))};
}

} // namespace

Route sessionBuilderPage() {
    return page("session-builder", "SessionBuilderPage.qml");
}

Route sessionLoadingPage() {
    return page("buildr-session-loading", "SessionLoadingPage.qml");
}

Route sessionDetailsPage() {
    return page("buildr-session-overview", "SessionDetailsPage.qml");
}

Route sessionExercisesPage() {
    return page("workout-session-screen", "SessionExercisesPage.qml");
}

Route sessionsPage() {
    return page("minis", "SessionsPage.qml");
}

} // namespace nuvra::workoutRoutes
