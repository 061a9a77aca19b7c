#pragma once

// Reading an answer without stalling the UI thread: parsing a large body takes many frames, so
// it is done on a worker thread and its value handed back to the awaiting coroutine.

#include "api/api_client_error.h"
#include "api/http_response.h"
#include "core/on_worker.h"

#include <QCoroTask>

#include <type_traits>
#include <utility>

namespace nuvra {

// Bodies up to this size are read where they arrive (parsing takes well under a millisecond);
// larger ones on a worker thread.
inline constexpr qsizetype kOffThreadAnswerBytes = 100 * 1024;

// `read(response)`, on a worker thread when the body is larger than kOffThreadAnswerBytes. `read`
// must not touch anything but the response (records, JSON, texts): no QObject, no container.
template <class Read>
auto decodeAnswer(HttpResponse response, Read read)
    -> QCoro::Task<std::invoke_result_t<Read &, const HttpResponse &>> {
    if (response.body.size() <= kOffThreadAnswerBytes)
        co_return read(response);
    // Named before the co_await (GCC 12 destroys a temporary argument there twice).
    auto work = [response = std::move(response), read]() mutable { return read(response); };
    co_return co_await onWorker(std::move(work));
}

// readResult (the value under "result", read by `read`, every failure an invalid response of
// `label`) through decodeAnswer.
template <class Read>
auto readResultAsync(HttpResponse response, QString label, Read read)
    -> QCoro::Task<decltype(read(std::declval<const Json &>()))> {
    auto readWhole = [label = std::move(label), read](const HttpResponse &answer) {
        return readResult(answer, label, read);
    };
    co_return co_await decodeAnswer(std::move(response), std::move(readWhole));
}

} // namespace nuvra
