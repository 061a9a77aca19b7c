#pragma once

// A series answered as numbered questions: the answers of every question, the position, and
// the one post that submits them all.

#include "data/assessments/assessment_info.h"
#include "features/assessment/assessment_input.h"

#include <map>

namespace nuvra {

struct AssessmentSeriesState {
    AssessmentInfo assessmentInfo;
    Assessment currentAssessment;
    int totalQuestions = 0;
    int currentNumberQuestion = 1;      // from 1
    std::map<QString, QString> answers; // assessment id in decimal -> answer
    QString currentAnswerQuestion;
    std::vector<Assessment> assessments;
    FormSubmissionStatus status = FormSubmissionStatus::initial;

    struct Patch {
        std::optional<std::map<QString, QString>> answers;
        std::optional<QString> currentAnswerQuestion;
        std::optional<Assessment> currentAssessment;
        std::optional<int> currentNumberQuestion;
        std::optional<FormSubmissionStatus> status;
    };
    AssessmentSeriesState copyWith(const Patch &patch) const;

    // Every question has an answer.
    bool isValid() const { return int(answers.size()) == totalQuestions; }
    // Found in the loaded list, with at least one assessment.
    bool hasQuestions() const { return totalQuestions > 0; }
    Json answersJson() const;

    bool operator==(const AssessmentSeriesState &other) const {
        return assessmentInfo == other.assessmentInfo &&
               currentAssessment == other.currentAssessment &&
               totalQuestions == other.totalQuestions &&
               currentNumberQuestion == other.currentNumberQuestion && answers == other.answers &&
               currentAnswerQuestion == other.currentAnswerQuestion &&
               assessments == other.assessments && status == other.status;
    }
    QString toString() const;
};

class AssessmentSeries : public Notifier<AssessmentSeriesState> {
public:
    explicit AssessmentSeries(std::int64_t serieId);
    AssessmentSeriesState build() override;

    void addAnswer(const std::optional<QString> &answer);
    void setNextAssessment();
    // Going back discards the answer of the question that is left.
    void setPreviousAssessment();
    // One post with every answer; nothing while one is running.
    QCoro::Task<void> submitAnswers();

private:
    std::int64_t m_serieId;
    std::shared_ptr<std::uint64_t> m_generation = std::make_shared<std::uint64_t>(0);
};

// One member per series id, dropped with its answers when the series screen goes.
extern const Family<NotifierProvider<AssessmentSeries>, std::int64_t> assessmentSeriesProvider;

} // namespace nuvra
