/*
 * Turns the generated workout into display texts and a flat list of rows, and opens the session or
 * an exercise's video from them. The page model listens to the workout and to the exercise count;
 * a change of either runs refresh, which rebuilds the texts and hands a new vector to
 * SessionDetailsRows. That list model serves the view by role, and showExercise asks it for the
 * row behind a block and exercise index pair.
 */
#include "features/workout/session_details_page_model.h"

#include "app/route_table.h"
#include "bridge/usage_data_manager.h"
#include "features/workout/session_builder.h"
#include "theme/text_helpers.h"
#include "ui/nuvra_dialog.h"

#include <QCoreApplication>
#include <QVariantMap>

#include <algorithm>

namespace nuvra::workout {

int SessionDetailsRows::rowCount(const QModelIndex &parent) const {
    // In a flat list only the invisible root has rows, so a valid parent must report 0.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant SessionDetailsRows::data(const QModelIndex &index, int role) const {
    if (!index.isValid() || index.row() < 0 || std::size_t(index.row()) >= m_rows.size())
        return {};
    const Row &row = m_rows[std::size_t(index.row())];
    switch (role) {
    case KindRole:
        return row.isBlock ? QStringLiteral("block") : QStringLiteral("exercise");
    case NameRole:
        return row.name;
    case ImageUrlRole:
        return row.imageUrl;
    case BlockIndexRole:
        return row.blockIndex;
    case ExerciseIndexRole:
        return row.exerciseIndex;
    default:
        return {};
    }
}

// These names are what the view's delegates bind to. videoUrl has no role: showExercise reads it
// from the row itself.
QHash<int, QByteArray> SessionDetailsRows::roleNames() const {
    return {{KindRole, "kind"},
            {NameRole, "name"},
            {ImageUrlRole, "imageUrl"},
            {BlockIndexRole, "blockIndex"},
            {ExerciseIndexRole, "exerciseIndex"}};
}

void SessionDetailsRows::setRows(std::vector<Row> rows) {
    // A model reset makes a view rebuild its delegates. Equal rows skip it, so a refresh that
    // leaves the blocks and exercises as they were does not disturb the list.
    if (rows == m_rows)
        return;
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

const SessionDetailsRows::Row *SessionDetailsRows::exercise(int blockIndex,
                                                            int exerciseIndex) const {
    // Rows are in block order, each block's exercises after its name.
    const auto it = std::find_if(m_rows.begin(), m_rows.end(), [&](const Row &row) {
        // A block's row keeps the default exerciseIndex 0 and stands before its exercises. Without
        // the isBlock test, the pair (1, 0) would find the name row of block 1 instead of its
        // first exercise.
        return !row.isBlock && row.blockIndex == blockIndex && row.exerciseIndex == exerciseIndex;
    });
    // The pointer leads into m_rows, so it holds only until the next setRows replaces the vector.
    return it == m_rows.end() ? nullptr : &*it;
}

SessionDetailsPageModel::SessionDetailsPageModel(QObject *parent)
    : ViewModel(parent) {}

void SessionDetailsPageModel::attached(ModuleScope &scope) {
    m_workout =
        scope.container().listen(buildrSessionLoadingControllerProvider, [this] { refresh(); });
    m_count = scope.container().listen(totalWorkoutExercisesCountProvider, [this] { refresh(); });
    // The listeners report later changes; this call shows the workout that is there already.
    refresh();
}

void SessionDetailsPageModel::refresh() {
    Container &container = scope()->container();
    const auto generated = container.read(buildrSessionLoadingControllerProvider);
    m_ready = generated.hasValue();
    // Without a value only ready turns false: the texts and rows keep what the last workout gave
    // them, and changed is still emitted.
    if (m_ready) {
        const WorkoutTemplateBody &body = generated.optionalValue()->workoutTemplateBody;
        m_areaOfBody = toTitleCase(body.workoutAreaOfBody);
        m_workoutName = toTitleCase(body.workoutName);
        m_durationText = QCoreApplication::translate("SessionDetailsPageModel", "%n minutes",
                                                     nullptr, int(body.workoutDuration));
        m_exercisesText =
            QCoreApplication::translate("SessionDetailsPageModel", "%n exercises", nullptr,
                                        int(container.read(totalWorkoutExercisesCountProvider)));
        m_modality = body.workoutModality;
        m_equipmentText = addBreakLinesToList(body.requiredEquipmentLabels);
        m_description = body.workoutDescription;
        // Two blocks with 2 and 1 exercises give five rows: block 0, its exercises 0 and 1, block
        // 1, its exercise 0. The exercise index starts again at 0 in each block, so it identifies
        // an exercise only together with the block index.
        std::vector<SessionDetailsRows::Row> rows;
        for (std::size_t b = 0; b < body.workoutBlocks.size(); ++b) {
            const WorkoutBlock &block = body.workoutBlocks[b];
            rows.push_back(
                {.isBlock = true, .name = shownText(block.blockName), .blockIndex = int(b)});
            for (std::size_t e = 0; e < block.workoutExercises.size(); ++e) {
                const ExerciseData &data = block.workoutExercises[e].exerciseData;
                rows.push_back({.name = shownText(data.name),
                                .imageUrl = data.exerciseImageUrl,
                                .videoUrl = data.exerciseVideoUrl,
                                .blockIndex = int(b),
                                .exerciseIndex = int(e)});
            }
        }
        m_rows.setRows(std::move(rows));
    }
    Q_EMIT changed();
}

void SessionDetailsPageModel::getStarted() {
    if (!scope() || !m_ready)
        return;
    scope()->container().notifier(usageDataManagerProvider).incrementWorkoutsStarted();
    scope()->navigator()->push(routes::sessionExercisesPage());
}

void SessionDetailsPageModel::showExercise(int blockIndex, int exerciseIndex) {
    const SessionDetailsRows::Row *exercise = m_rows.exercise(blockIndex, exerciseIndex);
    // An index pair that matches no exercise row is ignored.
    if (!scope() || !exercise)
        return;
    // The dialog's answer does not matter: it is closed by its button or by a tap outside.
    NuvraDialog::show(*scope()->navigator(),
                      routes::exerciseVideoDialog(exercise->name, exercise->videoUrl));
}

} // namespace nuvra::workout
