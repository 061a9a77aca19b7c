// A backend answer's body as both clients' callers read it: the value under "result", or
// ApiClientError/JsonError, never worse.

#include "api/api_client_error.h"

using namespace nuvra;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const HttpResponse response{
        .statusCode = 200,
        .headers = {{"content-type", "application/json; charset=utf-8"}},
        .body = QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)),
    };
    try {
        decodeResult(response, QStringLiteral("GET /theme/"));
    } catch (const ApiClientError &) {
    }
    try {
        decodeJsonBody(response);
    } catch (const JsonError &) {
    }
    return 0;
}
