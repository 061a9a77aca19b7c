/*
 * Reads assessments, a user's stored answers and the list's layout from the backend, and posts new
 * answers. Each request method starts its call through m_api and hands the pending request to a
 * free coroutine, whose task it returns. The coroutine waits, checks the status and only then has
 * the body parsed. The members hold no co_await themselves, so nothing that runs after the wait
 * refers to the resource.
 */
#include "api/resources/assessments_resource.h"

#include "api/answer_reading.h"
#include "api/api_client_error.h"
#include "api/nuvra_api.h"

namespace nuvra {

namespace {

// The coroutines below are not members: a caller may drop its task, and the resource may be
// gone before the answer comes.

QCoro::Task<std::optional<Assessment>> readAssessment(QCoro::Task<HttpResponse> request,
                                                      QString label) {
    const HttpResponse response = co_await request;
    // Tested before the general status check: an unknown id is an ordinary result here, and would
    // otherwise end in throwStatus.
    if (response.statusCode == 404)
        co_return std::nullopt;
    if (response.statusCode != 200)
        throwStatus(label, response);
    co_return co_await readResultAsync(response, label, [](const Json &result) {
        return std::optional<Assessment>(Assessment::fromJson(result));
    });
}

// T is named by the caller and Read is deduced. The request, label and reader are taken by value
// so that they live in the coroutine's frame across the wait; references to the caller's
// temporaries would dangle by then.
template <class T, class Read>
QCoro::Task<T> readAnswer(QCoro::Task<HttpResponse> request, QString label, Read read) {
    const HttpResponse response = co_await request;
    if (response.statusCode != 200)
        throwStatus(label, response);
    co_return co_await readResultAsync(response, label, read);
}

// Success is exactly 200: a 201 or 204 goes to throwStatus as well.
QCoro::Task<void> expectAccepted(QCoro::Task<HttpResponse> request) {
    const HttpResponse response = co_await request;
    if (response.statusCode != 200)
        throwStatus(QStringLiteral("POST /api/v1/assessment_values"), response);
}

} // namespace

// Id 42 requests "/api/v1/assessments/42", while its errors say "GET /assessments/42", without the
// prefix.
QCoro::Task<std::optional<Assessment>> AssessmentsResource::getAssessment(std::int64_t id) const {
    const QString number = QString::number(id);
    return readAssessment(m_api.get(QStringLiteral("/api/v1/assessments/") + number),
                          QStringLiteral("GET /assessments/") + number);
}

QCoro::Task<std::vector<Assessment>> AssessmentsResource::getAssessments() const {
    return readAnswer<std::vector<Assessment>>(
        m_api.get(QStringLiteral("/api/v1/assessments")), QStringLiteral("GET /assessments"),
        [](const Json &result) {
            return readList<Assessment>(result, "result", &Assessment::fromJson);
        });
}

QCoro::Task<std::vector<UserAssessmentValue>>
AssessmentsResource::getUserAssessmentsValues(const QString &userId) const {
    return readAnswer<std::vector<UserAssessmentValue>>(
        m_api.get(QStringLiteral("/api/v1/assessment_values"),
                  QueryParameters{{QStringLiteral("user_id"), userId}}),
        QStringLiteral("GET /api/v1/assessment_values"), [](const Json &result) {
            return readList<UserAssessmentValue>(result, "result", &UserAssessmentValue::fromJson);
        });
}

QCoro::Task<AssessmentsDimensions> AssessmentsResource::getAssessmenstDimensions() const {
    return readAnswer<AssessmentsDimensions>(
        m_api.get(QStringLiteral("/api/v1/assessments_dimensions")),
        QStringLiteral("GET /api/v1/assessments_dimensions"),
        [](const Json &result) { return AssessmentsDimensions::fromJson(result); });
}

QByteArray AssessmentsResource::submissionBody(const Json &values, const QString &userId) {
    // Json::array is spelled out because a braced list holding a single Json can be taken as a
    // copy of that value instead of an array of one.
    const Json body =
        Json::array({Json{{"user_id", userId.toStdString()}, {"assessment_values", values}}});
    // Compact text. Invalid UTF-8 inside a string is replaced with U+FFFD; the default handler
    // would throw here, before anything is sent.
    return QByteArray::fromStdString(body.dump(-1, ' ', false, Json::error_handler_t::replace));
}

QCoro::Task<void> AssessmentsResource::submitAssessmentValue(const Json &values,
                                                             const QString &userId) const {
    return expectAccepted(
        m_api.post(QStringLiteral("/api/v1/assessment_values"), submissionBody(values, userId)));
}

} // namespace nuvra
