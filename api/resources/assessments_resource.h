#pragma once

#include "data/assessments/assessments_records.h"

#include <QCoroTask>
#include <QString>

#include <optional>
#include <vector>

namespace nuvra {

class NuvraApi;

// Assessments, the answers stored for a user and the list's layout. Anything but status 200 is
// an ApiClientError naming the request; so is a body that cannot be read.
class AssessmentsResource {
public:
    explicit AssessmentsResource(NuvraApi &api)
        : m_api(api) {}

    // None when the backend does not know the id (404).
    QCoro::Task<std::optional<Assessment>> getAssessment(std::int64_t id) const;
    QCoro::Task<std::vector<Assessment>> getAssessments() const;
    QCoro::Task<std::vector<UserAssessmentValue>>
    getUserAssessmentsValues(const QString &userId) const;
    QCoro::Task<AssessmentsDimensions> getAssessmenstDimensions() const;
    // Posts [{"user_id": userId, "assessment_values": values}]; `values` is an object whose keys
    // are assessment ids in decimal. The answer's body is not read.
    QCoro::Task<void> submitAssessmentValue(const Json &values, const QString &userId) const;

    // The request body of submitAssessmentValue.
    static QByteArray submissionBody(const Json &values, const QString &userId);

private:
    NuvraApi &m_api;
};

} // namespace nuvra
