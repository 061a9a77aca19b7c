#pragma once

// The ready-made sessions page: the recommended templates and the host's categories, or every
// template in a grid, or nothing yet; picking one opens its generation.

#include "core/provider.h"
#include "ui/page_phase.h"
#include "ui/view_model.h"

#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace nuvra::workout {

class SessionsPageModel : public nuvra::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(nuvra::PagePhase::Value phase READ phase NOTIFY phaseChanged)
    Q_PROPERTY(Layout layout READ layout NOTIFY contentChanged)
    // Each template: {id, name, imageUrl, durationText, description}.
    Q_PROPERTY(QVariantList recommended READ recommended NOTIFY contentChanged)
    // [{name, templates: [...]}]
    Q_PROPERTY(QVariantList categories READ categories NOTIFY contentChanged)
    Q_PROPERTY(QVariantList workouts READ workouts NOTIFY contentChanged)

public:
    // Empty: nothing at all; Grid: every template (no host categories); Categories: the
    // recommended list, then one row per matching category.
    enum class Layout { Empty, Grid, Categories };
    Q_ENUM(Layout)

    explicit SessionsPageModel(QObject *parent = nullptr);

    PagePhase::Value phase() const { return m_phase; }
    Layout layout() const { return m_layout; }
    QVariantList recommended() const { return m_recommended; }
    QVariantList categories() const { return m_categories; }
    QVariantList workouts() const { return m_workouts; }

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
    QVariantList m_recommended;
    QVariantList m_categories;
    QVariantList m_workouts;
    Subscription m_controller;
};

} // namespace nuvra::workout
