#pragma once

// The assessment screen: loads the assessment, shows the step of its answers (one answer, or
// the left and then the right side), confirms, and opens the info sheet and the completion
// dialog. Embedded (the relief flow) it hands the answers to its owner instead of posting them.

#include "core/clock.h"
#include "features/assessment/assessment_input.h"
#include "features/assessment/choice_list_model.h"
#include "ui/page_phase.h"
#include "ui/view_model.h"

#include <QColor>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace nuvra {

// Which answer input an assessment takes, as QML names it.
QString inputTypeOf(const Assessment &assessment);
// The question with its side word: as StyledText in two colours, and as plain text.
QString sideQuestionHtml(const Assessment &assessment, const QString &side, const QColor &normal,
                         const QColor &highlight);
QString sideQuestionText(const Assessment &assessment, const QString &side);

class AssessmentPageModel : public nuvra::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantMap routeArguments READ routeArguments WRITE setRouteArguments NOTIFY
                   routeArgumentsChanged)
    Q_PROPERTY(nuvra::PagePhase::Value phase READ phase NOTIFY phaseChanged)
    // What the assessment itself gives: they change together when it is loaded or embedded.
    Q_PROPERTY(bool isEmbedded READ isEmbedded NOTIFY assessmentChanged)
    Q_PROPERTY(qint64 assessmentId READ assessmentId NOTIFY assessmentChanged)
    Q_PROPERTY(QString title READ title NOTIFY assessmentChanged)
    Q_PROPERTY(bool hasVideo READ hasVideo NOTIFY assessmentChanged)
    Q_PROPERTY(QString video READ video NOTIFY assessmentChanged)
    Q_PROPERTY(QString inputType READ inputType NOTIFY assessmentChanged)
    // Its rows follow the assessment.
    Q_PROPERTY(nuvra::ChoiceListModel *choices READ choices CONSTANT)
    // The step of the answers: which side is asked, and the button's text.
    Q_PROPERTY(QString question READ question NOTIFY stepChanged)
    Q_PROPERTY(QString instructions READ instructions NOTIFY stepChanged)
    Q_PROPERTY(QString inputKey READ inputKey NOTIFY stepChanged)
    Q_PROPERTY(QString buttonText READ buttonText NOTIFY stepChanged)
    // From the answers given and the submission's progress.
    Q_PROPERTY(bool showButton READ showButton NOTIFY inputStateChanged)
    Q_PROPERTY(bool submitting READ submitting NOTIFY inputStateChanged)

public:
    explicit AssessmentPageModel(QObject *parent = nullptr);
    ~AssessmentPageModel() override;

    QVariantMap routeArguments() const { return m_arguments; }
    void setRouteArguments(const QVariantMap &arguments);

    // Embeds an assessment that its owner loaded: `onSubmit` gets the answers instead of a post,
    // `onLeave` is told when the user leaves through the leave dialog.
    // With `bothSides`, a two-sided assessment first walks from its left to its right side and
    // hands over both answers; otherwise the answers go at the first confirm.
    void embed(Assessment assessment, std::function<void(Json)> onSubmit,
               std::function<void()> onLeave, bool bothSides = false);

    PagePhase::Value phase() const { return m_phase; }
    bool isEmbedded() const { return m_embedded; }
    qint64 assessmentId() const { return m_assessment ? m_assessment->id : m_id; }
    QString title() const;
    bool hasVideo() const { return m_assessment && m_assessment->hasVideo(); }
    QString video() const { return m_assessment ? m_assessment->assessmentVideo : QString(); }
    QString question() const;
    QString instructions() const;
    QString inputType() const { return m_assessment ? inputTypeOf(*m_assessment) : QString(); }
    ChoiceListModel *choices() { return &m_choices; }
    QString inputKey() const { return m_step.inputKey; }
    QString buttonText() const { return m_step.buttonText; }
    bool showButton() const { return m_input && m_input->isValid() && !submitting(); }
    bool submitting() const {
        return m_input && m_input->status == FormSubmissionStatus::inProgress;
    }
    const std::optional<AssessmentInputState> &inputState() const { return m_input; }

    Q_INVOKABLE QString questionHtml(const QColor &normal, const QColor &highlight) const;
    Q_INVOKABLE void addAnswer(const QString &answer);
    Q_INVOKABLE void confirm();
    Q_INVOKABLE void openInfo();
    // The content's first frame is on screen: an assessment with a video opens its info sheet
    // half a second later.
    Q_INVOKABLE void contentShown();
    // The embedded back button: asks first, then leaves.
    Q_INVOKABLE void leave();

    static constexpr Milliseconds kInfoSheetDelay{500};

Q_SIGNALS:
    void routeArgumentsChanged();
    void phaseChanged();
    void assessmentChanged();
    void stepChanged();
    void inputStateChanged();

protected:
    void attached(ModuleScope &scope) override;

private:
    void subscribe();
    void setAssessment(Assessment assessment);
    void loaded();
    void inputChanged();
    QCoro::Task<> askToLeave();

    QVariantMap m_arguments;
    std::int64_t m_id = 0;
    bool m_haveId = false;
    bool m_embedded = false;
    std::function<void(Json)> m_onSubmit;
    std::function<void()> m_onLeave;
    bool m_bothSides = false;
    PagePhase::Value m_phase = PagePhase::Loading;
    std::optional<Assessment> m_assessment;
    ChoiceListModel m_choices{this};
    std::optional<AssessmentInputState> m_input;
    AssessmentStep m_step;
    bool m_infoShownOnce = false;
    Subscription m_load;
    Subscription m_inputSub;
    TimerHandle m_infoTimer;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace nuvra
