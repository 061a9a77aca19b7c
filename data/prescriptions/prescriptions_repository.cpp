/*
 * Fetches prescriptions through the API client and adapts the results for callers. The public
 * methods only start a free coroutine, passing the client and arguments by value, so a running
 * request does not use the repository object.
 */
#include "data/prescriptions/prescriptions_repository.h"

#include "api/api_client_error.h"

#include <algorithm>

namespace nuvra {

namespace {

// The client is held by the coroutine: the repository may be rebuilt while a request runs.
QCoro::Task<std::vector<BodySegmentExercise>> fetchSegments(std::shared_ptr<NuvraApi> api,
                                                            QString userId) {
    std::vector<BodySegmentExercise> segments;
    try {
        segments = co_await api->prescriptionsResource().getBodySegmentExercises(userId);
    } catch (const ApiClientError &) {
        std::throw_with_nested(GetBodySegmentExercisesFailure());
    }
    // Runs on the finished list and keeps the order: segments with 2, 0 and 1 exercises leave the
    // first and third. The result may be empty.
    std::erase_if(segments, [](const BodySegmentExercise &segment) {
        return segment.prescribedExercises.empty();
    });
    co_return segments;
}

QCoro::Task<PrescribedExercise> fetchExercise(std::shared_ptr<NuvraApi> api, std::int64_t id) {
    std::optional<PrescribedExercise> exercise;
    try {
        exercise = co_await api->prescriptionsResource().getPrescribedExercise(id);
    } catch (const ApiClientError &) {
        std::throw_with_nested(GetPrescribedExerciseFailure());
    }
    // Here the call succeeded but gave no record. No exception is being handled at this point, so
    // this failure has no nested cause.
    if (!exercise)
        throw GetPrescribedExerciseFailure();
    co_return std::move(*exercise);
}

} // namespace

QCoro::Task<std::vector<BodySegmentExercise>>
PrescriptionsRepository::getBodySegmentExercises(QString userId) const {
    return fetchSegments(m_api, std::move(userId));
}

QCoro::Task<PrescribedExercise>
PrescriptionsRepository::getPrescribedExercise(std::int64_t id) const {
    return fetchExercise(m_api, id);
}

} // namespace nuvra
