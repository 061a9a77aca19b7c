/*
 * Fills the summary of a finished session and plays its completion sound. The work is done in
 * attached, which reads the session state once without listening to it and leaves the model empty
 * and silent unless that state is SessionComplete. The model owns the sound's player and releases
 * it in its destructor.
 */
#include "features/workout/session_complete_screen_model.h"

#include "features/workout/session_sound.h"
#include "features/workout/workout_session_controller.h"
#include "platform/audio_playlist_player.h"
#include "theme/text_helpers.h"

#include <QCoreApplication>

namespace nuvra::workout {

namespace {

const char *const kCompleteSound = "assets/audio/audio-complete.mp3";

} // namespace

SessionCompleteScreenModel::SessionCompleteScreenModel(QObject *parent)
    : ViewModel(parent) {}

// Defined here, where AudioPlaylistPlayer is a complete type: the header only forward-declares it,
// and the unique_ptr member needs the full type to destroy it.
SessionCompleteScreenModel::~SessionCompleteScreenModel() {
    releaseSound(m_sound);
}

void SessionCompleteScreenModel::attached(ModuleScope &scope) {
    const auto state = scope.container().read(workoutSessionControllerProvider);
    if (!state || !state->is<SessionComplete>())
        return;
    const auto &complete = state->as<SessionComplete>();
    const WorkoutTemplateBody &body = complete.workout.workoutTemplateBody;
    m_workoutName = toTitleCase(body.workoutName);
    // The titles are translated here, at run time, from a variable. The QT_TRANSLATE_NOOP around
    // each literal below is what lets Qt's translation tools find the text.
    const auto row = [](const char *title, const QString &value, const char *icon) {
        return SessionSummaryRow{
            .title = QCoreApplication::translate("SessionExercisesPageModel", title),
            .value = value,
            .icon = QString::fromLatin1(icon)};
    };
    m_rows.setRows({row(QT_TRANSLATE_NOOP("SessionExercisesPageModel", "Time"),
                        QCoreApplication::translate("SessionExercisesPageModel", "%n min", nullptr,
                                                    int(body.workoutDuration)),
                        "assets/clock_icon.svg"),
                    row(QT_TRANSLATE_NOOP("SessionExercisesPageModel", "Exercises"),
                        QString::number(complete.totalExercises), "assets/stat_icon.svg"),
                    row(QT_TRANSLATE_NOOP("SessionExercisesPageModel", "Body Area"),
                        body.workoutAreaOfBody, "assets/icon_body.svg"),
                    row(QT_TRANSLATE_NOOP("SessionExercisesPageModel", "Focus"),
                        body.workoutModality, "assets/type_icon.svg")});
    // Announces workoutName; rows is a CONSTANT property, as its pointer stays the same when the
    // rows change.
    Q_EMIT contentChanged();
    m_sound = startSound(scope, kCompleteSound);
}

void SessionCompleteScreenModel::close() {
    if (!scope())
        return;
    // The session page and the details page beneath it; as the module's first pages, the
    // module is left instead.
    Navigator *navigator = scope()->navigator();
    for (int i = 0; i < 2; ++i)
        if (!navigator->pop()) {
            scope()->exitModule();
            return;
        }
}

} // namespace nuvra::workout
