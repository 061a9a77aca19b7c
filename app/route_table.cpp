/*
 * Builds the Route values for the module's pages, sheets and dialogs. Pages are looked up by name
 * in one table through make(), while sheets and dialogs name their QML file directly. byName()
 * turns a name and loose arguments into a page route, and firstScreen() picks the page for the
 * host's start page. The only state is constant data: the addresses, the table and the list of
 * names taken from it.
 */
#include "app/route_table.h"

#include "ui/nuvra_dialog.h"

namespace nuvra::routes {

namespace {

// Screens that have landed name their page; the others show a plain page with the route name.
const QString kPlaceholder = QStringLiteral("qrc:/Nuvra/App/qml/PlaceholderPage.qml");

// The sheets and dialogs below have no entry in table(), so routeNames() does not list them and
// byName() cannot open them.
const QString kAssessmentInfoSheet =
    QStringLiteral("qrc:/Nuvra/Features/assessment/qml/AssessmentInfoDialog.qml");
const QString kAssessmentCompleteDialog =
    QStringLiteral("qrc:/Nuvra/Features/assessment/qml/AssessmentCompleteDialog.qml");
const QString kAssessmentSeriesCompleteDialog =
    QStringLiteral("qrc:/Nuvra/Features/assessment_series/qml/AssessmentSeriesCompleteDialog.qml");
const QString kLeaveDialog =
    QStringLiteral("qrc:/Nuvra/Features/assessment/qml/LeaveDialogBody.qml");
const QString kLeaveExerciseDialog =
    QStringLiteral("qrc:/Nuvra/Features/player/qml/LeaveExerciseDialog.qml");
const QString kWorkoutAudioSettings =
    QStringLiteral("qrc:/Nuvra/Features/player/qml/AudioSettingsContent.qml");
const QString kPrescriptionAudioSettings =
    QStringLiteral("qrc:/Nuvra/Features/player/qml/PrescriptionAudioSettingsContent.qml");
const QString kPrescriptionPreviewDialog =
    QStringLiteral("qrc:/Nuvra/Features/prescriptions/qml/PrescriptionPreviewDialog.qml");
const QString kExerciseVideoDialog =
    QStringLiteral("qrc:/Nuvra/Features/workout/qml/ExerciseVideoDialogContent.qml");

// A page's route name and the address of its QML, kept as text until make() turns it into a QUrl.
struct Entry {
    QString name;
    QString component;
};

// Built on the first call and shared afterwards. Names must be unique, since make() takes the
// first match. A page that needs arguments also needs its own branch in byName(), or it would be
// opened there without them.
const std::vector<Entry> &table() {
    static const std::vector<Entry> entries = {
        {"splash-page", "qrc:/Nuvra/Features/splash/qml/SplashPage.qml"},
        {"directory", "qrc:/Nuvra/Features/directory/qml/DirectoryPage.qml"},
        {"empty-keys", "qrc:/Nuvra/Features/splash/qml/ErrorEmptyKeysPage.qml"},
        {"movement-health-dashboard", "qrc:/Nuvra/Features/dashboard/qml/HealthDashboardPage.qml"},
        {"assessments", "qrc:/Nuvra/Features/assessments/qml/AssessmentsPage.qml"},
        {"assessment", "qrc:/Nuvra/Features/assessment/qml/AssessmentPage.qml"},
        {"assessment-series", "qrc:/Nuvra/Features/assessment_series/qml/AssessmentSeriesPage.qml"},
        {"health-score", "qrc:/Nuvra/Features/health_score/qml/HealthScorePage.qml"},
        {"prescriptions", "qrc:/Nuvra/Features/prescriptions/qml/PrescriptionsPage.qml"},
        {"prescription", "qrc:/Nuvra/Features/prescriptions/qml/PrescriptionPage.qml"},
        {"relief", "qrc:/Nuvra/Features/relief/qml/ReliefPage.qml"},
        {"relief-flow", "qrc:/Nuvra/Features/relief/qml/ReliefFlowPage.qml"},
        {"session-builder", "qrc:/Nuvra/Features/workout/qml/SessionBuilderPage.qml"},
        {"buildr-session-loading", "qrc:/Nuvra/Features/workout/qml/SessionLoadingPage.qml"},
        {"buildr-session-overview", "qrc:/Nuvra/Features/workout/qml/SessionDetailsPage.qml"},
        {"workout-session-screen", "qrc:/Nuvra/Features/workout/qml/SessionExercisesPage.qml"},
        {"minis", "qrc:/Nuvra/Features/workout/qml/SessionsPage.qml"},
    };
    return entries;
}

// An exact, case-sensitive search. A name outside the table still gives a route with its name and
// arguments, but shows the placeholder page. The move inside the loop is harmless to the last
// line, because it happens only on the path that returns.
Route make(const QString &name, QVariantMap arguments = {}) {
    for (const auto &e : table())
        if (e.name == name)
            return Route{name, std::move(arguments), RouteKind::Page, QUrl(e.component)};
    return Route{name, std::move(arguments), RouteKind::Page, QUrl(kPlaceholder)};
}

// None both for a missing key and for a value that does not convert: the text "12" gives 12, the
// text "abc" gives none.
std::optional<std::int64_t> intArgument(const QVariantMap &arguments, const QString &key) {
    const auto it = arguments.find(key);
    if (it == arguments.end())
        return std::nullopt;
    bool ok = false;
    const qlonglong value = it->toLongLong(&ok);
    return ok ? std::optional<std::int64_t>(value) : std::nullopt;
}

} // namespace

// The page functions must spell their names as table() does; a mismatch compiles and opens the
// placeholder.
Route splashPage() {
    return make("splash-page");
}
Route directoryPage() {
    return make("directory");
}
Route errorEmptyKeysPage() {
    return make("empty-keys");
}
Route healthDashboardPage() {
    return make("movement-health-dashboard");
}
Route assessmentsPage() {
    return make("assessments");
}
// The key must match the one byName() reads. The cast matters where std::int64_t is long: QVariant
// takes long long, and a plain long would be ambiguous.
Route assessmentPage(std::int64_t id) {
    return make("assessment", {{"assessmentId", qint64(id)}});
}
Route assessmentSeriesPage(std::int64_t id) {
    return make("assessment-series", {{"seriesId", qint64(id)}});
}
Route healthScorePage() {
    return make("health-score");
}
Route prescriptionsPage() {
    return make("prescriptions");
}
// The index is stored only when given, so a page can tell "no index" from index 0, which is
// stored.
Route prescriptionPage(std::int64_t id, std::optional<int> index) {
    QVariantMap args{{"prescribedExerciseId", qint64(id)}};
    if (index)
        args.insert("index", *index);
    return make("prescription", args);
}
// Takes the same key as reliefFlowPage(), which lets byName() read the id once for both.
Route reliefPage(std::int64_t id) {
    return make("relief", {{"reliefId", qint64(id)}});
}
Route reliefFlowPage(std::int64_t id) {
    return make("relief-flow", {{"reliefId", qint64(id)}});
}
Route sessionBuilderPage() {
    return make("session-builder");
}
Route sessionLoadingPage() {
    return make("buildr-session-loading");
}
Route sessionDetailsPage() {
    return make("buildr-session-overview");
}
Route sessionExercisesPage() {
    return make("workout-session-screen");
}
Route sessionsPage() {
    return make("minis");
}

// The only bottom sheet built directly here; its barrier may dismiss it, unlike that of the
// prescription preview.
Route assessmentInfoSheet(std::int64_t assessmentId, const QString &video,
                          const QStringList &cues) {
    return Route{
        .name = QStringLiteral("assessment-info"),
        .arguments = {{"assessmentId", qint64(assessmentId)}, {"video", video}, {"cues", cues}},
        .kind = RouteKind::BottomSheet,
        .component = QUrl(kAssessmentInfoSheet),
        .barrierColor = 0x80000000,
        .barrierDismissible = true};
}
Route assessmentCompleteDialog(std::int64_t assessmentId) {
    return Route{.name = QStringLiteral("assessment-complete"),
                 .arguments = {{"assessmentId", qint64(assessmentId)}},
                 .kind = RouteKind::FullScreenDialog,
                 .component = QUrl(kAssessmentCompleteDialog)};
}
Route assessmentSeriesCompleteDialog(const QString &name, const QString &thumbnailUrl) {
    return Route{.name = QStringLiteral("assessment-series-complete"),
                 .arguments = {{"name", name}, {"thumbnailUrl", thumbnailUrl}},
                 .kind = RouteKind::FullScreenDialog,
                 .component = QUrl(kAssessmentSeriesCompleteDialog)};
}
Route leaveDialog(const QString &message) {
    return NuvraDialog::route(QUrl(kLeaveDialog), nullptr, {{"message", message}},
                              QStringLiteral("leave-dialog"));
}
Route leaveExerciseDialog(const QString &accent) {
    return NuvraDialog::route(QUrl(kLeaveExerciseDialog), nullptr, {{"accent", accent}},
                              QStringLiteral("leave-exercise"));
}
// Shares the route name "audio-settings" with the prescription sheet below, so the name alone does
// not tell the two apart; the component does.
Route workoutAudioSettingsSheet() {
    return NuvraDialog::route(QUrl(kWorkoutAudioSettings), nullptr, {},
                              QStringLiteral("audio-settings"));
}
Route prescriptionAudioSettingsSheet() {
    return NuvraDialog::route(QUrl(kPrescriptionAudioSettings), nullptr, {},
                              QStringLiteral("audio-settings"));
}
// Copies the needed fields of `next` into plain arguments, so the route keeps no reference to the
// record. The barrier is not dismissible, so a tap beside the content does not close it.
Route prescriptionPreviewDialog(int index, const PrescribedExercise &next) {
    return Route{.name = QStringLiteral("prescription-preview"),
                 .arguments = {{"index", index},
                               {"prescribedExerciseId", qint64(next.id)},
                               {"name", next.name},
                               {"exerciseVideo", next.exerciseVideo}},
                 .kind = RouteKind::FullScreenDialog,
                 .component = QUrl(kPrescriptionPreviewDialog),
                 .barrierColor = 0x00000000,
                 .barrierDismissible = false};
}
// Passes no route name, unlike the other calls to NuvraDialog::route here, so that function's
// default applies.
Route exerciseVideoDialog(const QString &name, const QString &videoUrl) {
    return NuvraDialog::route(QUrl(kExerciseVideoDialog), nullptr,
                              {{"name", name}, {"videoUrl", videoUrl}});
}

// Derived from table() once, in its order, so a new page is listed without a second edit.
const QStringList &routeNames() {
    static const QStringList names = [] {
        QStringList n;
        for (const auto &e : table())
            n << e.name;
        return n;
    }();
    return names;
}

// None for an unknown name, and for a page whose required id is missing or not a number. For
// example, "relief" with reliefId "8" gives reliefPage(8), and without reliefId gives none.
std::optional<Route> byName(const QString &name, const QVariantMap &args) {
    // Has to come first: make() accepts unknown names, so without this check they would open the
    // placeholder instead of giving none.
    if (!routeNames().contains(name))
        return std::nullopt;
    const auto need = [&](const char *key) { return intArgument(args, QString::fromLatin1(key)); };
    if (name == "assessment") {
        auto id = need("assessmentId");
        return id ? std::optional(assessmentPage(*id)) : std::nullopt;
    }
    if (name == "assessment-series") {
        auto id = need("seriesId");
        return id ? std::optional(assessmentSeriesPage(*id)) : std::nullopt;
    }
    if (name == "prescription") {
        auto id = need("prescribedExerciseId");
        if (!id)
            return std::nullopt;
        // Unlike the id, the index is optional: one that cannot be read counts as absent and the
        // page still opens.
        auto index = need("index");
        return prescriptionPage(*id, index ? std::optional<int>(int(*index)) : std::nullopt);
    }
    if (name == "relief" || name == "relief-flow") {
        auto id = need("reliefId");
        if (!id)
            return std::nullopt;
        return name == "relief" ? reliefPage(*id) : reliefFlowPage(*id);
    }
    // The remaining pages take no arguments, so `args` is dropped here.
    return make(name);
}

// Start pages are a vocabulary of their own, not route names: "workout" is no route, and
// "prescription" is a route but no start page, so it ends at the directory.
Route firstScreen(const QString &startingPage, std::optional<std::int64_t> assessmentId,
                  std::optional<std::int64_t> reliefId) {
    if (startingPage == "splash-page")
        return splashPage();
    if (startingPage == "assessments")
        return assessmentsPage();
    // Only an absent id leads to the missing-keys page. An id of 0 counts as given, which Module
    // relies on when it prepares a screen with zeros.
    if (startingPage == "assessment")
        return assessmentId ? assessmentPage(*assessmentId) : errorEmptyKeysPage();
    if (startingPage == "prescriptions")
        return prescriptionsPage();
    if (startingPage == "session-builder")
        return sessionBuilderPage();
    if (startingPage == "minis")
        return sessionsPage();
    // A workout opens on the loading page, not on the session's overview or exercises.
    if (startingPage == "workout")
        return sessionLoadingPage();
    if (startingPage == "movement-health-dashboard")
        return healthDashboardPage();
    if (startingPage == "relief")
        return reliefId ? reliefPage(*reliefId) : errorEmptyKeysPage();
    // Catches the empty text and any name not listed above, so there is always a first screen.
    return directoryPage();
}

} // namespace nuvra::routes
