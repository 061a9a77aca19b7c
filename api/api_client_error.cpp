/*
 * Turns an answer that cannot be used into an ApiClientError quoting the decoded body, and unwraps
 * the "result" envelope for readResult.
 */
#include "api/api_client_error.h"

namespace nuvra {

void throwStatus(const QString &label, const HttpResponse &response) {
    throw ApiClientError(
        label + QStringLiteral(" returned status ") + QString::number(response.statusCode) +
        QStringLiteral(" with the following response: \"") + bodyText(response) + u'"');
}

void throwInvalidResponse(const QString &label, const HttpResponse &response) {
    throw ApiClientError(label + QStringLiteral(" returned invalid response \"") +
                         bodyText(response) + u'"');
}

Json decodeResult(const HttpResponse &response, const QString &label) {
    Json body;
    try {
        body = decodeJsonBody(response);
    } catch (const JsonError &) {
        // An answer refused for its size lands here too, with nothing between the quotes of the
        // message.
        throwInvalidResponse(label, response);
    }
    // [1] and {"success":true} are refused here, while {"result":null} passes and yields a null
    // value.
    if (!body.is_object() || !body.contains("result"))
        throwInvalidResponse(label, response);
    return body["result"];
}

} // namespace nuvra
