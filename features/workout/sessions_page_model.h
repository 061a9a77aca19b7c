#pragma once

// The ready-made sessions page: the recommended templates and the host's categories, or every
// template in a grid, or nothing yet; picking one opens its generation.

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

namespace nuvra::workout {

// A template as its card shows it.
struct WorkoutTemplateRow {
    qint64 templateId = 0;
    QString name;
    QString imageUrl;
    QString durationText;
    QString description;

    static constexpr std::array roles{"templateId", "name", "imageUrl", "durationText",
                                      "description"};
    auto fields() const { return std::tie(templateId, name, imageUrl, durationText, description); }
    bool operator==(const WorkoutTemplateRow &) const = default;
};
using WorkoutTemplateRows = RowListModel<WorkoutTemplateRow>;

// A host category and the row of its templates (a list the page model owns).
struct WorkoutCategoryRow {
    QString name;
    QAbstractListModel *templates = nullptr;

    static constexpr std::array roles{"name", "templates"};
    auto fields() const { return std::tie(name, templates); }
    bool operator==(const WorkoutCategoryRow &) const = default;
};

class SessionsPageModel : public nuvra::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(nuvra::PagePhase::Value phase READ phase NOTIFY phaseChanged)
    Q_PROPERTY(Layout layout READ layout NOTIFY contentChanged)
    Q_PROPERTY(QAbstractListModel *recommended READ recommended CONSTANT)
    Q_PROPERTY(QAbstractListModel *categories READ categories CONSTANT)
    Q_PROPERTY(QAbstractListModel *workouts READ workouts CONSTANT)

public:
    // Empty: nothing at all; Grid: every template (no host categories); Categories: the
    // recommended list, then one row per matching category.
    enum class Layout { Empty, Grid, Categories };
    Q_ENUM(Layout)

    explicit SessionsPageModel(QObject *parent = nullptr);

    PagePhase::Value phase() const { return m_phase; }
    Layout layout() const { return m_layout; }
    QAbstractListModel *recommended() { return &m_recommended; }
    QAbstractListModel *categories() { return &m_categories; }
    QAbstractListModel *workouts() { return &m_workouts; }

    // Selects the template and opens the loading page, which generates its workout.
    Q_INVOKABLE void select(qint64 templateId);

Q_SIGNALS:
    void phaseChanged();
    void contentChanged();

protected:
    void attached(ModuleScope &scope) override;

private:
    void refresh();

    PagePhase::Value m_phase = PagePhase::Loading;
    Layout m_layout = Layout::Empty;
    WorkoutTemplateRows m_recommended;
    RowListModel<WorkoutCategoryRow> m_categories;
    // Each category's templates, by the category's place.
    std::vector<std::unique_ptr<WorkoutTemplateRows>> m_categoryTemplates;
    WorkoutTemplateRows m_workouts;
    Subscription m_controller;
};

} // namespace nuvra::workout
