#pragma once

// The session builder page: its four question tiles (which can be opened, what each answer
// button looks like), "BUILD SESSION" and the way to the loading page.

#include "core/provider.h"
#include "data/workout/workout_records.h"
#include "ui/page_phase.h"
#include "ui/view_model.h"

#include <QSizeF>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace nuvra::workout {

// The answer buttons' size by the question's type.
QSizeF answerButtonSize(const QString &type);

class SessionBuilderPageModel : public nuvra::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(nuvra::PagePhase::Value phase READ phase NOTIFY phaseChanged)
    // [{id, type, question, icon, answersSelected, enabled, buttonWidth, buttonHeight,
    //   answers: [{description, selected}]}], in order.
    Q_PROPERTY(QVariantList questions READ questions NOTIFY questionsChanged)
    Q_PROPERTY(bool valid READ valid NOTIFY questionsChanged)
    // Rises with every "BUILD SESSION": the tile list is rebuilt with every tile closed.
    Q_PROPERTY(int rebuildCount READ rebuildCount NOTIFY rebuildCountChanged)

public:
    explicit SessionBuilderPageModel(QObject *parent = nullptr);

    PagePhase::Value phase() const { return m_phase; }
    QVariantList questions() const;
    bool valid() const { return m_valid; }
    int rebuildCount() const { return m_rebuildCount; }

    // The answer button at `answerIndex` of the question at `questionIndex` was tapped.
    Q_INVOKABLE void toggleAnswer(int questionIndex, int answerIndex);
    // "BUILD SESSION": false, doing nothing, while the answers are not enough.
    Q_INVOKABLE bool buildSession();

Q_SIGNALS:
    void phaseChanged();
    void questionsChanged();
    void rebuildCountChanged();

protected:
    void attached(ModuleScope &scope) override;

private:
    void refresh();

    PagePhase::Value m_phase = PagePhase::Loading;
    std::vector<WorkoutQuestion> m_questions;
    bool m_valid = false;
    int m_rebuildCount = 0;
    Subscription m_input;
    Subscription m_validity;
};

} // namespace nuvra::workout
