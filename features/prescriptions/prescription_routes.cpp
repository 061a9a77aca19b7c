/*
 * Builds the route descriptions of the prescription screens, each joining a name and a QML
 * component with the arguments its screen needs. The page models read those arguments back by the
 * same string keys, and a key that doesn't match yields a default value instead of an error, so
 * both sides must change together.
 */
#include "prescription_routes.h"

namespace nuvra::prescriptionRoutes {

Route prescriptionsPage() {
    return Route{.name = QStringLiteral("prescriptions"),
                 .arguments = {},
                 .kind = RouteKind::Page,
                 .component = QUrl(QStringLiteral(
                     "qrc:/Nuvra/Features/prescriptions/qml/PrescriptionsPage.qml"))};
}

Route prescriptionPage(std::int64_t prescribedExerciseId, std::optional<int> index) {
    QVariantMap arguments{{"prescribedExerciseId", qint64(prescribedExerciseId)}};
    // The key is left out when there is no position, because the page model tests for its
    // presence.
    if (index)
        arguments.insert("index", *index);
    return Route{.name = QStringLiteral("prescription"),
                 .arguments = arguments,
                 .kind = RouteKind::Page,
                 .component = QUrl(QStringLiteral(
                     "qrc:/Nuvra/Features/prescriptions/qml/PrescriptionPage.qml"))};
}

// The index is the next prescription's own position, which the preview hands on to
// prescriptionPage(). Name and video travel along, so the preview can show them without a lookup.
Route prescriptionPreviewDialog(int index, const PrescribedExercise &next) {
    return Route{.name = QStringLiteral("prescription-preview"),
                 .arguments = {{"index", index},
                               {"prescribedExerciseId", qint64(next.id)},
                               {"name", next.name},
                               {"exerciseVideo", next.exerciseVideo}},
                 .kind = RouteKind::FullScreenDialog,
                 .component = QUrl(QStringLiteral(
                     "qrc:/Nuvra/Features/prescriptions/qml/PrescriptionPreviewDialog.qml")),
                 .barrierColor = 0x00000000,
                 .barrierDismissible = false};
}

} // namespace nuvra::prescriptionRoutes
