#pragma once

// Every screen route of the module: its name, its arguments and the QML page that shows it, and
// every dialog and sheet a screen opens over itself. Screens open each other only through these
// constructors.

#include "bridge/module_keys.h"
#include "data/prescriptions/prescriptions_records.h"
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
Route reliefPage(std::int64_t reliefId);
Route reliefFlowPage(std::int64_t reliefId);
Route sessionBuilderPage();
Route sessionLoadingPage();
Route sessionDetailsPage();
Route sessionExercisesPage();
Route sessionsPage();

// Dialogs and sheets. Those shown in the module's dialog frame are opened with
// `NuvraDialog::show(navigator, route)`, which completes with the result they close with; the
// others are pushed.

// The assessment's video and cues, in a bottom sheet.
Route assessmentInfoSheet(std::int64_t assessmentId, const QString &video, const QStringList &cues);
// Full screen, once an assessment's answers are posted.
Route assessmentCompleteDialog(std::int64_t assessmentId);
// Full screen, once a series' answers are posted.
Route assessmentSeriesCompleteDialog(const QString &name, const QString &thumbnailUrl);
// "Leave without finishing?" with the caller's message; closes with true to leave.
Route leaveDialog(const QString &message);
// "Leave without finishing?" over an exercise, its button in the accent of the screen
// ("session" or "prescriptions"); closes with "stay" or "leave".
Route leaveExerciseDialog(const QString &accent);
// The audio-cue settings of a workout exercise and of a prescription.
Route workoutAudioSettingsSheet();
Route prescriptionAudioSettingsSheet();
// The full-screen preview of the next prescription, counting five seconds down.
Route prescriptionPreviewDialog(int index, const PrescribedExercise &next);
// One exercise's video, from the session overview.
Route exerciseVideoDialog(const QString &name, const QString &videoUrl);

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
