/*
 * Flattens the assessment categories into rows for a QML list, tracks the page phase and the
 * counter, and turns a tapped row into a route. A change of the list provider runs refresh(),
 * which hands the categories to AssessmentRows::reset() and then signals the phase. The counter
 * arrives through its own subscription. open() goes the other way: row number, entry(), navigator.
 */
#include "features/assessments/assessments_page_model.h"
#include "theme/text_helpers.h"

#include "app/route_table.h"
#include "bridge/usage_data_manager.h"
#include "data/assessments/assessments_providers.h"

namespace nuvra {

// The new rows are built aside and then compared with the old ones to choose between an in-place
// update and a full reset. A category "Balance" with two entries gives three rows: the heading, a
// card, and a card with lastInSection true.
void AssessmentRows::reset(const std::vector<AssessmentCategory> &categories) {
    std::vector<Row> rows;
    for (const auto &category : categories) {
        // The implicit section of a layout without categories has no heading.
        if (!category.name.isEmpty())
            rows.push_back({true, category.name, {}, false});
        for (std::size_t i = 0; i < category.assessmentInfos.size(); ++i)
            rows.push_back(
                {false, {}, category.assessmentInfos[i], i + 1 == category.assessmentInfos.size()});
    }
    // The same sections and entries fetched again (after a submission only the completion marks
    // differ): the rows change in place, so the list keeps its place and its cards.
    const auto sameEntry = [](const Row &a, const Row &b) {
        // Compares identity, not content: cards leave Row::name empty, so a changed entry name or
        // completion mark still matches and is updated in place.
        return a.heading == b.heading && a.name == b.name && a.info.id == b.info.id &&
               a.info.assessmentId == b.info.assessmentId &&
               a.info.assessmentSerieId == b.info.assessmentSerieId;
    };
    // The size check has to come first, because std::equal reads as many elements from m_rows as
    // rows has.
    if (rows.size() == m_rows.size() &&
        std::equal(rows.begin(), rows.end(), m_rows.begin(), sameEntry)) {
        for (std::size_t i = 0; i < rows.size(); ++i) {
            // Worked out before the move below, which leaves rows[i] without its content.
            const bool shownAlike =
                rows[i].info == m_rows[i].info && rows[i].lastInSection == m_rows[i].lastInSection;
            m_rows[i] = std::move(rows[i]);
            if (shownAlike)
                continue;
            // Without a list of roles, dataChanged makes views reread the whole row.
            const QModelIndex at = index(int(i));
            Q_EMIT dataChanged(at, at);
        }
        return;
    }
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

// The pointer leads into m_rows, so it is valid until the next reset().
const AssessmentInfo *AssessmentRows::entry(int row) const {
    if (row < 0 || row >= int(m_rows.size()) || m_rows[std::size_t(row)].heading)
        return nullptr;
    return &m_rows[std::size_t(row)].info;
}

// A flat list: rows have no children, so a valid parent has none to report.
int AssessmentRows::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant AssessmentRows::data(const QModelIndex &index, int role) const {
    if (!index.isValid() || index.row() >= int(m_rows.size()))
        return {};
    const Row &row = m_rows[std::size_t(index.row())];
    switch (role) {
    case KindRole:
        return row.heading ? QStringLiteral("heading") : QStringLiteral("entry");
    case NameRole:
        return shownText(row.heading ? row.name : row.info.name);
    case DescriptionRole:
        return shownText(row.info.description);
    case ThumbnailRole:
        return row.info.thumbnailUrl;
    case CompletedRole:
        return row.info.isCompleted;
    case LastInSectionRole:
        return row.lastInSection;
    }
    return {};
}

QHash<int, QByteArray> AssessmentRows::roleNames() const {
    return {{KindRole, "kind"},
            {NameRole, "name"},
            {DescriptionRole, "description"},
            {ThumbnailRole, "thumbnailUrl"},
            {CompletedRole, "isCompleted"},
            {LastInSectionRole, "lastInSection"}};
}

AssessmentsPageModel::AssessmentsPageModel(QObject *parent)
    : ViewModel(parent)
    , m_rows(this) {}

// The reads at the end fill the counter and the rows from what the providers hold now, without
// waiting for a change.
void AssessmentsPageModel::attached(ModuleScope &scope) {
    m_list = scope.container().listen(assessmentsProvider, [this] { refresh(); });
    m_counterSub = scope.container().listen(assessmentsCounterProvider, [this] {
        m_counter = this->scope()->container().read(assessmentsCounterProvider);
        Q_EMIT counterChanged();
    });
    m_counter = scope.container().read(assessmentsCounterProvider);
    Q_EMIT counterChanged();
    refresh();
}

// An error wins over data. The rows are replaced before phaseChanged goes out, so a view that
// switches to the content finds them filled; in the other phases they stay as they were.
void AssessmentsPageModel::refresh() {
    const auto list = scope()->container().read(assessmentsProvider);
    PagePhase::Value phase = PagePhase::Loading;
    if (list.hasError()) {
        phase = PagePhase::Error;
    } else if (list.hasData()) {
        phase = PagePhase::Content;
        m_rows.reset(*list.value());
    } else if (list.hasValue() && m_phase == PagePhase::Content) {
        // Fetched again after a submission: the cards stay until the fresh ones arrive.
        phase = m_phase;
    }
    if (phase != m_phase) {
        m_phase = phase;
        Q_EMIT phaseChanged();
    }
}

// An entry with both ids opens as a single assessment, since assessmentId is tested first.
void AssessmentsPageModel::open(int row) {
    const AssessmentInfo *info = m_rows.entry(row);
    if (!info || !scope())
        return;
    // Copied: the counter's change may reset the rows.
    const AssessmentInfo entry = *info;
    scope()->container().notifier(usageDataManagerProvider).incrementAssessmentsStarted();
    if (entry.assessmentId)
        scope()->navigator()->push(routes::assessmentPage(*entry.assessmentId));
    else if (entry.assessmentSerieId)
        scope()->navigator()->push(routes::assessmentSeriesPage(*entry.assessmentSerieId));
}

} // namespace nuvra
