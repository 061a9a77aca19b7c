#include "prescription_screen_model.h"

#include "app/route_table.h"
#include "data/prescriptions/prescriptions_providers.h"
#include "media/media_ports.h"
#include "prescription_page_model.h"
#include "ui/module_scope.h"

#include <QPointer>

namespace nuvra {

PrescriptionScreenModel::PrescriptionScreenModel(ModuleScope &scope, Options options,
                                                 QObject *parent)
    : ExerciseScreenModel(scope, parent)
    , m_options(std::move(options)) {
    Container &container = scope.container();
    const PrescriptionPosition position{m_options.exercise.id, m_options.index};
    Container *c = &container;
    setUp({
        .exercise = PlayerExercise::from(m_options.exercise),
        .fileInfo = m_options.fileInfo,
        .variant = PlayerVariant::prescription(
            [c] { return c->read(prescriptionAudioSettingsControllerProvider); }),
        .hooks = {
            .onEnded = [this] { endHandling(); },
            .hasPrevious =
                [c, position] {
                    return position.index && c->read(previousPrescriptionProvider(position))
                                                 .previousPrescribedExercise.has_value();
                },
            .onPrevious = [this] { goToPrevious(); },
            .onLeave = m_options.onLeave,
        },
        .settingsSheet = routes::prescriptionAudioSettingsSheet(),
        .accent = QStringLiteral("prescriptions"),
    });

    // Watching the neighbours keeps the list loaded (and loads it when the page was opened
    // some other way): the double tap and the end handling read them. A prescription played
    // without a position (the relief flow's) has no neighbours, and needs no list.
    if (!m_options.index)
        return;
    m_next =
        std::make_unique<Subscription>(container.listen(nextPrescriptionProvider(position), [this] {
            if (playing())
                whilePlaying();
        }));
    m_previous = std::make_unique<Subscription>(
        container.listen(previousPrescriptionProvider(position), [this] { publish(); }));
}

PrescriptionScreenModel::~PrescriptionScreenModel() {
    m_next.reset();
    m_previous.reset();
}

void PrescriptionScreenModel::endHandling() {
    if (m_options.onEnded) {
        auto ended = m_options.onEnded;
        ended();
        return;
    }
    // Without an index, or before the list is in, the screen stays at zero.
    if (!m_options.index)
        return;
    const auto next = scope().container().read(
        nextPrescriptionProvider({m_options.exercise.id, m_options.index}));
    if (!next.nextIndex || !next.nextPrescribedExercise)
        return;
    showPreview(routes::prescriptionPreviewDialog(*next.nextIndex, *next.nextPrescribedExercise));
}

QCoro::Task<> PrescriptionScreenModel::showPreview(Route preview) {
    // The preview plays the next video with its sound; the finished one, hidden under it, is
    // not heard meanwhile, and plays on when the user comes back to it.
    QPointer<PrescriptionScreenModel> self(this);
    if (auto *v = video())
        v->pause();
    const QVariant result = co_await scope().navigator()->pushForResult(std::move(preview));
    if (!self || result.toString() != QLatin1String(PrescriptionPreviewModel::kStayResult))
        co_return;
    if (auto *v = self->video())
        v->play();
}

void PrescriptionScreenModel::goToPrevious() {
    if (!m_options.index)
        return;
    const auto previous = scope().container().read(
        previousPrescriptionProvider({m_options.exercise.id, m_options.index}));
    if (!previous.previousIndex || !previous.previousPrescribedExercise)
        return;
    route().replace(
        routes::prescriptionPage(previous.previousPrescribedExercise->id, previous.previousIndex));
}

void PrescriptionScreenModel::whilePlaying() {
    if (m_prefetched || !m_options.index)
        return;
    const auto next = scope().container().read(
        nextPrescriptionProvider({m_options.exercise.id, m_options.index}));
    if (!next.nextPrescribedExercise)
        return;
    m_prefetched = true;
    prefetchVideo(next.nextPrescribedExercise->exerciseVideo);
}

} // namespace nuvra
