#pragma once

// The prescription page: loads the exercise by id (or takes it from the list it was opened from),
// waits for its video's cache lookup, then plays it (PrescriptionScreenModel). The preview dialog
// counts five seconds down before the next prescription replaces the finished one.

#include "core/count_down_timer.h"
#include "core/provider.h"
#include "prescription_screen_model.h"
#include "theme/text_helpers.h"
#include "ui/page_phase.h"
#include "ui/screen_route.h"
#include "ui/view_model.h"

#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

namespace nuvra {

class PrescriptionPageModel : public ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantMap routeArguments READ routeArguments WRITE setRouteArguments NOTIFY
                   routeArgumentsChanged)
    // Content once the exercise and its video's cache lookup are in and the player is made.
    Q_PROPERTY(nuvra::PagePhase::Value phase READ phase NOTIFY phaseChanged)
    Q_PROPERTY(nuvra::PrescriptionScreenModel *screen READ screen NOTIFY phaseChanged)

public:
    explicit PrescriptionPageModel(QObject *parent = nullptr)
        : ViewModel(parent) {}
    ~PrescriptionPageModel() override;

    QVariantMap routeArguments() const { return m_arguments; }
    void setRouteArguments(const QVariantMap &arguments);
    PagePhase::Value phase() const { return m_phase; }
    PrescriptionScreenModel *screen() const { return m_screen.get(); }

    // Plays the prescription for another owner (the relief flow): its own end and leave, the
    // back button asks first, and no position in the list. Called before the model attaches.
    void embed(std::int64_t prescribedExerciseId, std::function<void()> onEnded,
               std::function<void()> onLeave);

Q_SIGNALS:
    void routeArgumentsChanged();
    // The screen is made when the phase turns to content.
    void phaseChanged();

protected:
    void attached(ModuleScope &scope) override;

private:
    void refresh();

    QVariantMap m_arguments;
    std::int64_t m_id = 0;
    std::optional<int> m_index;
    // The record the shown list holds at m_index, when it is this prescription.
    std::optional<PrescribedExercise> m_listed;
    PagePhase::Value m_phase = PagePhase::Loading;
    Subscription m_exercise;
    Subscription m_file;
    QString m_fileUrl;
    std::unique_ptr<PrescriptionScreenModel> m_screen;
    bool m_waitingForFrame = false;
    bool m_pageShown = false;
    bool m_confirmLeave = false;
    int m_routeId = -1;
    std::function<void()> m_onEnded;
    std::function<void()> m_onLeave;
};

class PrescriptionPreviewModel : public ViewModel {
    Q_OBJECT
    QML_ELEMENT
    // The name and video come with the route's arguments.
    Q_PROPERTY(QVariantMap routeArguments READ routeArguments WRITE setRouteArguments NOTIFY
                   routeArgumentsChanged)
    Q_PROPERTY(QString name READ name NOTIFY routeArgumentsChanged)
    Q_PROPERTY(QString exerciseVideo READ exerciseVideo NOTIFY routeArgumentsChanged)
    Q_PROPERTY(QString countdownText READ countdownText NOTIFY countdownChanged)

public:
    static constexpr Milliseconds kPreview{5000};
    // What the preview's route is closed with when the user goes back to the finished
    // prescription.
    static constexpr const char *kStayResult = "stay";

    explicit PrescriptionPreviewModel(QObject *parent = nullptr)
        : ViewModel(parent) {}
    ~PrescriptionPreviewModel() override;

    QVariantMap routeArguments() const { return m_arguments; }
    void setRouteArguments(const QVariantMap &arguments);
    QString name() const { return shownText(m_arguments.value("name").toString()); }
    QString exerciseVideo() const { return m_arguments.value("exerciseVideo").toString(); }
    int remainingSeconds() const { return m_timer ? m_timer->remainingSeconds() : 5; }
    QString countdownText() const;

    // The next arrow, and the end of the count-down: close, then replace the finished page.
    Q_INVOKABLE void goToNextPrescription();
    // The back arrow: close, staying on the finished prescription.
    Q_INVOKABLE void close();

Q_SIGNALS:
    void routeArgumentsChanged();
    void countdownChanged();

protected:
    void attached(ModuleScope &scope) override;

private:
    void closeWith(const QVariant &result);

    QVariantMap m_arguments;
    std::unique_ptr<CountDownTimer> m_timer;
    bool m_done = false;
    // The preview's own route, and the finished prescription's page it was opened over.
    ScreenRoute m_route;
    int m_finishedPage = -1;
};

} // namespace nuvra
