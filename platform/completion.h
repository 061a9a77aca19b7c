#pragma once

// A result that one side completes and any number of coroutines await. Completing never
// resumes a waiter on the spot: the resumption is posted to the event loop, so the completing
// code (a network reply's handler, a destructor) never runs a waiter's code underneath itself.

#include <QTimer>

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace nuvra {

template <class T> class Completion {
    struct State {
        std::optional<T> value;
        std::exception_ptr error;
        bool done = false;
        std::vector<std::coroutine_handle<>> waiters;
    };

public:
    Completion()
        : m_state(std::make_shared<State>()) {}

    bool isDone() const { return m_state->done; }

    // Only the first completion counts.
    void complete(T value) {
        if (m_state->done)
            return;
        m_state->value = std::move(value);
        finish();
    }
    void fail(std::exception_ptr error) {
        if (m_state->done)
            return;
        m_state->error = std::move(error);
        finish();
    }

    struct Awaiter {
        std::shared_ptr<State> state;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> handle) {
            if (state->done)
                post(state, {handle});
            else
                state->waiters.push_back(handle);
        }
        T await_resume() const {
            if (state->error)
                std::rethrow_exception(state->error);
            return *state->value;
        }
    };
    // Shares the state, so the awaiter outlives this object if need be.
    Awaiter operator co_await() const { return Awaiter{m_state}; }

private:
    static void post(std::shared_ptr<State> state, std::vector<std::coroutine_handle<>> handles) {
        QTimer::singleShot(0, [state = std::move(state), handles = std::move(handles)] {
            for (auto handle : handles)
                handle.resume();
        });
    }
    void finish() {
        m_state->done = true;
        post(m_state, std::exchange(m_state->waiters, {}));
    }

    std::shared_ptr<State> m_state;
};

// A completion without a value.
struct Done {};

} // namespace nuvra
