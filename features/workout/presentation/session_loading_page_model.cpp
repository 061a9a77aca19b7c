#include "workout/presentation/session_loading_page_model.h"

#include "app/route_table.h"
#include "workout/domain/session_builder.h"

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
    // Any state that carries a workout leads on, so going back from the details skips this page.
    // Queued: this page may still be under construction, and replacing it removes it.
    if (generated.hasValue() && !m_replaced) {
        m_replaced = true;
        QMetaObject::invokeMethod(
            this, [this] { scope()->navigator()->replace(routes::sessionDetailsPage()); },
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
