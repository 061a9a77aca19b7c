#pragma once

// Work that would stall the UI thread (decoding a large answer) done on a worker thread, with
// the awaiting coroutine resumed on its own thread afterwards.

#include <QCoroFuture>
#include <QCoroTask>
#include <QFuture>
#include <QPromise>
#include <QThreadPool>

#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace nuvra {

// Runs `work()` on Qt's thread pool; the task ends, on the thread that awaits it, with what
// `work` returned or by rethrowing what it threw. `work` must own everything it touches: it may
// outlive the caller's objects (the coroutine waiting for it may be the only thing left).
template <class Work> auto onWorker(Work work) -> QCoro::Task<std::invoke_result_t<Work &>> {
    using Value = std::invoke_result_t<Work &>;
    struct Outcome {
        std::optional<Value> value;
        std::exception_ptr error;
    };
    auto promise = std::make_shared<QPromise<std::shared_ptr<Outcome>>>();
    QFuture<std::shared_ptr<Outcome>> future = promise->future();
    promise->start();
    auto shared = std::make_shared<Work>(std::move(work));
    QThreadPool::globalInstance()->start([promise, shared] {
        auto outcome = std::make_shared<Outcome>();
        try {
            outcome->value.emplace((*shared)());
        } catch (...) {
            outcome->error = std::current_exception();
        }
        promise->addResult(std::move(outcome));
        promise->finish();
    });
    const std::shared_ptr<Outcome> outcome = co_await future;
    if (outcome->error)
        std::rethrow_exception(outcome->error);
    co_return std::move(*outcome->value);
}

} // namespace nuvra
