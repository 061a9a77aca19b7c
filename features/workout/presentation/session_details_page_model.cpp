/*
 * Turns the generated workout into texts and nested lists that QML can bind to, and handles the
 * two actions of the page. Attaching subscribes to the workout and to the exercise count; a change
 * in either runs refresh(), which rereads both and emits one shared signal. The actions then work
 * on what the last refresh stored.
 */
#include "workout/presentation/session_details_page_model.h"

#include "app/route_table.h"
#include "bridge/usage_data_manager.h"
#include "theme/text_helpers.h"
#include "ui/nuvra_dialog.h"
#include "workout/domain/session_builder.h"

#include <QVariantMap>

namespace nuvra::workout {

SessionDetailsPageModel::SessionDetailsPageModel(QObject *parent)
    : ViewModel(parent) {}

void SessionDetailsPageModel::attached(ModuleScope &scope) {
    m_workout =
        scope.container().listen(buildrSessionLoadingControllerProvider, [this] { refresh(); });
    m_count = scope.container().listen(totalWorkoutExercisesCountProvider, [this] { refresh(); });
    // Reads the current values at once, without waiting for a change.
    refresh();
}

void SessionDetailsPageModel::refresh() {
    Container &container = scope()->container();
    const auto generated = container.read(buildrSessionLoadingControllerProvider);
    // Without a value only this flag changes: the texts and blocks keep what an earlier refresh
    // stored.
    m_ready = generated.hasValue();
    if (m_ready) {
        const WorkoutTemplateBody &body = generated.optionalValue()->workoutTemplateBody;
        m_areaOfBody = toTitleCase(body.workoutAreaOfBody);
        m_workoutName = toTitleCase(body.workoutName);
        m_durationText = QStringLiteral("%1 minutes").arg(body.workoutDuration);
        m_exercisesText =
            QStringLiteral("%1 exercises").arg(container.read(totalWorkoutExercisesCountProvider));
        m_modality = body.workoutModality;
        m_equipmentText = addBreakLinesToList(body.requiredEquipmentLabels);
        m_description = body.workoutDescription;
        // Refreshes repeat, so the list is emptied first; otherwise each one would append the same
        // blocks again.
        m_blocks.clear();
        for (const auto &block : body.workoutBlocks) {
            QVariantList exercises;
            for (const auto &e : block.workoutExercises)
                exercises.append(QVariantMap{{"name", shownText(e.exerciseData.name)},
                                             {"imageUrl", e.exerciseData.exerciseImageUrl},
                                             {"videoUrl", e.exerciseData.exerciseVideoUrl}});
            m_blocks.append(
                QVariantMap{{"name", shownText(block.blockName)}, {"exercises", exercises}});
        }
    }
    Q_EMIT changed();
}

void SessionDetailsPageModel::getStarted() {
    // Until a workout is ready nothing is counted and no page opens.
    if (!scope() || !m_ready)
        return;
    scope()->container().notifier(usageDataManagerProvider).incrementWorkoutsStarted();
    scope()->navigator()->push(routes::sessionExercisesPage());
}

void SessionDetailsPageModel::showExercise(int blockIndex, int exerciseIndex) {
    // Indices are zero-based positions in the stored list: with three blocks, 0 to 2 pass, and 3
    // or -1 is ignored.
    if (!scope() || blockIndex < 0 || blockIndex >= m_blocks.size())
        return;
    // The exercises come back out of the map under the key refresh() wrote; the two spellings must
    // match.
    const QVariantList exercises = m_blocks[blockIndex].toMap().value("exercises").toList();
    if (exerciseIndex < 0 || exerciseIndex >= exercises.size())
        return;
    const QVariantMap exercise = exercises[exerciseIndex].toMap();
    // The dialog's answer does not matter: it is closed by its button or by a tap outside.
    NuvraDialog::show(
        *scope()->navigator(),
        QUrl(QStringLiteral("qrc:/Nuvra/Features/workout/qml/ExerciseVideoDialogContent.qml")), {},
        {{"name", exercise.value("name")}, {"videoUrl", exercise.value("videoUrl")}});
}

} // namespace nuvra::workout
