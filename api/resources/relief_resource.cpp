/*
 * Fetches information pages and moves a relief flow forward by posting the current node with the
 * answers so far. Both methods start the request and leave the waiting, the status check and the
 * parsing to a free coroutine. A missing information page is a normal empty result, whereas a 404
 * for the next page is an error.
 */
#include "api/resources/relief_resource.h"

#include "api/answer_reading.h"
#include "api/api_client_error.h"
#include "api/nuvra_api.h"

namespace nuvra {

namespace {

// The next-page messages name the path with its placeholder, not with the flow's id.
const QString kNextPageLabel = QStringLiteral("POST /api/v1/relief/:reliefId/next_page");

// Not members: callers may drop the task, and the resource may be gone before the answer.
QCoro::Task<std::optional<InfoPage>> readInfoPage(QCoro::Task<HttpResponse> request,
                                                  QString label) {
    const HttpResponse response = co_await request;
    if (response.statusCode == 404)
        co_return std::nullopt;
    if (response.statusCode != 200)
        throwStatus(label, response);
    co_return co_await readResultAsync(response, label, [](const Json &result) {
        return InfoPage::fromJson(json::asObject(result, "result"));
    });
}

QCoro::Task<ReliefResponse> readNextPage(QCoro::Task<HttpResponse> request) {
    const HttpResponse response = co_await request;
    if (response.statusCode != 200)
        throwStatus(kNextPageLabel, response);
    co_return co_await readResultAsync(response, kNextPageLabel, [](const Json &result) {
        return ReliefResponse::fromJson(json::asObject(result, "result"));
    });
}

} // namespace

QCoro::Task<std::optional<InfoPage>> ReliefResource::getInfoPage(std::int64_t id) const {
    const QString path = QStringLiteral("/api/v1/info_pages/%1").arg(id);
    return readInfoPage(m_api.get(path), QStringLiteral("GET ") + path);
}

QCoro::Task<ReliefResponse> ReliefResource::nextPage(std::map<QString, QString> assessmentValues,
                                                     std::int64_t currentNode,
                                                     std::int64_t reliefId) const {
    // Starts as an object because a default Json is null: with no answers yet, the body must carry
    // {} and not null.
    Json values = Json::object();
    for (const auto &[key, value] : assessmentValues)
        values[key.toStdString()] = value.toStdString();
    // At node 5 with answer "3" under key "12", current_node is the number 5 and assessment_values
    // is {"12": "3"}; the answers stay strings even when they look like numbers. The flow's id
    // travels in the path only.
    const Json body{{"current_node", currentNode}, {"assessment_values", values}};
    // Invalid UTF-8 in an answer is replaced instead of making dump throw.
    const std::string text = body.dump(-1, ' ', false, Json::error_handler_t::replace);
    return readNextPage(m_api.post(QStringLiteral("/api/v1/relief/%1/next_page").arg(reliefId),
                                   QByteArray::fromStdString(text)));
}

} // namespace nuvra
