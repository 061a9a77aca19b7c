/*
 * Runs the relief screens: shared code for the entrance and for the link to the flow, then the
 * models of the single screens. ReliefFlowPageModel follows the flow controller's state and names
 * the screen to show. The models of the flow's pages load or embed their content when attached and
 * call fetchNextPage() when the user moves on, which changes the controller's state and with it
 * the view. Ids are read in attached(), so they have to be set before it. endFlow() discards the
 * flow's state.
 */
#include "features/relief/relief_page_models.h"

#include "app/route_table.h"
#include "core/clock_provider.h"
#include "features/relief/relief_flow_controller.h"
#include "prescriptions_providers.h"
#include "repositories/assessments/assessments_providers.h"
#include "ui/module_scope.h"

#include <QPointer>
#include <QQmlEngine>

#include <algorithm>

namespace nuvra {

namespace {

// Frames of the entrance, about sixty a second.
constexpr Milliseconds kEntranceFrame{16};

// Gives the share of `whole` that `part` makes up, held between 0 and 1: 125 of 500 is 0.25, 600
// of 500 is 1. `whole` must not be zero.
qreal fraction(Milliseconds part, Milliseconds whole) {
    return std::clamp(qreal(part.count()) / qreal(whole.count()), qreal(0), qreal(1));
}

} // namespace

// Loading is tested first, so a state that is loading again shows as such even if it still holds
// an older value. The node is tested before the page, because a response without a node ends the
// flow whether or not it has a page.
QString reliefFlowView(const AsyncValue<ReliefResponse> &state) {
    if (state.isLoading())
        return QStringLiteral("loading");
    if (state.hasError() || !state.value())
        return QStringLiteral("error");
    const ReliefResponse &response = *state.value();
    if (!response.nodeId)
        return QStringLiteral("success");
    if (!response.page)
        return QStringLiteral("error");
    switch (response.page->type) {
    case PageType::assessment:
        return QStringLiteral("assessment");
    case PageType::prescription:
        return QStringLiteral("prescription");
    case PageType::infographic:
        return QStringLiteral("infographic");
    case PageType::infoPage:
        return QStringLiteral("infoPage");
    }
    return QStringLiteral("error");
}

// ---------------------------------------------------------------------------------------------

Milliseconds ReliefEntranceModel::elapsed() const {
    // Before the start the elapsed time counts as 0, so both progress values are 0 as well.
    if (!m_start || !m_clock)
        return Milliseconds(0);
    return m_clock->now() - *m_start;
}

qreal ReliefEntranceModel::contentProgress() const {
    return fraction(elapsed(), kContentEntrance);
}

qreal ReliefEntranceModel::buttonProgress() const {
    // The delay is taken off first: at 400 ms the part is -100 and clamps to 0, at 600 ms it is
    // 100 of 200, so 0.5.
    return fraction(elapsed() - kButtonDelay, kButtonEntrance);
}

void ReliefEntranceModel::startEntrance() {
    // A repeated call ends here, so callers may call this on every refresh without restarting the
    // entrance.
    if (m_start || !scope())
        return;
    m_clock = scope()->container().read(clockProvider);
    m_start = m_clock->now();
    m_tick = m_clock->periodic(kEntranceFrame, [this] { Q_EMIT entranceChanged(); });
    // Both entrances end on a frame of their own, whatever the frame rate.
    m_contentEnd = m_clock->singleShot(kContentEntrance, [this] { Q_EMIT entranceChanged(); });
    // At 700 ms the later entrance is over: the frame timer stops, and one last signal lets the
    // button be read at 1.
    m_end = m_clock->singleShot(kButtonDelay + kButtonEntrance, [this] {
        m_tick.cancel();
        Q_EMIT entranceChanged();
    });
    Q_EMIT entranceChanged();
}

// ---------------------------------------------------------------------------------------------

void ReliefScreenModel::setReliefId(qint64 id) {
    if (m_reliefId == id)
        return;
    m_reliefId = id;
    Q_EMIT reliefIdChanged();
}

void ReliefScreenModel::close() {
    endFlow();
}

void ReliefScreenModel::endFlow() {
    // The container is reached through the scope, so before attaching this does nothing.
    if (scope())
        invalidateReliefFlow(scope()->container());
}

void ReliefScreenModel::fetchNextPage(const std::optional<Json> &values) {
    // Once m_asked is set a further press is ignored, so a double tap sends one request.
    if (!scope() || m_asked)
        return;
    m_asked = true;
    scope()->container().notifier(reliefFlowControllerProvider(m_reliefId)).fetchNextPage(values);
}

// ---------------------------------------------------------------------------------------------

void ReliefPageModel::setRouteArguments(const QVariantMap &arguments) {
    setReliefId(arguments.value(QStringLiteral("reliefId")).toLongLong());
}

void ReliefPageModel::attached(ModuleScope &) {
    startEntrance();
}

void ReliefPageModel::getStarted() {
    // Replaces instead of pushing, so going back from the flow does not lead to the introduction.
    if (scope())
        scope()->navigator()->replace(routes::reliefFlowPage(reliefId()));
}

void ReliefFlowSuccessModel::attached(ModuleScope &) {
    startEntrance();
}

void ReliefFlowSuccessModel::soundsGreat() {
    ModuleScope *moduleScope = scope();
    if (!moduleScope)
        return;
    // Comes before the navigation, which may take this page away.
    endFlow();
    if (moduleScope->navigator()->canPop())
        moduleScope->navigator()->pop();
    else
        moduleScope->exitModule();
}

// ---------------------------------------------------------------------------------------------

void ReliefFlowPageModel::setRouteArguments(const QVariantMap &arguments) {
    // A missing reliefId becomes 0, as an invalid QVariant converts to that.
    m_reliefId = arguments.value(QStringLiteral("reliefId")).toLongLong();
    Q_EMIT changed();
}

void ReliefFlowPageModel::attached(ModuleScope &scope) {
    m_flow =
        scope.container().listen(reliefFlowControllerProvider(m_reliefId), [this] { refresh(); });
    refresh();
}

void ReliefFlowPageModel::refresh() {
    const auto state = scope()->container().read(reliefFlowControllerProvider(m_reliefId));
    const QString view = reliefFlowView(state);
    // The id is 0 while loading, even if the state still holds the previous page.
    const qint64 pageId = view != QStringLiteral("loading") && state.value() && state.value()->page
                              ? state.value()->page->id
                              : 0;
    // Two assessments in a row share a view name, so the id has to be compared too.
    if (view == m_view && pageId == m_pageId)
        return;
    m_view = view;
    m_pageId = pageId;
    Q_EMIT changed();
}

// ---------------------------------------------------------------------------------------------

ReliefAssessmentModel::~ReliefAssessmentModel() {
    // Frees the embedded page while the rest of this model still exists.
    m_content.reset();
}

void ReliefAssessmentModel::setAssessmentId(qint64 id) {
    m_assessmentId = id;
    Q_EMIT changed();
}

void ReliefAssessmentModel::attached(ModuleScope &scope) {
    m_load = scope.container().listen(getAssessmentProvider(m_assessmentId), [this] { refresh(); });
    refresh();
}

void ReliefAssessmentModel::refresh() {
    // The content is made once: the answers being given belong to it.
    if (m_content)
        return;
    const auto value = scope()->container().read(getAssessmentProvider(m_assessmentId));
    if (value.hasError()) {
        m_phase = QStringLiteral("error");
    } else if (value.hasData()) {
        // The callbacks hold a QPointer, which turns null when this model is destroyed, so a late
        // call does nothing.
        QPointer<ReliefAssessmentModel> self(this);
        m_content = std::make_unique<AssessmentPageModel>();
        // The unique_ptr is the owner; the QML engine must not delete the object too.
        QQmlEngine::setObjectOwnership(m_content.get(), QQmlEngine::CppOwnership);
        // Embedding comes before attaching, so the assessment and both callbacks are in place when
        // the content gets its scope.
        m_content->embed(
            *value.value(),
            [self](Json values) {
                if (self)
                    self->fetchNextPage(std::move(values));
            },
            [self] {
                if (self)
                    self->endFlow();
            },
            true);
        m_content->attach(*scope());
        m_phase = QStringLiteral("data");
    } else {
        m_phase = QStringLiteral("loading");
    }
    Q_EMIT changed();
}

// ---------------------------------------------------------------------------------------------

ReliefPrescriptionModel::~ReliefPrescriptionModel() {
    m_page.reset();
}

void ReliefPrescriptionModel::setPrescribedExerciseId(qint64 id) {
    m_id = id;
    Q_EMIT changed();
}

// Unlike the assessment, this waits for no data: the embedded page needs just the id, so it is
// made at once. Its first callback moves the flow on without values, so a prescription adds
// nothing to the answers; its second ends the flow.
void ReliefPrescriptionModel::attached(ModuleScope &scope) {
    QPointer<ReliefPrescriptionModel> self(this);
    m_page = std::make_unique<PrescriptionPageModel>();
    QQmlEngine::setObjectOwnership(m_page.get(), QQmlEngine::CppOwnership);
    m_page->embed(
        m_id,
        [self] {
            if (self)
                self->fetchNextPage();
        },
        [self] {
            if (self)
                self->endFlow();
        });
    m_page->attach(scope);
    // Emitted last, so that listeners find the page embedded and attached.
    Q_EMIT changed();
}

// ---------------------------------------------------------------------------------------------

void ReliefInfoPageModel::setInfoPageId(qint64 id) {
    m_id = id;
    Q_EMIT changed();
}

void ReliefInfoPageModel::attached(ModuleScope &scope) {
    m_load = scope.container().listen(getInfoPageProvider(m_id), [this] { refresh(); });
    refresh();
}

void ReliefInfoPageModel::refresh() {
    const auto value = scope()->container().read(getInfoPageProvider(m_id));
    if (value.hasError()) {
        m_phase = QStringLiteral("error");
    } else if (value.hasData()) {
        m_page = *value.value();
        m_phase = QStringLiteral("data");
        // Started by the data and not by attached(), so the entrance is not spent on a page that
        // is still empty.
        startEntrance();
    } else if (!m_page) {
        // Loading again with a page at hand keeps the current phase, so the page does not give way
        // to a loading view.
        m_phase = QStringLiteral("loading");
    }
    Q_EMIT changed();
}

void ReliefInfoPageModel::pressButton() {
    // Until the page has arrived a press is ignored, so the flow cannot skip a page that was not
    // shown.
    if (m_page)
        fetchNextPage();
}

} // namespace nuvra
