/*
 * Presents the ready-made workouts as lists of rows and opens the one that is picked. Each change
 * of the controller runs refresh, which refills the recommended, plain and category lists, chooses
 * the layout and then updates the phase. Each category row carries a raw pointer to a list model
 * of its own, which this page model owns in m_categoryTemplates. select records the chosen id and
 * leads to the loading page.
 */
#include "features/workout/sessions_page_model.h"

#include "theme/text_helpers.h"

#include "app/route_table.h"
#include "bridge/module_keys_manager.h"
#include "features/workout/workout_pregenerated_controller.h"

#include <QCoreApplication>

namespace nuvra::workout {

namespace {

// One row per template, in the given order; a duration of 30 reads "30 min" in the untranslated
// text.
std::vector<WorkoutTemplateRow> templateRows(const std::vector<WorkoutTemplate> &templates) {
    std::vector<WorkoutTemplateRow> rows;
    for (const auto &t : templates)
        rows.push_back({.templateId = qint64(t.id),
                        .name = shownText(t.name),
                        .imageUrl = t.linkToImage,
                        .durationText = QCoreApplication::translate("SessionsPageModel", "%n min",
                                                                    nullptr, int(t.duration)),
                        .description = shownText(t.description)});
    return rows;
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
    // Data that is present counts as content; PagePhase::of decides only when there is none.
    const auto phase = value.hasData() ? PagePhase::Content : PagePhase::of(value);
    if (phase == PagePhase::Content) {
        const WorkoutPregeneratedState &state = *value.optionalValue();
        m_recommended.setRows(templateRows(state.recommendedWorkouts));
        m_workouts.setRows(templateRows(state.workouts));
        const auto &categories = state.categoriesWithWorkouts;
        // Existing list models are reused and only the lacking ones added: going from 2 categories
        // to 3 creates one. Holding them by unique_ptr keeps their addresses fixed while the
        // vector grows, which the pointers in the category rows rely on.
        while (m_categoryTemplates.size() < categories.size())
            m_categoryTemplates.push_back(std::make_unique<WorkoutTemplateRows>());
        std::vector<WorkoutCategoryRow> rows;
        for (std::size_t i = 0; i < categories.size(); ++i) {
            m_categoryTemplates[i]->setRows(templateRows(categories[i].workoutTemplates));
            rows.push_back(
                {.name = shownText(categories[i].name), .templates = m_categoryTemplates[i].get()});
        }
        m_categories.setRows(std::move(rows));
        // Dropped after the rows that show them.
        m_categoryTemplates.resize(categories.size());
        // Plain workouts win: a single one selects the grid, even when there are categories too.
        // Without them, recommended workouts or categories give the category layout, and nothing
        // at all gives the empty one.
        m_layout = !state.workouts.empty() ? Layout::Grid
                   : state.recommendedWorkouts.empty() && state.categoriesWithWorkouts.empty()
                       ? Layout::Empty
                       : Layout::Categories;
        Q_EMIT contentChanged();
    }
    // The phase follows the content, so a view that reacts to phaseChanged by showing the lists
    // finds them filled.
    if (phase != m_phase) {
        m_phase = phase;
        Q_EMIT phaseChanged();
    }
}

void SessionsPageModel::select(qint64 templateId) {
    if (!scope())
        return;
    // The id is set before the loading page is pushed, so that page opens with the selection
    // already made.
    scope()->container().notifier(selectedWorkoutIdProvider).set(templateId);
    scope()->navigator()->push(routes::sessionLoadingPage());
}

} // namespace nuvra::workout
