#pragma once

// The session builder page: its four question tiles (which can be opened, what each answer
// button looks like), "BUILD SESSION" and the way to the loading page.

#include "core/provider.h"
#include "data/workout/workout_records.h"
#include "ui/page_phase.h"
#include "ui/row_list_model.h"
#include "ui/view_model.h"

#include <QAbstractListModel>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

#include <array>
#include <memory>
#include <tuple>
#include <vector>

namespace nuvra::workout {

// The answer buttons' size by the question's type.
QSizeF answerButtonSize(const QString &type);

// An answer button of a question.
struct BuilderAnswerRow {
    QString description;
    bool selected = false;

    static constexpr std::array roles{"description", "selected"};
    auto fields() const { return std::tie(description, selected); }
    bool operator==(const BuilderAnswerRow &) const = default;
};
using BuilderAnswerRows = RowListModel<BuilderAnswerRow>;

// A question tile: its type (translated) as the title, the answers chosen beside it, and its
// answer buttons (a list the page model owns), all of one size. A tile opens once the
// question before it is answered.
struct BuilderQuestionRow {
    qint64 questionId = 0;
    QString type;
    QString question;
    QString icon;
    QString answersSelected;
    bool unlocked = false;
    qreal buttonWidth = 0;
    qreal buttonHeight = 0;
    QAbstractListModel *answers = nullptr;

    static constexpr std::array roles{"questionId",      "type",     "question",    "icon",
                                      "answersSelected", "unlocked", "buttonWidth", "buttonHeight",
                                      "answers"};
    auto fields() const {
        return std::tie(questionId, type, question, icon, answersSelected, unlocked, buttonWidth,
                        buttonHeight, answers);
    }
    bool operator==(const BuilderQuestionRow &) const = default;
};

class SessionBuilderPageModel : public nuvra::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(nuvra::PagePhase::Value phase READ phase NOTIFY phaseChanged)
    // The questions in order; a change of answers updates their rows in place.
    Q_PROPERTY(QAbstractListModel *questions READ questions CONSTANT)
    Q_PROPERTY(bool valid READ valid NOTIFY questionsChanged)
    // Rises with every "BUILD SESSION": the tile list is rebuilt with every tile closed.
    Q_PROPERTY(int rebuildCount READ rebuildCount NOTIFY rebuildCountChanged)

public:
    explicit SessionBuilderPageModel(QObject *parent = nullptr);

    PagePhase::Value phase() const { return m_phase; }
    QAbstractListModel *questions() { return &m_rows; }
    const std::vector<BuilderQuestionRow> &questionRows() const { return m_rows.rows(); }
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
    void showQuestions();

    PagePhase::Value m_phase = PagePhase::Loading;
    std::vector<WorkoutQuestion> m_questions;
    RowListModel<BuilderQuestionRow> m_rows{this};
    // Each question's answers, by the question's place.
    std::vector<std::unique_ptr<BuilderAnswerRows>> m_answers;
    bool m_valid = false;
    int m_rebuildCount = 0;
    Subscription m_input;
    Subscription m_validity;
};

} // namespace nuvra::workout
