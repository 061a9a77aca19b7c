#pragma once

// The series screen: numbered questions, forward with "Continue", back with the back button,
// one post with "Complete", and the leave and completion dialogs.

#include "features/assessment/choice_list_model.h"
#include "features/assessment_series/assessment_series.h"
#include "ui/page_phase.h"
#include "ui/view_model.h"

#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace nuvra {

class AssessmentSeriesPageModel : public nuvra::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(
        QVariantMap routeArguments READ routeArguments WRITE setRouteArguments NOTIFY changed)
    // Content, or Error for a series that is not in the loaded list or has no questions.
    Q_PROPERTY(nuvra::PagePhase::Value phase READ phase NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString label READ label NOTIFY changed)
    Q_PROPERTY(QString inputType READ inputType NOTIFY changed)
    // The current question's; its rows change with the question, not with an answer.
    Q_PROPERTY(nuvra::ChoiceListModel *choices READ choices CONSTANT)
    Q_PROPERTY(QString video READ video NOTIFY changed)
    Q_PROPERTY(QString inputKey READ inputKey NOTIFY changed)
    Q_PROPERTY(QString initialAnswer READ initialAnswer NOTIFY changed)
    Q_PROPERTY(QString buttonText READ buttonText NOTIFY changed)
    Q_PROPERTY(bool showButton READ showButton NOTIFY changed)
    Q_PROPERTY(bool submitting READ submitting NOTIFY changed)

public:
    explicit AssessmentSeriesPageModel(QObject *parent = nullptr)
        : ViewModel(parent) {}
    ~AssessmentSeriesPageModel() override { *m_alive = false; }

    QVariantMap routeArguments() const { return m_arguments; }
    void setRouteArguments(const QVariantMap &arguments);

    PagePhase::Value phase() const;
    // "QUESTION 2/5"
    QString title() const;
    QString label() const;
    QString inputType() const;
    ChoiceListModel *choices() { return &m_choices; }
    QString video() const;
    QString inputKey() const;
    QString initialAnswer() const;
    QString buttonText() const;
    bool showButton() const;
    bool submitting() const;
    const std::optional<AssessmentSeriesState> &seriesState() const { return m_state; }

    Q_INVOKABLE void addAnswer(const QString &answer);
    // "Continue" or "Complete": the next question, or the post once every one is answered.
    Q_INVOKABLE void confirm();
    // The back button: closes the screen on the first question, else one question back.
    Q_INVOKABLE void back();
    // The close button: asks first.
    Q_INVOKABLE void close();

Q_SIGNALS:
    void changed();

protected:
    void attached(ModuleScope &scope) override;

private:
    void subscribe();
    void stateChanged();
    QCoro::Task<> askToLeave();

    QVariantMap m_arguments;
    std::int64_t m_serieId = 0;
    std::optional<AssessmentSeriesState> m_state;
    ChoiceListModel m_choices{this};
    Subscription m_sub;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// The series' completion dialog: "See All Assessments" closes it and the series screen.
class AssessmentSeriesCompleteModel : public nuvra::ViewModel {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit AssessmentSeriesCompleteModel(QObject *parent = nullptr)
        : ViewModel(parent) {}

    Q_INVOKABLE void seeAll();

protected:
    void attached(ModuleScope &) override {}
};

} // namespace nuvra
