#pragma once

// Internal to the channel adapters: the reply to one outgoing call, awaited by the caller.
//
// Completing it never resumes the caller on the spot: the resumption is posted to the event
// loop, so an adapter can complete calls while it is reading input without the caller's code
// running underneath it. An adapter that goes away closes its calls instead (closeNow): the
// event loop may never run again, and a caller left suspended would never free itself.

#include "platform/method_call.h"

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>

namespace nuvra::detail {

class PendingReply : public std::enable_shared_from_this<PendingReply> {
public:
    bool isDone() const { return m_reply.has_value() || m_error != nullptr; }
    // The caller has its outcome: it was resumed, or never had to wait.
    bool isSettled() const { return m_ready; }

    // Only the first completion counts.
    void complete(MethodReply reply);
    void fail(std::exception_ptr error);

    // Fails the call with `error` unless it already has its outcome, and resumes a waiting
    // caller now, also one whose posted resumption has not run yet.
    void closeNow(std::exception_ptr error);

    struct Awaiter {
        std::shared_ptr<PendingReply> state;
        bool await_ready() const noexcept { return state->m_ready; }
        void await_suspend(std::coroutine_handle<> handle) noexcept { state->m_waiter = handle; }
        MethodReply await_resume() const {
            if (state->m_error)
                std::rethrow_exception(state->m_error);
            return *state->m_reply;
        }
    };

    static Awaiter wait(std::shared_ptr<PendingReply> state) { return Awaiter{std::move(state)}; }

private:
    void resumeLater();
    void resume();

    std::optional<MethodReply> m_reply;
    std::exception_ptr m_error;
    bool m_ready = false; // set when the caller is resumed (or need not wait)
    std::coroutine_handle<> m_waiter;
};

} // namespace nuvra::detail
