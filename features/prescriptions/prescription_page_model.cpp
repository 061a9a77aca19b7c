/*
 * Loads one prescription and turns it into a running player, and runs the short preview that leads
 * to the next one. In the page model, route arguments or embed() set the id and index, and
 * attached() then chooses where the record comes from. The record's subscription, the video file's
 * subscription and the after-frame callback all re-enter refresh(), which reads the current state
 * afresh and builds the player when everything is in. The preview model notes its own route and
 * the one beneath it when it attaches, starts its timer, and finishes once, through whichever of
 * goToNextPrescription() and close() sets m_done first.
 */
#include "prescription_page_model.h"

#include "app/route_table.h"
#include "core/clock_provider.h"
#include "data/prescriptions/prescriptions_providers.h"
#include "media/cached_file_provider.h"
#include "theme/text_helpers.h"
#include "ui/after_frame.h"
#include "ui/module_scope.h"

namespace nuvra {

PrescriptionPageModel::~PrescriptionPageModel() {
    // Destroys the player while the page's members are all still alive; by declaration order
    // m_onEnded and m_onLeave would go before it.
    m_screen.reset();
}

void PrescriptionPageModel::setRouteArguments(const QVariantMap &arguments) {
    m_arguments = arguments;
    m_id = arguments.value("prescribedExerciseId").toLongLong();
    // A missing index has to stay distinct from 0: toInt() on an absent value gives 0, which is
    // the first place in the list.
    m_index = arguments.contains("index") ? std::optional<int>(arguments.value("index").toInt())
                                          : std::nullopt;
    Q_EMIT routeArgumentsChanged();
}

void PrescriptionPageModel::embed(std::int64_t prescribedExerciseId, std::function<void()> onEnded,
                                  std::function<void()> onLeave) {
    m_id = prescribedExerciseId;
    // With no index, attached() skips the shown list and listens by id, and the player looks up no
    // neighbours.
    m_index.reset();
    m_confirmLeave = true;
    m_onEnded = std::move(onEnded);
    m_onLeave = std::move(onLeave);
}

void PrescriptionPageModel::attached(ModuleScope &scope) {
    Container &container = scope.container();
    m_routeId = ScreenRoute::idOf(this, *scope.navigator());
    // Opened from the list at a position: the list that is shown already holds the record.
    if (m_index && container.exists(prescriptionsProvider)) {
        const auto list = container.read(prescriptionsProvider);
        if (list.hasData()) {
            const auto flat = flattenPrescriptions(*list.value());
            // The index may not fit the list as it is now, so both range and id are checked: index
            // 3 in a list of 3 fails, as does a place now held by another prescription.
            if (*m_index >= 0 && std::size_t(*m_index) < flat.size() &&
                flat[std::size_t(*m_index)].id == m_id)
                m_listed = flat[std::size_t(*m_index)];
        }
    }
    if (!m_listed)
        m_exercise = container.listen(getPrescribedExerciseProvider(m_id), [this] { refresh(); });
    // A listed record has no subscription to trigger the first pass, so it is made here.
    refresh();
}

void PrescriptionPageModel::refresh() {
    // The player is made once; later changes of what it was made from do not replace it.
    if (m_screen)
        return;
    Container &container = scope()->container();
    std::optional<PrescribedExercise> exercise = m_listed;
    bool failed = false;
    if (!exercise) {
        const auto fetched = container.read(getPrescribedExerciseProvider(m_id));
        failed = fetched.hasError();
        if (fetched.hasData())
            exercise = *fetched.value();
    }
    // The phase is worked out from scratch on each pass, so an error shown before the player
    // exists can still give way to loading or content.
    PagePhase::Value phase = PagePhase::Loading;
    if (failed) {
        phase = PagePhase::Error;
    } else if (exercise) {
        const QString url = exercise->exerciseVideo;
        // Refreshes come for several reasons; listening again only for a new url keeps the current
        // lookup, while a record that arrives with another video gets its own.
        if (!m_file.active() || m_fileUrl != url) {
            m_fileUrl = url;
            m_file = container.listen(cachedFileProvider(url), [this] { refresh(); });
        }
        const auto file = container.read(cachedFileProvider(url));
        if (file.hasError()) {
            phase = PagePhase::Error;
        } else if (file.hasData() && !m_pageShown) {
            // The player and the timed screen are made once the page is on screen, so that the
            // tap that opened it is answered at once; the page shows its loading view meanwhile.
            if (!m_waitingForFrame) {
                // More refreshes can arrive before the frame does; the flag keeps them from
                // queueing a second callback.
                m_waitingForFrame = true;
                runAfterNextFrame(this, [this] {
                    m_pageShown = true;
                    refresh();
                });
            }
        } else if (file.hasData()) {
            m_screen = std::make_unique<PrescriptionScreenModel>(
                *scope(), PrescriptionScreenModel::Options{.exercise = *exercise,
                                                           .fileInfo = *file.value(),
                                                           .index = m_index,
                                                           .confirmLeave = m_confirmLeave,
                                                           .onEnded = m_onEnded,
                                                           .onLeave = m_onLeave});
            m_screen->setRouteId(m_routeId);
            phase = PagePhase::Content;
        }
    }
    // The screen property shares this signal, so m_screen is set before it is emitted and a
    // binding woken by it finds the player.
    if (phase == m_phase)
        return;
    m_phase = phase;
    Q_EMIT phaseChanged();
}

PrescriptionPreviewModel::~PrescriptionPreviewModel() {
    // There is no timer if the model never attached.
    if (m_timer)
        m_timer->release();
}

void PrescriptionPreviewModel::setRouteArguments(const QVariantMap &arguments) {
    m_arguments = arguments;
    Q_EMIT routeArgumentsChanged();
}

void PrescriptionPreviewModel::attached(ModuleScope &scope) {
    Navigator &navigator = *scope.navigator();
    const int own = ScreenRoute::idOf(this, navigator);
    m_route.bind(navigator, own);
    // The route directly beneath is the finished page: with the preview at index 2 it is at 1, and
    // at index 0 there is none. Its id is kept, since positions shift as routes come and go.
    const int below = navigator.indexOfRoute(own) - 1;
    m_finishedPage = below >= 0 ? navigator.routeId(below) : -1;
    m_timer = std::make_unique<CountDownTimer>(
        *scope.container().read(clockProvider), kPreview,
        CountDownTimer::Callbacks{
            .onSecondsChanged = [this](int) { Q_EMIT countdownChanged(); },
            .onEnded = [this] { m_route.whenUncovered([this] { goToNextPrescription(); }); }});
    m_timer->start();
    // Until the timer existed the text came from the fallback of 5 seconds; this makes bindings
    // read the timer.
    Q_EMIT countdownChanged();
}

QString PrescriptionPreviewModel::countdownText() const {
    return toMinutesFormat(remainingSeconds());
}

void PrescriptionPreviewModel::goToNextPrescription() {
    if (!scope() || m_done)
        return;
    // The arrow and the end of the count-down both lead here, and close() competes with them; the
    // first to set this wins and the others return.
    m_done = true;
    m_timer->release();
    Navigator *navigator = scope()->navigator();
    const qint64 id = m_arguments.value("prescribedExerciseId").toLongLong();
    const int index = m_arguments.value("index").toInt();
    // The finished page is replaced, and the preview with whatever else lies above it closes.
    if (m_finishedPage >= 0 &&
        navigator->replaceRoute(m_finishedPage, routes::prescriptionPage(id, index)))
        return;
    // Reached when there is no finished page or the replacement reports false. The empty result
    // differs from kStayResult, so the finished video is not resumed.
    closeWith(QVariant());
}

void PrescriptionPreviewModel::close() {
    if (!scope() || m_done)
        return;
    m_done = true;
    m_timer->release();
    // PrescriptionScreenModel::showPreview() compares the result with this string and plays the
    // finished video again only on a match.
    closeWith(QString::fromLatin1(kStayResult));
}

void PrescriptionPreviewModel::closeWith(const QVariant &result) {
    Navigator *navigator = scope()->navigator();
    navigator->popAbove(m_route.id());
    // pop() takes the top route, so the preview must be there: at index 2 with depth 3 it is
    // popped, while under anything else nothing is.
    if (navigator->indexOfRoute(m_route.id()) == navigator->depth() - 1)
        navigator->pop(result);
}

} // namespace nuvra
