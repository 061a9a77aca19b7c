#pragma once

// Drives a QCoro task to its end inside a test, keeping its value or its exception.
// (QCoro::waitFor never returns when the task throws.) A limit guards against a task that never
// finishes, so a faulty client fails the test instead of hanging it.

#include <QCoroTask>
#include <QEventLoop>
#include <QTimer>

#include <chrono>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>

namespace nuvra::testing {

template <class T> struct TaskOutcome {
    bool finished = false;
    std::conditional_t<std::is_void_v<T>, bool, std::optional<T>> value{};
    std::exception_ptr error;

    // The exception as E, or none when the task did not throw an E.
    template <class E> std::optional<E> errorAs() const {
        if (!error)
            return std::nullopt;
        try {
            std::rethrow_exception(error);
        } catch (const E &e) {
            return e;
        } catch (...) {
            return std::nullopt;
        }
    }
};

namespace detail {
template <class T>
QCoro::Task<> collect(QCoro::Task<T> task, std::shared_ptr<TaskOutcome<T>> outcome,
                      std::shared_ptr<QEventLoop *> loop) {
    try {
        if constexpr (std::is_void_v<T>) {
            co_await task;
            outcome->value = true;
        } else {
            outcome->value.emplace(co_await task);
        }
    } catch (...) {
        outcome->error = std::current_exception();
    }
    outcome->finished = true;
    if (*loop)
        (*loop)->quit();
}
} // namespace detail

// Watches a started task; `wait` runs the event loop until it ends or the limit passes. The
// watcher owns nothing the test frees, so giving up on a task that never ends is safe.
template <class T> class TaskWatch {
public:
    explicit TaskWatch(QCoro::Task<T> task)
        : m_outcome(std::make_shared<TaskOutcome<T>>())
        , m_loop(std::make_shared<QEventLoop *>(nullptr)) {
        detail::collect(std::move(task), m_outcome, m_loop);
    }

    const TaskOutcome<T> &wait(std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        if (!m_outcome->finished) {
            QEventLoop loop;
            *m_loop = &loop;
            QTimer::singleShot(limit, &loop, &QEventLoop::quit);
            loop.exec();
            *m_loop = nullptr;
        }
        return *m_outcome;
    }

    const TaskOutcome<T> &outcome() const { return *m_outcome; }

private:
    std::shared_ptr<TaskOutcome<T>> m_outcome;
    std::shared_ptr<QEventLoop *> m_loop;
};

template <class T>
TaskOutcome<T> awaitTask(QCoro::Task<T> task,
                         std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    TaskWatch<T> watch(std::move(task));
    return watch.wait(limit);
}

} // namespace nuvra::testing
