/*
 * Fills the ready-made sessions page from the pregenerated-workouts provider and passes the user's
 * choice on. Each change of the provider runs refresh(), which turns its templates into variant
 * maps for QML, picks a layout and then updates the phase. select() stores the chosen id before it
 * opens the loading page.
 */
#include "workout/presentation/sessions_page_model.h"

#include "theme/text_helpers.h"

#include "app/route_table.h"
#include "bridge/module_keys_manager.h"
#include "workout/domain/workout_pregenerated_controller.h"

#include <QCoreApplication>
#include <QVariantMap>

namespace nuvra::workout {

namespace {

QVariantList templateList(const std::vector<WorkoutTemplate> &templates) {
    QVariantList out;
    for (const auto &t : templates)
        out.append(
            QVariantMap{{"id", qint64(t.id)},
                        {"name", shownText(t.name)},
                        {"imageUrl", t.linkToImage},
                        {"durationText", QCoreApplication::translate("SessionsPageModel", "%n min",
                                                                     nullptr, int(t.duration))},
                        {"description", shownText(t.description)}});
    return out;
}

} // namespace

SessionsPageModel::SessionsPageModel(QObject *parent)
    : ViewModel(parent) {}

void SessionsPageModel::attached(ModuleScope &scope) {
    m_controller =
        scope.container().listen(workoutPregeneratedControllerProvider, [this] { refresh(); });
    refresh();
}

void SessionsPageModel::refresh() {
    const auto value = scope()->container().read(workoutPregeneratedControllerProvider);
    // Data counts as content whatever PagePhase::of would say; the other phases appear only when
    // there is no data to show.
    const auto phase = value.hasData() ? PagePhase::Content : PagePhase::of(value);
    if (phase == PagePhase::Content) {
        const WorkoutPregeneratedState &state = *value.optionalValue();
        m_recommended = templateList(state.recommendedWorkouts);
        m_workouts = templateList(state.workouts);
        m_categories.clear();
        for (const auto &c : state.categoriesWithWorkouts)
            m_categories.append(QVariantMap{{"name", shownText(c.name)},
                                            {"templates", templateList(c.workoutTemplates)}});
        // Workouts win over the rest: with none of them, no recommendations and 2 categories the
        // layout is Categories.
        m_layout = !state.workouts.empty() ? Layout::Grid
                   : state.recommendedWorkouts.empty() && state.categoriesWithWorkouts.empty()
                       ? Layout::Empty
                       : Layout::Categories;
        Q_EMIT contentChanged();
    }
    // Signalled after contentChanged, so the lists are already filled when the page turns to
    // Content.
    if (phase != m_phase) {
        m_phase = phase;
        Q_EMIT phaseChanged();
    }
}

void SessionsPageModel::select(qint64 templateId) {
    if (!scope())
        return;
    // Set before the push, since the loading build chooses its request by this id.
    scope()->container().notifier(selectedWorkoutIdProvider).set(templateId);
    scope()->navigator()->push(routes::sessionLoadingPage());
}

} // namespace nuvra::workout
