#include "features/workout/session_loading_page_model.h"

#include "app/route_table.h"
#include "features/workout/session_builder.h"

namespace nuvra::workout {

SessionLoadingPageModel::SessionLoadingPageModel(QObject *parent)
    : ViewModel(parent) {}

void SessionLoadingPageModel::attached(ModuleScope &scope) {
    m_loading =
        scope.container().listen(buildrSessionLoadingControllerProvider, [this] { refresh(); });
    refresh();
}

void SessionLoadingPageModel::refresh() {
    const auto generated = scope()->container().read(buildrSessionLoadingControllerProvider);
    const auto phase = PagePhase::of(generated);
    if (phase != m_phase) {
        m_phase = phase;
        Q_EMIT phaseChanged();
    }
    // The workout of the request this page waits for leads on (replacing, so going back from
    // the details skips this page). A workout that a loading or failed state still carries is
    // the one before (another id, another user): it would show and play the wrong workout, so
    // the page goes on waiting, or shows its failure.
    // Queued: this page may still be under construction, and replacing it removes it.
    if (phase == PagePhase::Content && generated.hasValue() && !m_replaced) {
        m_replaced = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                // A new request may have begun in between: then wait for its workout.
                if (m_phase != PagePhase::Content) {
                    m_replaced = false;
                    return;
                }
                scope()->navigator()->replace(routes::sessionDetailsPage());
            },
            Qt::QueuedConnection);
    }
}

void SessionLoadingPageModel::goBack() {
    if (!scope())
        return;
    if (!scope()->navigator()->pop())
        scope()->exitModule();
}

} // namespace nuvra::workout
