#pragma once

#include "data/prescriptions/prescriptions_records.h"

#include <QCoroTask>

#include <cstdint>
#include <optional>
#include <vector>

namespace nuvra {

class NuvraApi;

// The exercises prescribed to a user, by body segment, and single partner exercises.
class PrescriptionsResource {
public:
    explicit PrescriptionsResource(NuvraApi &api)
        : m_api(api) {}

    // Every body segment with its exercises, in the server's order.
    QCoro::Task<std::vector<BodySegmentExercise>> getBodySegmentExercises(QString userId) const;

    // One exercise, or none when the backend does not know the id (404).
    QCoro::Task<std::optional<PrescribedExercise>> getPrescribedExercise(std::int64_t id) const;

private:
    NuvraApi &m_api;
};

} // namespace nuvra
