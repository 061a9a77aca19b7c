#include "prescriptions_page_model.h"
#include "theme/text_helpers.h"

#include "app/route_table.h"
#include "prescriptions_providers.h"

namespace nuvra {

void PrescriptionsPageModel::attached(ModuleScope &scope) {
    m_list = scope.container().listen(prescriptionsProvider, [this] { refresh(); });
    refresh();
}

void PrescriptionsPageModel::refresh() {
    const auto value = scope()->container().read(prescriptionsProvider);
    QVariantList segments;
    PagePhase::Value phase = PagePhase::Loading;
    if (value.hasData()) {
        phase = PagePhase::Content;
        // The tiles are numbered in the order they are shown: each one's number is its index
        // in the flattened list, whatever the scroll positions.
        int index = 0;
        for (const auto &segment : *value.value()) {
            QVariantList exercises;
            for (const auto &exercise : segment.prescribedExercises)
                exercises.append(QVariantMap{{"id", qint64(exercise.id)},
                                             {"name", shownText(exercise.name)},
                                             {"exerciseImage", exercise.exerciseImage},
                                             {"index", index++}});
            segments.append(QVariantMap{{"label", shownText(segment.label).toUpper()},
                                        {"exercises", exercises}});
        }
    } else if (value.hasError()) {
        phase = PagePhase::Error;
    }
    m_phase = phase;
    m_segments = segments;
    Q_EMIT changed();
}

void PrescriptionsPageModel::open(int index, qint64 id) {
    if (scope())
        scope()->navigator()->push(routes::prescriptionPage(id, index));
}

} // namespace nuvra
