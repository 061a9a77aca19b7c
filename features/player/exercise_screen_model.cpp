#include "exercise_screen_model.h"

#include "app/route_table.h"
#include "bridge/playback_ports.h"
#include "core/clock_provider.h"
#include "media/media_ports.h"
#include "media/video_players.h"
#include "theme/text_helpers.h"
#include "ui/module_scope.h"
#include "ui/nuvra_dialog.h"

#include <QPointer>
#include <QQmlEngine>

#include <utility>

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
                              QPointer<ExerciseScreenModel> model) {
    try {
        co_await video->initialize();
    } catch (...) {
        if (model && !video->isReleased())
            model->videoFailed();
        co_return;
    }
    if (model)
        model->player().videoInitialised();
}

} // namespace

ExerciseScreenModel::ExerciseScreenModel(ModuleScope &scope, QObject *parent)
    : QObject(parent)
    , m_scope(scope) {
    if (Navigator *navigator = scope.navigator(); navigator->depth() > 0)
        m_route.bind(*navigator, navigator->routeId(navigator->depth() - 1));
}

void ExerciseScreenModel::setRouteId(int id) {
    m_route.bind(*m_scope.navigator(), id);
}

void ExerciseScreenModel::setUp(Setup setup) {
    Container &container = m_scope.container();
    m_settingsSheet = setup.settingsSheet;
    m_accent = setup.accent;
    if (!setup.exercise.videoUrl.isEmpty()) {
        try {
            m_video = container.read(videoPlayersProvider)
                          ->create(setup.exercise.videoUrl, setup.fileInfo);
        } catch (const VideoPlayerError &) {
        }
    }
    if (m_video) {
        QQmlEngine::setObjectOwnership(m_video.get(), QQmlEngine::CppOwnership);
        m_video->setLooping(true);
        m_videoControl = std::make_unique<VideoControl>(*m_video);
        connect(m_video.get(), &VideoPlayer::changed, this, &ExerciseScreenModel::publish);
    }

    // With the instructions shown the time runs on while the sound sheet is open, so the
    // exercise may end under it. Rather than at zero, what comes next (the preview, the next
    // page, the session's next screen) then runs once the sheet is closed, and replaces this
    // screen, not the sheet: nothing moves under a sheet the user is working in, and a tap
    // meant for it cannot land on the next screen. The settings changed there apply at once.
    if (auto ended = std::move(setup.hooks.onEnded))
        setup.hooks.onEnded = [this, ended = std::move(ended)] { m_route.whenUncovered(ended); };

    PlayerPorts ports{
        .clock = container.read(clockProvider).get(),
        .audio = container.read(audioPlayerFactoryProvider)(container.read(fileCacheProvider)),
        .audioSession = container.read(audioSessionProvider),
        .keepAwake = container.read(keepAwakeProvider),
        .lifecycle = container.read(appLifecycleProvider)};
    m_player =
        std::make_unique<TimedExercisePlayer>(std::move(setup.exercise), std::move(setup.variant),
                                              std::move(ports), std::move(setup.hooks));
    m_player->setVideo(m_videoControl.get());
    connect(m_player.get(), &TimedExercisePlayer::changed, this, [this] {
        if (m_player->isPlaying())
            whilePlaying();
        publish();
    });
    m_shown = shownNow();
    if (m_video)
        initialiseVideo(m_video, this);
    else
        startWithoutVideo();
}

void ExerciseScreenModel::videoFailed() {
    if (m_videoFailed)
        return;
    m_videoFailed = true;
    publish();
    startWithoutVideo();
}

ExerciseScreenModel::Shown ExerciseScreenModel::shownNow() const {
    return {.hasVideo = hasVideo(),
            .videoInitialised = videoInitialised(),
            .countdownText = countdownText(),
            .playing = playing(),
            .showInstructions = showInstructions(),
            .hasPrevious = hasPrevious(),
            .phase = phase()};
}

void ExerciseScreenModel::publish() {
    if (!m_player)
        return;
    const Shown before = std::exchange(m_shown, shownNow());
    if (m_shown.hasVideo != before.hasVideo || m_shown.videoInitialised != before.videoInitialised)
        Q_EMIT videoChanged();
    if (m_shown.countdownText != before.countdownText)
        Q_EMIT countdownTextChanged();
    if (m_shown.playing != before.playing)
        Q_EMIT playingChanged();
    if (m_shown.showInstructions != before.showInstructions)
        Q_EMIT showInstructionsChanged();
    if (m_shown.hasPrevious != before.hasPrevious)
        Q_EMIT hasPreviousChanged();
    if (m_shown.phase != before.phase)
        Q_EMIT phaseChanged();
}

void ExerciseScreenModel::startWithoutVideo() {
    // An exercise with no video to wait for would otherwise never start by itself nor speak its
    // name and tips (those are set up once a video initialises): after a short look at its
    // picture, or at the empty video, it starts as if its video were ready, audio included.
    if (m_startWithoutVideo.active())
        return;
    Clock &clock = *m_scope.container().read(clockProvider);
    m_startWithoutVideo = clock.singleShot(startWithoutVideoAfter, [this] {
        m_startWithoutVideo = TimerHandle();
        m_player->videoInitialised();
    });
}

ExerciseScreenModel::~ExerciseScreenModel() {
    if (m_player)
        m_player->release();
    if (m_video)
        m_video->release();
}

QObject *ExerciseScreenModel::videoPlayer() const {
    return m_video.get();
}

bool ExerciseScreenModel::videoInitialised() const {
    return m_video && m_video->isInitialized();
}

bool ExerciseScreenModel::videoFromFile() const {
    return m_video && m_video->isFromFile();
}

QString ExerciseScreenModel::countdownText() const {
    return toMinutesFormat(m_player->remainingSeconds());
}

QStringList ExerciseScreenModel::audioQueue() const {
    QStringList texts;
    for (const auto &item : m_player->audio().items())
        texts << item.toString();
    return texts;
}

QString ExerciseScreenModel::phase() const {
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

void ExerciseScreenModel::prefetchVideo(const QString &url) {
    if (url.isEmpty() || url == m_player->exercise().videoUrl)
        return;
    // The outcome does not matter here: a failed download is simply not there later.
    auto cache = m_scope.container().read(fileCacheProvider);
    [](std::shared_ptr<FileCache> cache, QString url) -> QCoro::Task<> {
        try {
            if (!co_await cache->getFileFromCache(url))
                co_await cache->getSingleFile(url);
        } catch (...) {
        }
    }(cache, url);
}

void ExerciseScreenModel::soundTap() {
    openSoundSheet();
}

QCoro::Task<> ExerciseScreenModel::openSoundSheet() {
    QPointer<ExerciseScreenModel> self(this);
    m_player->soundTap();
    Navigator *navigator = m_scope.navigator();
    // Named first: GCC 12 mishandles braced temporaries in a co_await's arguments.
    Route sheet = m_settingsSheet;
    co_await NuvraDialog::show(*navigator, sheet);
    // The confirm button and the close button both end here.
    if (self)
        self->m_player->soundSheetClosed();
}

void ExerciseScreenModel::backTap() {
    askToLeave();
}

QCoro::Task<> ExerciseScreenModel::askToLeave() {
    QPointer<ExerciseScreenModel> self(this);
    m_player->backArrowTap();
    Navigator *navigator = m_scope.navigator();
    ModuleScope *scope = &m_scope;
    Route dialog = routes::leaveExerciseDialog(m_accent);
    const QVariant answer = co_await NuvraDialog::show(*navigator, dialog);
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
