// The health score answers from any body: a score or flags, or HealthScoreError, never worse.

#include "data/health_score/health_score_repository.h"

using namespace nuvra;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const HttpResponse response{
        .statusCode = 200,
        .headers = {},
        .body = QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)),
    };
    try {
        readHealthScoreAnswer(response);
    } catch (const HealthScoreError &) {
    }
    try {
        readBodyFlagsAnswer(response);
    } catch (const HealthScoreError &) {
    }
    return 0;
}
