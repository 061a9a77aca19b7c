/*
 * Turns the loaded prescriptions into rows for the list page, one per segment, each pointing to a
 * separate model of its exercises. Every change of the list re-enters refresh(), which rebuilds
 * the rows and the phase, and open() takes a tile's position and id to the prescription page. The
 * segment rows hold raw pointers into m_exercises, so that vector grows before the rows are
 * replaced and shrinks after.
 */
#include "prescriptions_page_model.h"
#include "theme/text_helpers.h"

#include "app/route_table.h"
#include "data/prescriptions/prescriptions_providers.h"

namespace nuvra {

void PrescriptionsPageModel::attached(ModuleScope &scope) {
    m_list = scope.container().listen(prescriptionsProvider, [this] { refresh(); });
    refresh();
}

void PrescriptionsPageModel::refresh() {
    const auto value = scope()->container().read(prescriptionsProvider);
    std::vector<PrescriptionSegmentRow> segments;
    PagePhase::Value phase = PagePhase::Loading;
    if (value.hasData()) {
        phase = PagePhase::Content;
        const auto &shown = *value.value();
        // Existing models are reused, and growing the vector moves only the owning pointers, so
        // addresses already held by rows stay valid.
        while (m_exercises.size() < shown.size())
            m_exercises.push_back(std::make_unique<PrescribedExerciseRows>());
        // The tiles are numbered in the order they are shown: each one's number is its index
        // in the flattened list, whatever the scroll positions.
        int position = 0;
        // The position runs on across segments: with 2 and 3 exercises the tiles get 0, 1 and then
        // 2, 3, 4.
        for (std::size_t i = 0; i < shown.size(); ++i) {
            std::vector<PrescribedExerciseRow> exercises;
            for (const auto &exercise : shown[i].prescribedExercises)
                exercises.push_back({.exerciseId = qint64(exercise.id),
                                     .name = shownText(exercise.name),
                                     .exerciseImage = exercise.exerciseImage,
                                     .position = position++});
            m_exercises[i]->setRows(std::move(exercises));
            segments.push_back(
                {.label = shownText(shown[i].label).toUpper(), .exercises = m_exercises[i].get()});
        }
    } else if (value.hasError()) {
        phase = PagePhase::Error;
    }
    // While loading or after an error the new rows are empty, which clears the page and lets the
    // resize below drop every exercise model.
    m_segments.setRows(std::move(segments));
    // Dropped after the rows that show them.
    m_exercises.resize(m_segments.rows().size());
    if (phase == m_phase)
        return;
    m_phase = phase;
    Q_EMIT phaseChanged();
}

// Both values are passed on because the prescription page uses its listed record only if the one
// at this index has this id.
void PrescriptionsPageModel::open(int index, qint64 id) {
    if (scope())
        scope()->navigator()->push(routes::prescriptionPage(id, index));
}

} // namespace nuvra
