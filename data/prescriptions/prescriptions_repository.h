#pragma once

// Prescriptions as the screens read them: transport and status errors become the repository's
// own failures, and body segments without exercises are left out.

#include "api/nuvra_api.h"
#include "data/prescriptions/prescriptions_records.h"

#include <QCoroTask>

#include <exception>
#include <memory>

namespace nuvra {

class GetPrescribedExerciseFailure : public std::exception {
public:
    const char *what() const noexcept override { return "GetPrescribedExerciseFailure"; }
};

class GetBodySegmentExercisesFailure : public std::exception {
public:
    const char *what() const noexcept override { return "GetBodySegmentExercisesFailure"; }
};

class PrescriptionsRepository {
public:
    explicit PrescriptionsRepository(std::shared_ptr<NuvraApi> api)
        : m_api(std::move(api)) {}

    // The segments that have exercises, in the order received. An ApiClientError becomes
    // GetBodySegmentExercisesFailure (holding it as its nested cause); other errors pass.
    QCoro::Task<std::vector<BodySegmentExercise>> getBodySegmentExercises(QString userId) const;

    // An id the backend does not know is a GetPrescribedExerciseFailure, like an ApiClientError.
    QCoro::Task<PrescribedExercise> getPrescribedExercise(std::int64_t id) const;

private:
    std::shared_ptr<NuvraApi> m_api;
};

} // namespace nuvra
