/*
 * Reads the prescribed exercises from the backend, either all body segments of one user or a
 * single exercise by id. Each method builds the path and passes the started request to a free
 * coroutine that waits, checks the status and turns the JSON into records. The two differ on 404:
 * for a single exercise it means none, for the list it is an error like other statuses.
 */
#include "api/resources/prescriptions_resource.h"

#include "api/answer_reading.h"
#include "api/api_client_error.h"
#include "api/nuvra_api.h"

namespace nuvra {

namespace {

// The list's label names the path without its "/api/v1" prefix, as the backend always has.
const QString listLabel = QStringLiteral("GET /body_segments/body_segment_exercises");

// Not members: callers may drop the task, and the resource may be gone before the answer.
QCoro::Task<std::vector<BodySegmentExercise>> readSegments(QCoro::Task<HttpResponse> request) {
    const HttpResponse response = co_await request;
    if (response.statusCode != 200)
        throwStatus(listLabel, response);
    co_return co_await readResultAsync(response, listLabel, [](const Json &result) {
        // Checked before the loop: iterating a JSON null would give an empty list, and iterating
        // an object would walk its values, so a wrong body could pass for a real answer.
        if (!result.is_array())
            throw JsonError("result is not an array");
        std::vector<BodySegmentExercise> segments;
        segments.reserve(result.size());
        // Keeps the answer's order. An exception from one element ends the whole read, so no
        // partial list is returned.
        for (const auto &element : result)
            segments.push_back(BodySegmentExercise::fromJson(element));
        return segments;
    });
}

QCoro::Task<std::optional<PrescribedExercise>> readExercise(QCoro::Task<HttpResponse> request,
                                                            QString label) {
    const HttpResponse response = co_await request;
    if (response.statusCode == 404)
        co_return std::nullopt;
    if (response.statusCode != 200)
        throwStatus(label, response);
    co_return co_await readResultAsync(response, label, [](const Json &result) {
        return std::optional(PrescribedExercise::fromJson(result));
    });
}

} // namespace

QCoro::Task<std::vector<BodySegmentExercise>>
PrescriptionsResource::getBodySegmentExercises(QString userId) const {
    return readSegments(m_api.get(
        QStringLiteral("/api/v1/body_segments/body_segment_exercises"),
        QueryParameters{{"user_id", userId}, {"exclude_all_equipment", QStringLiteral("true")}}));
}

QCoro::Task<std::optional<PrescribedExercise>>
PrescriptionsResource::getPrescribedExercise(std::int64_t id) const {
    // The label reuses the full path: id 7 gives errors that name "GET
    // /api/v1/partner_exercises/7".
    const QString path = QStringLiteral("/api/v1/partner_exercises/") + QString::number(id);
    return readExercise(m_api.get(path), QStringLiteral("GET ") + path);
}

} // namespace nuvra
