#pragma once

// The health score page: which of loading, error and content it shows, the gauge's animated
// value, the flag rows, and "SEE ALL" / "SEE LESS", which switch between the preview and every
// flag and shrink the gauge over 500 ms.

#include "core/provider.h"
#include "features/health_score/animated_value.h"
#include "features/health_score/health_score_state.h"
#include "ui/page_phase.h"
#include "ui/row_list_model.h"
#include "ui/view_model.h"

#include <QAbstractListModel>
#include <QColor>
#include <QtQml/qqmlregistration.h>

#include <array>
#include <memory>
#include <tuple>

namespace nuvra {

// The square's colour for a flag's status: exact, upper-case texts only; anything else black.
QColor bodyFlagStatusColor(const QString &status);

// A flag as its row shows it; rows alternate beige and white, starting with beige.
struct BodyFlagRow {
    QString label;
    QString status;
    QColor statusColor;
    bool beige = false;

    static constexpr std::array roles{"label", "status", "statusColor", "beige"};
    auto fields() const { return std::tie(label, status, statusColor, beige); }
    bool operator==(const BodyFlagRow &) const = default;
};

class HealthScorePageModel : public ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(nuvra::PagePhase::Value phase READ phase NOTIFY phaseChanged)
    Q_PROPERTY(int score READ score NOTIFY contentChanged)
    // The flag rows, in the backend's order; none unless the content is shown.
    Q_PROPERTY(QAbstractListModel *flags READ flags CONSTANT)
    // More than four flags: the button that switches the list is shown.
    Q_PROPERTY(bool canSeeAll READ canSeeAll NOTIFY contentChanged)
    Q_PROPERTY(bool expanded READ expanded NOTIFY expandedChanged)
    Q_PROPERTY(QString seeAllLabel READ seeAllLabel NOTIFY expandedChanged)
    Q_PROPERTY(QString seeAllIcon READ seeAllIcon NOTIFY expandedChanged)
    // The ring's value, from 0 to 100, easing out over 500 ms towards the score.
    Q_PROPERTY(double gaugeValue READ gaugeValue NOTIFY gaugeValueChanged)
    // 0 collapsed, 1 expanded; the sizes that change with `expanded` follow it over 500 ms.
    Q_PROPERTY(double expansion READ expansion NOTIFY expansionChanged)

public:
    static constexpr Milliseconds kAnimationDuration{500};

    explicit HealthScorePageModel(QObject *parent = nullptr);
    ~HealthScorePageModel() override;

    PagePhase::Value phase() const { return m_phase; }
    int score() const { return m_state.score; }
    int totalBodyFlags() const { return m_state.totalBodyFlags; }
    const HealthScoreState &state() const { return m_state; }
    QAbstractListModel *flags() { return &m_flags; }
    const std::vector<BodyFlagRow> &flagRows() const { return m_flags.rows(); }
    bool canSeeAll() const { return m_phase == PagePhase::Content && m_state.totalBodyFlags > 4; }
    bool expanded() const { return m_expanded; }
    QString seeAllLabel() const;
    QString seeAllIcon() const;
    double gaugeValue() const { return m_gauge ? m_gauge->value() : 0; }
    double expansion() const { return m_expansion ? m_expansion->value() : 0; }

    // "SEE ALL" / "SEE LESS": flips `expanded`, then shows all flags or the preview again.
    // False when the button is not shown.
    Q_INVOKABLE bool toggleList();

Q_SIGNALS:
    void phaseChanged();
    void contentChanged();
    void expandedChanged();
    void gaugeValueChanged();
    void expansionChanged();

protected:
    void attached(ModuleScope &scope) override;

private:
    void refresh();
    void updateFlags();
    // Content shown anew: collapsed, the gauge filling from empty.
    void resetContent();

    PagePhase::Value m_phase = PagePhase::Loading;
    HealthScoreState m_state;
    RowListModel<BodyFlagRow> m_flags;
    bool m_expanded = false;
    std::unique_ptr<AnimatedValue> m_gauge;
    std::unique_ptr<AnimatedValue> m_expansion;
    Subscription m_controller;
};

} // namespace nuvra
