/*
 * Drives an assessment page, which either loads its assessment by the route's id or is given one
 * through embed(). subscribe() follows the loaded assessment, loaded() then follows the input
 * holder that belongs to it, and inputChanged() copies each new state, works out the step and
 * opens the completion dialog after a successful post. Picks and confirmations go the other way,
 * through addAnswer() and confirm() into the same holder. An embedded page skips the fetch and the
 * completion dialog, and hands its answers to the owner's callback if there is one.
 */
#include "features/assessment/assessment_page_model.h"

#include "app/route_table.h"
#include "core/clock_provider.h"
#include "data/assessments/assessments_providers.h"
#include "theme/text_helpers.h"
#include "ui/navigator.h"
#include "ui/nuvra_dialog.h"

#include <QCoreApplication>
#include <QPointer>

namespace nuvra {

namespace {

// An assessment with no question of its own is asked by its label.
QString questionOf(const Assessment &assessment) {
    return shownText(assessment.assessmentQuestion.isEmpty() ? assessment.label
                                                             : assessment.assessmentQuestion);
}

std::vector<TextRun> questionRuns(const Assessment &assessment, const QString &side) {
    // The runs are told apart by a marker in their colour; the screen picks the real ones.
    TextStyle normal;
    TextStyle highlight;
    normal.color = 0;
    highlight.color = 1;
    return generateListText(side, assessment.isBilateral, normal, highlight,
                            questionOf(assessment));
}

} // namespace

QString inputTypeOf(const Assessment &assessment) {
    switch (assessment.assessmentType) {
    case AssessmentType::dropdown:
        return QStringLiteral("dropdown");
    case AssessmentType::videoSlider:
        return QStringLiteral("videoSlider");
    case AssessmentType::multipleChoice:
        return QStringLiteral("multipleChoice");
    case AssessmentType::discreteSlider:
        return QStringLiteral("discreteSlider");
    }
    return {};
}

QString sideQuestionHtml(const Assessment &assessment, const QString &side, const QColor &normal,
                         const QColor &highlight) {
    QString html;
    for (const auto &run : questionRuns(assessment, side)) {
        const QColor &colour = run.style.color == 1u ? highlight : normal;
        // Escaping keeps a "<" in the question from starting a tag. Both values go into one arg()
        // call, so a "%1" inside the text isn't taken for a placeholder. HexArgb keeps the alpha:
        // opaque red becomes #ffff0000.
        html += QStringLiteral("<font color=\"%1\">%2</font>")
                    .arg(colour.name(QColor::HexArgb), run.text.toHtmlEscaped());
    }
    return html;
}

// Built from the same runs as sideQuestionHtml(), so the plain and the coloured question have the
// same wording.
QString sideQuestionText(const Assessment &assessment, const QString &side) {
    QString text;
    for (const auto &run : questionRuns(assessment, side))
        text += run.text;
    return text;
}

AssessmentPageModel::AssessmentPageModel(QObject *parent)
    : ViewModel(parent) {}

AssessmentPageModel::~AssessmentPageModel() {
    *m_alive = false;
}

void AssessmentPageModel::setRouteArguments(const QVariantMap &arguments) {
    m_arguments = arguments;
    bool ok = false;
    const qint64 id = arguments.value(QStringLiteral("assessmentId")).toLongLong(&ok);
    // The flag tells whether there is an id, as toLongLong() also returns 0 when it fails. Without
    // one, subscribe() does nothing.
    m_haveId = ok;
    m_id = id;
    Q_EMIT routeArgumentsChanged();
    if (scope())
        subscribe();
}

// May be called before or after the scope arrives: with no scope yet, attached() calls loaded()
// later.
void AssessmentPageModel::embed(Assessment assessment, std::function<void(Json)> onSubmit,
                                std::function<void()> onLeave, bool bothSides) {
    m_embedded = true;
    m_bothSides = bothSides;
    m_onSubmit = std::move(onSubmit);
    m_onLeave = std::move(onLeave);
    // Ends a subscription made for a route id, so that a fetched assessment can't replace the
    // embedded one.
    m_load.reset();
    setAssessment(std::move(assessment));
    const bool phaseChanged = m_phase != PagePhase::Content;
    m_phase = PagePhase::Content;
    if (scope())
        loaded();
    Q_EMIT assessmentChanged();
    // The local bool hides the signal of the same name, hence the this-> in the call.
    if (phaseChanged)
        Q_EMIT this->phaseChanged();
}

void AssessmentPageModel::attached(ModuleScope &) {
    if (m_embedded && m_assessment)
        loaded();
    else
        subscribe();
}

void AssessmentPageModel::subscribe() {
    if (m_embedded || !m_haveId || !scope())
        return;
    const auto provider = getAssessmentProvider(m_id);
    auto &container = scope()->container();
    // Run once by hand after listen(), for a value that is already there, and then on each change.
    const auto update = [this, provider] {
        const auto value = scope()->container().read(provider);
        const PagePhase::Value before = m_phase;
        if (value.hasData()) {
            if (m_assessment == *value.value())
                return;
            setAssessment(*value.value());
            m_phase = PagePhase::Content;
            loaded();
            Q_EMIT assessmentChanged();
        } else if (value.hasError()) {
            m_phase = PagePhase::Error;
            m_inputSub.reset();
        } else if (!m_assessment) {
            m_phase = PagePhase::Loading;
        }
        if (m_phase != before)
            Q_EMIT phaseChanged();
    };
    m_load = container.listen(provider, update);
    update();
}

void AssessmentPageModel::setAssessment(Assessment assessment) {
    m_assessment = std::move(assessment);
    // Rows equal to those shown stay untouched: the same assessment again changes nothing.
    m_choices.setRows(choiceRowsOf(*m_assessment));
}

void AssessmentPageModel::loaded() {
    const auto provider = assessmentInputProvider(*m_assessment);
    // The holder is found by the assessment's value, so a changed assessment leads to another
    // holder with its own answers. This subscription also keeps the holder alive while the page is
    // shown.
    m_inputSub = scope()->container().listen(provider, [this] { inputChanged(); });
    // With no earlier state, inputChanged() emits stepChanged() even if the new step has the same
    // words as the last.
    m_input.reset();
    inputChanged();
}

void AssessmentPageModel::inputChanged() {
    // Read before m_input is overwritten, because the dialog depends on the change of status:
    // inProgress to success opens it, while another notice with success still set doesn't open it
    // twice.
    const auto previous = m_input ? std::optional(m_input->status) : std::nullopt;
    m_input = scope()->container().read(assessmentInputProvider(*m_assessment));
    const AssessmentStep step = assessmentStep(*m_input);
    // Another pick on the same side leaves all three words equal, so only inputStateChanged() goes
    // out. Going from "Confirm Side" to "Confirm Values" emits both.
    if (!previous || step.buttonText != m_step.buttonText || step.inputKey != m_step.inputKey ||
        step.side != m_step.side) {
        m_step = step;
        Q_EMIT stepChanged();
    }
    Q_EMIT inputStateChanged();
    if (m_input->status == FormSubmissionStatus::success &&
        previous != FormSubmissionStatus::success && !m_embedded) {
        scope()->navigator()->push(routes::assessmentCompleteDialog(m_assessment->id));
    }
}

QString AssessmentPageModel::title() const {
    if (!m_assessment)
        return {};
    return m_assessment->hasVideo()
               ? shownText(m_assessment->label).toUpper()
               : QCoreApplication::translate("AssessmentPageModel", "QUESTION");
}

QString AssessmentPageModel::question() const {
    return m_assessment ? sideQuestionText(*m_assessment, m_step.side) : QString();
}

QString AssessmentPageModel::instructions() const {
    if (!m_assessment)
        return {};
    if (m_assessment->hasVideo())
        return m_assessment->answeringDirections;
    // The question again, with its side filled in rather than the raw placeholder.
    QString text = m_assessment->assessmentQuestion;
    // For the side "Left" the placeholder becomes "left".
    if (m_assessment->isBilateral && !m_step.side.isEmpty())
        text.replace(kSidePlaceholder.toString(), m_step.side.toLower());
    return text;
}

QString AssessmentPageModel::questionHtml(const QColor &normal, const QColor &highlight) const {
    return m_assessment ? sideQuestionHtml(*m_assessment, m_step.side, normal, highlight)
                        : QString();
}

void AssessmentPageModel::addAnswer(const QString &answer) {
    if (!m_assessment || !scope())
        return;
    // The new state doesn't come back from this call but through the subscription made in
    // loaded().
    scope()->container().notifier(assessmentInputProvider(*m_assessment)).addAnswer(answer);
}

void AssessmentPageModel::confirm() {
    if (!m_assessment || !scope() || !showButton())
        return;
    auto &holder = scope()->container().notifier(assessmentInputProvider(*m_assessment));
    // With m_bothSides set, a bilateral ["3"] first goes on to the right side, and the owner gets
    // the answers once there are two. Without it the owner is given the left side alone, in the
    // single form of mapValues().
    if (m_onSubmit) {
        // Only the left side chosen: on to the right side, which posts nothing.
        if (m_bothSides && m_assessment->isBilateral && m_input->answers.size() == 1) {
            holder.confirmAnswer();
            return;
        }
        // The owner takes the answers as they stand; nothing is posted here.
        m_onSubmit(m_input->mapValues());
        return;
    }
    // Here the holder decides: the first confirmation of a bilateral assessment opens its right
    // side, the next one posts.
    holder.confirmAnswer();
}

void AssessmentPageModel::openInfo() {
    if (!hasVideo() || !scope())
        return;
    // Opened once, by hand or by itself: a tap before the half second is up stands for the
    // automatic opening, and a sheet already on top is not stacked again.
    m_infoShownOnce = true;
    m_infoTimer.cancel();
    if (scope()->navigator()->topRouteName() == QLatin1String("assessment-info"))
        return;
    scope()->navigator()->push(routes::assessmentInfoSheet(
        m_assessment->id, m_assessment->assessmentVideo, m_assessment->cues));
}

void AssessmentPageModel::contentShown() {
    if (m_infoShownOnce || !hasVideo() || !scope())
        return;
    // Set when the timer starts, not when it fires, so that a second call during the delay starts
    // no other timer.
    m_infoShownOnce = true;
    auto clock = scope()->container().read(clockProvider);
    m_infoTimer = clock->singleShot(kInfoSheetDelay, [this] { openInfo(); });
}

void AssessmentPageModel::leave() {
    // The question runs as a task of its own, and leave() returns without waiting for the reply.
    if (m_embedded && scope())
        askToLeave();
}

QCoro::Task<> AssessmentPageModel::askToLeave() {
    // The page or the navigator may be destroyed while the dialog waits for the user. A QPointer
    // then turns null, which is checked after the co_await before either is used.
    QPointer<AssessmentPageModel> self(this);
    Navigator *navigator = scope()->navigator();
    QPointer<Navigator> nav(navigator);
    // Named first: GCC 12 mishandles braced temporaries in a co_await's arguments.
    Route leave = routes::leaveDialog(QCoreApplication::translate(
        "AssessmentPageModel", "If you leave now, this session won't be saved."));
    auto dialog = NuvraDialog::show(*navigator, leave);
    const QVariant leaving = co_await dialog;
    // An empty result reads as false and so counts as staying.
    if (!self || !nav || !leaving.toBool())
        co_return;
    if (m_onLeave)
        m_onLeave();
    // Later: the dialog's pop is still under way when its result arrives. On the module's
    // first screen nothing is below the page: leaving it leaves the module.
    QPointer<ModuleScope> moduleScope(scope());
    // The queued call captures guarded pointers and not `this`, so it can run after the model is
    // gone. The navigator is its context object: if that is destroyed first, the call is dropped.
    QMetaObject::invokeMethod(
        nav.data(),
        [nav, moduleScope] {
            if (nav->canPop())
                nav->pop();
            else if (moduleScope)
                moduleScope->exitModule();
        },
        Qt::QueuedConnection);
}

} // namespace nuvra
