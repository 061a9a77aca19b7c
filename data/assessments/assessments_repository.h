#pragma once

// The assessments' way to the backend: marks what the user has answered, builds the sections
// of the assessments list and posts answers. Every ApiClientError becomes a failure of its own,
// which carries no message; other errors (the network's) pass through unchanged.

#include "api/nuvra_api.h"
#include "data/assessments/assessment_info.h"

#include <QCoroTask>

#include <exception>
#include <memory>
#include <vector>

namespace nuvra {

// Base of the repository's failures: the error it replaced is kept as `cause`.
class AssessmentsRepositoryFailure : public std::exception {
public:
    explicit AssessmentsRepositoryFailure(std::exception_ptr cause = {})
        : m_cause(std::move(cause)) {}
    std::exception_ptr cause() const { return m_cause; }

private:
    std::exception_ptr m_cause;
};

#define NUVRA_ASSESSMENTS_FAILURE(Name)                                                            \
    class Name : public AssessmentsRepositoryFailure {                                             \
    public:                                                                                        \
        using AssessmentsRepositoryFailure::AssessmentsRepositoryFailure;                          \
        const char *what() const noexcept override { return #Name; }                               \
    };
NUVRA_ASSESSMENTS_FAILURE(GetAssessmentFailure)
NUVRA_ASSESSMENTS_FAILURE(GetAssessmentsFailure)
NUVRA_ASSESSMENTS_FAILURE(GetAssessmentCategoriesFailure)
NUVRA_ASSESSMENTS_FAILURE(SubmitAssessmentValue)
#undef NUVRA_ASSESSMENTS_FAILURE

class AssessmentsRepository {
public:
    explicit AssessmentsRepository(std::shared_ptr<NuvraApi> api)
        : m_api(std::move(api)) {}

    // GetAssessmentFailure also when the backend does not know the id.
    QCoro::Task<Assessment> getAssessment(std::int64_t id) const;
    // Every assessment, each completed when the user has a stored answer to it.
    QCoro::Task<std::vector<Assessment>> getAssessments(QString userId) const;
    // The list's sections; a GetAssessmentsFailure of the first step passes through.
    QCoro::Task<std::vector<AssessmentCategory>> getAssessmentCategories(QString userId) const;
    QCoro::Task<void> submitAssessmentValue(QString userId, Json values) const;

    const std::shared_ptr<NuvraApi> &api() const { return m_api; }

private:
    std::shared_ptr<NuvraApi> m_api;
};

// The sections of the list from completed assessments and the layout's categories.
std::vector<AssessmentCategory>
buildAssessmentCategories(const std::vector<Assessment> &assessments,
                          const std::vector<AssessmentCategoryRecord> &categories);

// Each assessment with isCompleted set when some stored answer is for it.
std::vector<Assessment> markCompleted(std::vector<Assessment> assessments,
                                      const std::vector<UserAssessmentValue> &values);

} // namespace nuvra
