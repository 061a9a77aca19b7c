#pragma once

// The state of an asynchronous value: loading, data or error. Loading and error keep the last
// value that was loaded, so a screen can keep showing it while it reloads.

#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace nuvra {

template <class T> class AsyncValue {
public:
    enum class Status { Loading, Data, Error };

    static AsyncValue loading(std::optional<T> previous = std::nullopt) {
        AsyncValue v;
        v.m_status = Status::Loading;
        v.m_value = std::move(previous);
        return v;
    }
    static AsyncValue data(T value) {
        AsyncValue v;
        v.m_status = Status::Data;
        v.m_value = std::move(value);
        return v;
    }
    static AsyncValue error(std::exception_ptr error, std::optional<T> previous = std::nullopt) {
        AsyncValue v;
        v.m_status = Status::Error;
        v.m_error = std::move(error);
        v.m_value = std::move(previous);
        return v;
    }

    Status status() const { return m_status; }
    bool isLoading() const { return m_status == Status::Loading; }
    bool hasError() const { return m_status == Status::Error; }
    bool hasData() const { return m_status == Status::Data; }
    // True whenever a value is at hand, including the one kept while loading or after an error.
    bool hasValue() const { return m_value.has_value(); }

    // The current or last value; nullptr when none was ever loaded.
    const T *value() const { return m_value ? &*m_value : nullptr; }
    const std::optional<T> &optionalValue() const { return m_value; }
    std::exception_ptr error() const { return m_error; }

    // The value when the status is data; rethrows the error; throws std::logic_error while
    // loading.
    const T &requireValue() const {
        if (m_status == Status::Error)
            std::rethrow_exception(m_error);
        if (m_status == Status::Loading)
            throw std::logic_error("value is still loading");
        return *m_value;
    }

    // The same status with the value kept from `previous` when this one has none.
    AsyncValue keepingValueOf(const AsyncValue &previous) const {
        AsyncValue v = *this;
        if (!v.m_value && m_status != Status::Data)
            v.m_value = previous.m_value;
        return v;
    }

    // Two errors are equal only when they hold the same exception object.
    bool operator==(const AsyncValue &other) const requires requires(const T &a) { a == a; }
    { return m_status == other.m_status && m_value == other.m_value && m_error == other.m_error; }

private:
    AsyncValue() = default;
    Status m_status = Status::Loading;
    std::optional<T> m_value;
    std::exception_ptr m_error;
};

// Text of an exception_ptr, for diagnostics in tests.
inline std::string describe(const std::exception_ptr &error) {
    if (!error)
        return "no error";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

} // namespace nuvra
