#include "prescription_screen_model.h"

#include "app/route_table.h"
#include "bridge/playback_ports.h"
#include "core/clock_provider.h"
#include "media/media_ports.h"
#include "media/video_players.h"
#include "prescriptions_providers.h"
#include "theme/text_helpers.h"
#include "ui/module_scope.h"
#include "ui/nuvra_dialog.h"

#include <QQmlEngine>

namespace nuvra {

namespace {

class VideoControl final : public ExerciseVideo {
public:
    explicit VideoControl(VideoPlayer &player)
        : m_player(player) {}
    void play() override { m_player.play(); }
    void pause() override { m_player.pause(); }
    void seekToStart() override { m_player.seekTo(Milliseconds(0)); }

private:
    VideoPlayer &m_player;
};

QCoro::Task<> initialiseVideo(std::shared_ptr<VideoPlayer> video,
                              QPointer<PrescriptionScreenModel> model) {
    try {
        co_await video->initialize();
    } catch (...) {
        // The square keeps its loading look and nothing starts by itself.
        co_return;
    }
    if (model)
        model->player().videoInitialised();
}

} // namespace

PrescriptionScreenModel::PrescriptionScreenModel(ModuleScope &scope, Options options,
                                                 QObject *parent)
    : QObject(parent)
    , m_scope(scope)
    , m_options(std::move(options)) {
    Container &container = scope.container();
    const PrescribedExercise &exercise = m_options.exercise;

    if (!exercise.exerciseVideo.isEmpty()) {
        try {
            m_video = container.read(videoPlayersProvider)
                          ->create(exercise.exerciseVideo, m_options.fileInfo);
        } catch (const VideoPlayerError &) {
            // Like a video that never initialises: the square keeps its loading look.
        }
    }
    if (m_video) {
        QQmlEngine::setObjectOwnership(m_video.get(), QQmlEngine::CppOwnership);
        m_video->setLooping(true);
        m_videoControl = std::make_unique<VideoControl>(*m_video);
        connect(m_video.get(), &VideoPlayer::changed, this, &PrescriptionScreenModel::changed);
    }

    const PrescriptionPosition position{exercise.id, m_options.index};
    PlayerHooks hooks{
        .onEnded = [this] { endHandling(); },
        .hasPrevious =
            [this, position] {
                return m_scope.container()
                    .read(previousPrescriptionProvider(position))
                    .previousPrescribedExercise.has_value();
            },
        .onPrevious = [this] { goToPrevious(); },
        .onLeave = m_options.onLeave,
    };
    Container *c = &container;
    PlayerPorts ports{.clock = container.read(clockProvider).get(),
                      .audio = container.read(audioPlayerFactoryProvider)(),
                      .audioSession = container.read(audioSessionProvider),
                      .keepAwake = container.read(keepAwakeProvider),
                      .lifecycle = container.read(appLifecycleProvider)};
    m_player = std::make_unique<TimedExercisePlayer>(
        PlayerExercise::from(exercise), PlayerVariant::prescription([c] {
            return c->read(prescriptionAudioSettingsControllerProvider);
        }),
        std::move(ports), std::move(hooks));
    m_player->setVideo(m_videoControl.get());
    connect(m_player.get(), &TimedExercisePlayer::changed, this, [this] {
        if (m_player->isPlaying())
            prefetchNext();
        Q_EMIT changed();
    });

    // Watching the neighbours keeps the list loaded (and loads it when the page was opened
    // some other way): the double tap and the end handling read them.
    m_next =
        std::make_unique<Subscription>(container.listen(nextPrescriptionProvider(position), [this] {
            if (m_player->isPlaying())
                prefetchNext();
        }));
    m_previous = std::make_unique<Subscription>(
        container.listen(previousPrescriptionProvider(position), [this] { Q_EMIT changed(); }));

    if (m_video)
        initialiseVideo(m_video, this);
}

PrescriptionScreenModel::~PrescriptionScreenModel() {
    m_next.reset();
    m_previous.reset();
    m_player->release();
    if (m_video)
        m_video->release();
}

QObject *PrescriptionScreenModel::videoPlayer() const {
    return m_video.get();
}

bool PrescriptionScreenModel::videoInitialised() const {
    return m_video && m_video->isInitialized();
}

bool PrescriptionScreenModel::videoFromFile() const {
    return m_video && m_video->isFromFile();
}

QString PrescriptionScreenModel::countdownText() const {
    return toMinutesFormat(m_player->remainingSeconds());
}

QStringList PrescriptionScreenModel::audioQueue() const {
    QStringList texts;
    for (const auto &item : m_player->audio().items())
        texts << item.toString();
    return texts;
}

QString PrescriptionScreenModel::phase() const {
    switch (m_player->phase()) {
    case TimedExercisePlayer::Phase::Preparing:
        return QStringLiteral("preparing");
    case TimedExercisePlayer::Phase::Running:
        return QStringLiteral("running");
    case TimedExercisePlayer::Phase::Paused:
        return QStringLiteral("paused");
    case TimedExercisePlayer::Phase::Ended:
        return QStringLiteral("ended");
    }
    return {};
}

void PrescriptionScreenModel::endHandling() {
    if (m_options.onEnded) {
        auto ended = m_options.onEnded;
        ended();
        return;
    }
    const auto next = m_scope.container().read(
        nextPrescriptionProvider({m_options.exercise.id, m_options.index}));
    // Without an index, or before the list is in, the screen stays at zero.
    if (!next.nextIndex || !next.nextPrescribedExercise)
        return;
    m_scope.navigator()->push(
        routes::prescriptionPreviewDialog(*next.nextIndex, *next.nextPrescribedExercise));
}

void PrescriptionScreenModel::goToPrevious() {
    const auto previous = m_scope.container().read(
        previousPrescriptionProvider({m_options.exercise.id, m_options.index}));
    if (!previous.previousIndex || !previous.previousPrescribedExercise)
        return;
    m_scope.navigator()->replace(
        routes::prescriptionPage(previous.previousPrescribedExercise->id, previous.previousIndex));
}

void PrescriptionScreenModel::prefetchNext() {
    if (m_prefetched)
        return;
    const auto next = m_scope.container().read(
        nextPrescriptionProvider({m_options.exercise.id, m_options.index}));
    if (!next.nextPrescribedExercise)
        return;
    m_prefetched = true;
    const QString url = next.nextPrescribedExercise->exerciseVideo;
    if (url.isEmpty() || url == m_options.exercise.exerciseVideo)
        return;
    // Fills the cache in the background while this exercise plays, so the next one starts
    // from a local file; the outcome does not matter here.
    auto cache = m_scope.container().read(fileCacheProvider);
    [](std::shared_ptr<FileCache> cache, QString url) -> QCoro::Task<> {
        try {
            if (!co_await cache->getFileFromCache(url))
                co_await cache->getSingleFile(url);
        } catch (...) {
        }
    }(cache, url);
}

void PrescriptionScreenModel::soundTap() {
    openSoundSheet();
}

QCoro::Task<> PrescriptionScreenModel::openSoundSheet() {
    QPointer<PrescriptionScreenModel> self(this);
    m_player->soundTap();
    Navigator *navigator = m_scope.navigator();
    // Named first: GCC 12 mishandles braced temporaries in a co_await's arguments.
    const QUrl sheet(
        QString::fromLatin1("qrc:/Nuvra/Features/player/qml/PrescriptionAudioSettingsContent.qml"));
    const QString name = QString::fromLatin1("audio-settings");
    std::function<void()> noCloseAction;
    QVariantMap noArguments;
    co_await NuvraDialog::show(*navigator, sheet, noCloseAction, noArguments, name);
    // The confirm button and the close button both end here.
    if (self)
        self->m_player->soundSheetClosed();
}

void PrescriptionScreenModel::backTap() {
    askToLeave();
}

QCoro::Task<> PrescriptionScreenModel::askToLeave() {
    QPointer<PrescriptionScreenModel> self(this);
    m_player->backArrowTap();
    Navigator *navigator = m_scope.navigator();
    ModuleScope *scope = &m_scope;
    const QUrl dialog(
        QString::fromLatin1("qrc:/Nuvra/Features/player/qml/LeaveExerciseDialog.qml"));
    const QString name = QString::fromLatin1("leave-exercise");
    std::function<void()> noCloseAction;
    QVariantMap arguments;
    arguments.insert(QString::fromLatin1("accent"), QString::fromLatin1("prescriptions"));
    const QVariant answer =
        co_await NuvraDialog::show(*navigator, dialog, noCloseAction, arguments, name);
    if (!self)
        co_return;
    if (answer.toString() == QLatin1String("stay")) {
        m_player->stayAndFinish();
    } else if (answer.toString() == QLatin1String("leave")) {
        m_player->leaveAnyway();
        // The dialog is closed already; now the screen.
        if (navigator->canPop())
            navigator->pop();
        else
            scope->exitModule();
    }
    // The dialog's own close button: the exercise stays paused.
}

} // namespace nuvra
