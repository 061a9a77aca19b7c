#pragma once

// Every screen route of the module: its name, its arguments and the QML page that shows it.
// Screens open each other only through these constructors.

#include "api/models/prescriptions.h"
#include "bridge/module_keys.h"
#include "ui/navigator.h"

#include <optional>

namespace nuvra::routes {

Route splashPage();
Route directoryPage();
Route errorEmptyKeysPage();
Route healthDashboardPage();
Route assessmentsPage();
Route assessmentPage(std::int64_t assessmentId);
Route assessmentSeriesPage(std::int64_t seriesId);
Route healthScorePage();
Route prescriptionsPage();
Route prescriptionPage(std::int64_t prescribedExerciseId, std::optional<int> index);
// The full-screen preview of the next prescription, counting five seconds down.
Route prescriptionPreviewDialog(int index, const PrescribedExercise &next);
Route reliefPage(std::int64_t reliefId);
Route reliefFlowPage(std::int64_t reliefId);
Route sessionBuilderPage();
Route sessionLoadingPage();
Route sessionDetailsPage();
Route sessionExercisesPage();
Route sessionsPage();

// Every route name, in table order.
const QStringList &routeNames();

// A route by name with its arguments ("assessmentId", "index", ...), for the inspector and the
// host, which speak in names; nullopt for an unknown name or a missing argument. Screens use the
// constructors above.
std::optional<Route> byName(const QString &name, const QVariantMap &arguments);

// The first screen of a start page (exact, case-sensitive match; anything else is the
// directory). A start page that needs an id the host did not give opens the missing-keys page.
Route firstScreen(const QString &startingPage, std::optional<std::int64_t> assessmentId,
                  std::optional<std::int64_t> reliefId);

} // namespace nuvra::routes
