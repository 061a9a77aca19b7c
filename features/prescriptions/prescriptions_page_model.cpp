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
    QString status = QStringLiteral("loading");
    if (value.hasData()) {
        status = QStringLiteral("data");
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
        status = QStringLiteral("error");
    }
    m_status = status;
    m_segments = segments;
    Q_EMIT changed();
}

void PrescriptionsPageModel::open(int index, qint64 id) {
    if (scope())
        scope()->navigator()->push(routes::prescriptionPage(id, index));
}

} // namespace nuvra
