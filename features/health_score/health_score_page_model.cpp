/*
 * Turns the health score controller's state into a page phase, flag rows and two animated values,
 * the gauge and the expansion. Controller changes run refresh(), which stores the state, steers
 * the gauge and rebuilds the rows. toggleList() sends the user's choice to the controller, whose
 * new state comes back through refresh().
 */
#include "features/health_score/health_score_page_model.h"

#include "theme/text_helpers.h"

#include "core/clock_provider.h"
#include "features/health_score/health_score_controller.h"

#include <QCoreApplication>
#include <QVariantMap>

#include <algorithm>

namespace nuvra {

QColor bodyFlagStatusColor(const QString &status) {
    if (status == QLatin1String("RED"))
        return QColor::fromRgba(0xFFF05449);
    if (status == QLatin1String("GREEN"))
        return QColor::fromRgba(0xFF38BFA7);
    if (status == QLatin1String("YELLOW"))
        return QColor::fromRgba(0xFFF1E643);
    return QColor(Qt::black);
}

HealthScorePageModel::HealthScorePageModel(QObject *parent)
    : ViewModel(parent) {}

HealthScorePageModel::~HealthScorePageModel() = default;

// Both animations must exist before refresh(), which uses them without a null check.
void HealthScorePageModel::attached(ModuleScope &scope) {
    const auto clock = scope.container().read(clockProvider);
    m_gauge = std::make_unique<AnimatedValue>(clock, kAnimationDuration, easeOutCurve(),
                                              [this] { Q_EMIT gaugeValueChanged(); });
    m_expansion = std::make_unique<AnimatedValue>(clock, kAnimationDuration,
                                                  QEasingCurve(QEasingCurve::Linear),
                                                  [this] { Q_EMIT expansionChanged(); });
    m_controller = scope.container().listen(healthScoreControllerProvider, [this] { refresh(); });
    refresh();
}

void HealthScorePageModel::refresh() {
    const AsyncValue<HealthScoreState> value =
        scope()->container().read(healthScoreControllerProvider);
    const PagePhase::Value before = m_phase;
    if (value.hasData()) {
        m_phase = PagePhase::Content;
        // Compared before m_state is overwritten on the next line.
        const bool changed = *value.value() != m_state;
        m_state = *value.value();
        if (before != PagePhase::Content) {
            resetContent();
            m_gauge->animateTo(std::clamp(m_state.score, 0, 100));
        } else if (m_gauge->target() != std::clamp(m_state.score, 0, 100)) {
            // Restarts the gauge just for a new clamped target: a switch of the flag list, or a
            // score going from 100 to 120, leaves a move under way alone.
            m_gauge->animateTo(std::clamp(m_state.score, 0, 100));
        }
        if (changed || before != PagePhase::Content)
            Q_EMIT contentChanged();
    } else {
        m_phase = value.hasError() ? PagePhase::Error : PagePhase::Loading;
        if (before == PagePhase::Content)
            resetContent();
    }
    // Runs after m_phase is set, which it reads, and before phaseChanged, so the rows already fit
    // the phase that views are told about.
    updateFlags();
    if (m_phase != before)
        Q_EMIT phaseChanged();
}

// jumpTo() also ends a move under way, so an old animation cannot carry on into the next content.
void HealthScorePageModel::resetContent() {
    if (m_expanded) {
        m_expanded = false;
        Q_EMIT expandedChanged();
    }
    m_expansion->jumpTo(0);
    m_gauge->jumpTo(0);
}

void HealthScorePageModel::updateFlags() {
    // Outside the content phase the list stays empty, which clears the old rows. Even indexes are
    // beige: 0 and 2 in a preview of three, with 1 white.
    std::vector<BodyFlagRow> rows;
    if (m_phase == PagePhase::Content) {
        for (std::size_t i = 0; i < m_state.userBodyFlags.size(); ++i) {
            const UserBodyFlag &flag = m_state.userBodyFlags[i];
            rows.push_back({.label = shownText(flag.label),
                            .status = flag.status,
                            .statusColor = bodyFlagStatusColor(flag.status),
                            .beige = i % 2 == 0});
        }
    }
    m_flags.setRows(std::move(rows));
}

QString HealthScorePageModel::seeAllLabel() const {
    return m_expanded ? QCoreApplication::translate("HealthScorePageModel", "SEE LESS")
                      : QCoreApplication::translate("HealthScorePageModel", "SEE ALL");
}

QString HealthScorePageModel::seeAllIcon() const {
    return m_expanded ? QStringLiteral("assets/icon_arrow_up.svg")
                      : QStringLiteral("assets/icon_arrow_down.svg");
}

// canSeeAll() looks at the total, not at the rows shown, so with 3 of 7 flags in the preview the
// switch works both ways. A second tap during the animation turns it round from where it stands.
bool HealthScorePageModel::toggleList() {
    if (!scope() || !canSeeAll())
        return false;
    m_expanded = !m_expanded;
    Q_EMIT expandedChanged();
    m_expansion->animateTo(m_expanded ? 1 : 0);
    scope()->container().notifier(healthScoreControllerProvider).setList(m_expanded);
    return true;
}

} // namespace nuvra
