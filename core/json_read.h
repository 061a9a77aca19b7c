#pragma once

// Typed reads over nlohmann::ordered_json. Every failure is a JsonError whose message names the
// key (or the value) that was wrong, so a malformed payload is reported, never crashes.

#include <nlohmann/json.hpp>

#include <QString>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace nuvra {

using Json = nlohmann::ordered_json;

class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace json {

// Deepest nesting of arrays and objects that parse accepts. The channel codec stops at the same
// depth, so the host meets one rule whatever form its data takes; real payloads and answers nest
// about ten levels, and the recursive operations of the JSON library (copy, compare, dump) stay
// a few kilobytes of stack deep on any value parse returns.
inline constexpr int kMaxJsonDepth = 64;

// Parses a whole text; anything but one JSON value (with surrounding white space) is an error,
// and so is a value nested deeper than `maxDepth`. Every outside text (the host's payload,
// network answers, files) is read through here.
Json parse(std::string_view text, int maxDepth = kMaxJsonDepth);

// Parses a text that must hold a JSON object.
Json parseObject(std::string_view text, int maxDepth = kMaxJsonDepth);

// The value with the members of every object in it sorted by key (arrays keep their order):
// two values that differ only in member order become equal under ==.
Json withSortedMembers(const Json &value);

// Name of the JSON type, for messages: "null", "boolean", "integer", "real", "string", ...
std::string typeName(const Json &value);

// Converts one value to T. Supported: bool, std::int64_t, int, double (integers too), std::string,
// QString, Json (any value), std::vector<U> of any supported U.
// An integer written as a real (1.0) is not an integer. `what` names the value in the error.
template <class T> T as(const Json &value, std::string_view what);

// obj[key] as T; absent, null or wrong type is an error naming the key.
template <class T> T required(const Json &obj, std::string_view key);

// obj[key] as T; absent or null gives nullopt, a wrong type is an error naming the key.
template <class T> std::optional<T> optional(const Json &obj, std::string_view key);

// obj[key] as T, or `fallback` when absent or null; a wrong type is an error.
template <class T> T valueOr(const Json &obj, std::string_view key, T fallback) {
    auto v = optional<T>(obj, key);
    return v ? std::move(*v) : std::move(fallback);
}

// True when obj is an object holding key with a non-null value.
bool has(const Json &obj, std::string_view key);

// Requires `value` to be an object; returns it.
const Json &asObject(const Json &value, std::string_view what);

} // namespace json

// A key that the backend sends as a number or as numeric text.
struct JsonStringToInt {
    // A number truncated toward zero; a text that spells a decimal integer (optional sign and
    // digits), or 0 when it spells none; any other value is a JsonError.
    static std::int64_t fromJson(const Json &value);
    // The same, with the key named in the error.
    static std::int64_t fromJson(const Json &value, std::string_view key);
    // The decimal text: 42 is written as "42".
    static Json toJson(std::int64_t value);
};

namespace json {

// ---- implementation ----

namespace detail {
[[noreturn]] void wrongType(std::string_view what, std::string_view expected, const Json &value);
const Json *find(const Json &obj, std::string_view key);

template <class T> struct IsVector : std::false_type {};
template <class U, class A> struct IsVector<std::vector<U, A>> : std::true_type {
    using Element = U;
};
} // namespace detail

template <class T> T as(const Json &value, std::string_view what) {
    if constexpr (std::is_same_v<T, Json>) {
        return value;
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!value.is_boolean())
            detail::wrongType(what, "boolean", value);
        return value.get<bool>();
    } else if constexpr (std::is_same_v<T, double>) {
        if (!value.is_number())
            detail::wrongType(what, "number", value);
        return value.get<double>();
    } else if constexpr (std::is_integral_v<T>) {
        if (!value.is_number_integer())
            detail::wrongType(what, "integer", value);
        if (value.is_number_unsigned()) {
            const auto u = value.get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(std::numeric_limits<T>::max()))
                detail::wrongType(what, "integer in range", value);
            return static_cast<T>(u);
        }
        const auto i = value.get<std::int64_t>();
        if (i < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
            i > static_cast<std::int64_t>(std::numeric_limits<T>::max()))
            detail::wrongType(what, "integer in range", value);
        return static_cast<T>(i);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!value.is_string())
            detail::wrongType(what, "string", value);
        return value.get<std::string>();
    } else if constexpr (std::is_same_v<T, QString>) {
        if (!value.is_string())
            detail::wrongType(what, "string", value);
        return QString::fromStdString(value.get_ref<const std::string &>());
    } else if constexpr (detail::IsVector<T>::value) {
        if (!value.is_array())
            detail::wrongType(what, "array", value);
        T out;
        out.reserve(value.size());
        std::size_t index = 0;
        for (const auto &element : value) {
            out.push_back(as<typename detail::IsVector<T>::Element>(
                element, std::string(what) + "[" + std::to_string(index) + "]"));
            ++index;
        }
        return out;
    } else {
        static_assert(sizeof(T) == 0, "unsupported JSON read type");
    }
}

template <class T> T required(const Json &obj, std::string_view key) {
    const Json *v = detail::find(obj, key);
    if (!v || v->is_null())
        throw JsonError("missing required key \"" + std::string(key) + "\"");
    return as<T>(*v, key);
}

template <class T> std::optional<T> optional(const Json &obj, std::string_view key) {
    const Json *v = detail::find(obj, key);
    if (!v || v->is_null())
        return std::nullopt;
    return as<T>(*v, key);
}

} // namespace json
} // namespace nuvra
