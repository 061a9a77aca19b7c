#pragma once

// The prescriptions list: every prescribed exercise under its body segment; a tile opens its
// prescription with its position in the flattened list.

#include "core/provider.h"
#include "ui/page_phase.h"
#include "ui/row_list_model.h"
#include "ui/view_model.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

#include <array>
#include <memory>
#include <tuple>
#include <vector>

namespace nuvra {

// A tile of the list; its position is its place in the flattened list, whatever the scroll
// positions.
struct PrescribedExerciseRow {
    qint64 exerciseId = 0;
    QString name;
    QString exerciseImage;
    int position = 0;

    static constexpr std::array roles{"exerciseId", "name", "exerciseImage", "position"};
    auto fields() const { return std::tie(exerciseId, name, exerciseImage, position); }
    bool operator==(const PrescribedExerciseRow &) const = default;
};
using PrescribedExerciseRows = RowListModel<PrescribedExerciseRow>;

// A body segment, its label in capitals, and the row of its exercises (a list the page model
// owns).
struct PrescriptionSegmentRow {
    QString label;
    QAbstractListModel *exercises = nullptr;

    static constexpr std::array roles{"label", "exercises"};
    auto fields() const { return std::tie(label, exercises); }
    bool operator==(const PrescriptionSegmentRow &) const = default;
};

class PrescriptionsPageModel : public ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(nuvra::PagePhase::Value phase READ phase NOTIFY phaseChanged)
    Q_PROPERTY(QAbstractListModel *segments READ segments CONSTANT)

public:
    explicit PrescriptionsPageModel(QObject *parent = nullptr)
        : ViewModel(parent) {}

    PagePhase::Value phase() const { return m_phase; }
    QAbstractListModel *segments() { return &m_segments; }
    const std::vector<PrescriptionSegmentRow> &segmentRows() const { return m_segments.rows(); }

    // Pushes the prescription page on top of the list.
    Q_INVOKABLE void open(int index, qint64 id);

Q_SIGNALS:
    void phaseChanged();

protected:
    void attached(ModuleScope &scope) override;

private:
    void refresh();

    PagePhase::Value m_phase = PagePhase::Loading;
    RowListModel<PrescriptionSegmentRow> m_segments;
    // Each segment's exercises, by the segment's place.
    std::vector<std::unique_ptr<PrescribedExerciseRows>> m_exercises;
    Subscription m_list;
};

} // namespace nuvra
