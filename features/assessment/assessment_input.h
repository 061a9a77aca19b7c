#pragma once

// The answers of one assessment while the user gives them: one answer, or the left and then the
// right side of a bilateral assessment; when they may be confirmed; and the post that submits
// them.

#include "core/provider.h"
#include "data/assessments/assessments_records.h"

#include <QCoroTask>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>

namespace nuvra {

enum class FormSubmissionStatus { initial, inProgress, success, failure };

QString toString(FormSubmissionStatus status);

struct AssessmentInputState {
    Assessment assessment;
    // [the only answer] or [left, right]; "" on the right while that side is open.
    QStringList answers;
    // The answer of the side now being answered; "" while it has none.
    QString answer;
    FormSubmissionStatus status = FormSubmissionStatus::initial;

    struct Patch {
        std::optional<QString> answer;
        std::optional<QStringList> answers;
        std::optional<FormSubmissionStatus> status;
    };
    AssessmentInputState copyWith(const Patch &patch) const;

    // The confirm button is shown only then.
    bool isValid() const { return !answer.isEmpty(); }
    // {"<id>": answer} or {"<id>": {"left_value": ..., "right_value": ...}}; {} otherwise.
    Json mapValues() const;

    bool operator==(const AssessmentInputState &) const = default;
    QString toString() const;
};

class AssessmentInput : public Notifier<AssessmentInputState> {
public:
    explicit AssessmentInput(Assessment assessment);
    ~AssessmentInput() override;

    AssessmentInputState build() override;

    // Absent answers are ignored.
    void addAnswer(const std::optional<QString> &answer);
    // The left side of a bilateral assessment moves on to the right side; otherwise the answers
    // are posted (started, not waited for). Nothing while a post is running.
    void confirmAnswer();
    // Posts `values` for the current user. On success the assessments list is fetched again and
    // the submitted counter rises, even when the screen was left meanwhile.
    QCoro::Task<void> submitAnswers(Json values);

private:
    Assessment m_assessment;
    // Counts builds: a post's outcome is published only to the build that started it. Its
    // expiry tells a post that outlives the holder not to touch it.
    std::shared_ptr<std::uint64_t> m_generation = std::make_shared<std::uint64_t>(0);
};

// One member per assessment (compared by value), dropped with its answers when no screen
// watches it.
extern const Family<NotifierProvider<AssessmentInput>, Assessment> assessmentInputProvider;

// How the screen words the current step of an assessment.
struct AssessmentStep {
    QString buttonText; // "Confirm", "Confirm Side", "Confirm Values"
    QString inputKey;   // "assesment", "assesment-left", "assesment-right"
    QString side;       // "", "Left", "Right"
};
AssessmentStep assessmentStep(const AssessmentInputState &state);

} // namespace nuvra
