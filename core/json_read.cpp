/*
 * Turns JSON text into values and reports parse and type failures as JsonError. Text first passes
 * a bracket scan, then the library parser; the resulting value is read by key through
 * detail::find. Errors raised here carry a key, a type name or a byte position, not the value
 * itself. A separate pair of conversions accepts integers that arrive as numbers or as text.
 * Nothing is kept between calls.
 */
#include "json_read.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace nuvra::json {

namespace {

// Counts brackets outside strings before the parser builds anything, so a hostile text never
// becomes a value that the library's recursive operations could overflow the stack on. Exact for
// valid JSON; on invalid text it may be off, and then the parser refuses the text anyway.
bool nestsDeeperThan(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            // A backslash shields just the next character: after one backslash a quote stays
            // inside the string, after two it closes it.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        switch (c) {
        case '"':
            inString = true;
            break;
        case '[':
        case '{':
            // With maxDepth 2, [[1]] reaches depth 2 and passes, while the third bracket of
            // [[[1]]] ends the scan at once.
            if (++depth > maxDepth)
                return true;
            break;
        case ']':
        case '}':
            // A stray closing bracket must not take the count below zero, or later openings would
            // be undercounted.
            if (depth > 0)
                --depth;
            break;
        default:
            break;
        }
    }
    return false;
}

} // namespace

Json parse(std::string_view text, int maxDepth) {
    if (nestsDeeperThan(text, maxDepth))
        throw JsonError("JSON nested deeper than " + std::to_string(maxDepth) + " levels");
    // parse_error has to be caught before its base class. The second handler takes the rest, such
    // as 1e999, which overflows a double.
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error &e) {
        // The parser's own message quotes the input, which may hold a credential.
        throw JsonError("invalid JSON at byte " + std::to_string(e.byte));
    } catch (const Json::exception &) {
        throw JsonError("invalid JSON");
    }
}

Json parseObject(std::string_view text, int maxDepth) {
    Json value = parse(text, maxDepth);
    if (!value.is_object())
        throw JsonError("expected a JSON object, got " + typeName(value));
    return value;
}

// ordered_json compares members in insertion order, so objects are rebuilt at every level:
// {"b":1,"a":[2,1]} becomes {"a":[2,1],"b":1}. The recursion goes as deep as the value nests.
Json withSortedMembers(const Json &value) {
    if (value.is_array()) {
        Json sorted = Json::array();
        for (const Json &element : value)
            sorted.push_back(withSortedMembers(element));
        return sorted;
    }
    if (!value.is_object())
        return value;
    // Sorting pointers avoids copying whole subtrees. They point into value, which must stay
    // unchanged until the last loop ends.
    std::vector<const Json::object_t::value_type *> members;
    for (const auto &member : *value.get_ptr<const Json::object_t *>())
        members.push_back(&member);
    std::sort(members.begin(), members.end(),
              [](const auto *a, const auto *b) { return a->first < b->first; });
    Json sorted = Json::object();
    // A new key is appended at the end, so inserting in sorted order is what orders the result.
    for (const auto *member : members)
        sorted[member->first] = withSortedMembers(member->second);
    return sorted;
}

std::string typeName(const Json &value) {
    switch (value.type()) {
    case Json::value_t::null:
        return "null";
    case Json::value_t::boolean:
        return "boolean";
    // The parser stores 5 as unsigned and -5 as signed; messages call both an integer.
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
        return "integer";
    case Json::value_t::number_float:
        return "real";
    case Json::value_t::string:
        return "string";
    case Json::value_t::array:
        return "array";
    case Json::value_t::object:
        return "object";
    default:
        return "binary";
    }
}

// An absent key and an explicit null both give false. An obj that is not an object throws from
// detail::find.
bool has(const Json &obj, std::string_view key) {
    const Json *v = detail::find(obj, key);
    return v && !v->is_null();
}

// Returns the argument itself, not a copy, so the result is valid only as long as value is.
const Json &asObject(const Json &value, std::string_view what) {
    if (!value.is_object())
        detail::wrongType(what, "object", value);
    return value;
}

namespace detail {

// Range failures end here too: reading 3000000000 as an int reports "integer in range, got
// integer".
void wrongType(std::string_view what, std::string_view expected, const Json &value) {
    throw JsonError("\"" + std::string(what) + "\" must be " + std::string(expected) + ", got " +
                    typeName(value));
}

// Null means the key is absent; a key holding JSON null gives a pointer to that null, so callers
// test both. The pointer refers into obj and must not outlive it or a change to its members.
const Json *find(const Json &obj, std::string_view key) {
    if (!obj.is_object())
        throw JsonError("expected a JSON object when reading \"" + std::string(key) + "\"");
    auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
}

} // namespace detail
} // namespace nuvra::json

namespace nuvra {

std::int64_t JsonStringToInt::fromJson(const Json &value) {
    if (value.is_number_integer()) {
        // is_number_integer also holds for unsigned values, and get would convert
        // 9223372036854775808 to a negative number without an error.
        if (value.is_number_unsigned() &&
            value.get<std::uint64_t>() > std::uint64_t(std::numeric_limits<std::int64_t>::max()))
            throw JsonError("integer out of range");
        return value.get<std::int64_t>();
    }
    if (value.is_number_float()) {
        // -2.7 becomes -2. The test below is negated so that NaN, which fails both comparisons, is
        // refused as well.
        const double number = std::trunc(value.get<double>());
        // A real beyond the integers cannot be truncated to one.
        if (!(number >= -9.2233720368547758e18 && number < 9.2233720368547758e18))
            throw JsonError("number out of range");
        return static_cast<std::int64_t>(number);
    }
    if (value.is_string()) {
        std::string_view digits = value.get_ref<const std::string &>();
        const bool negative = !digits.empty() && digits.front() == '-';
        // Just one sign is removed, so "+5" goes on as "5", while "--5" still has a sign among its
        // digits and gives 0.
        if (!digits.empty() && (digits.front() == '-' || digits.front() == '+'))
            digits.remove_prefix(1);
        if (digits.empty() ||
            !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return 0;
        // Parsed with its sign, so that the smallest integer still fits.
        const std::string withSign = (negative ? "-" : "") + std::string(digits);
        std::int64_t parsed = 0;
        // from_chars accepts a leading minus but no plus, which is why only the minus was put
        // back.
        const auto [end, error] =
            std::from_chars(withSign.data(), withSign.data() + withSign.size(), parsed);
        // Digits that do not fit give 0 rather than an error, unlike the same number sent as a
        // JSON number.
        return error == std::errc() && end == withSign.data() + withSign.size() ? parsed : 0;
    }
    throw JsonError("expected a number or a numeric text, got " + json::typeName(value));
}

// Checks the type first so that the message can name the key. What the inner call can still throw
// is a range error, which gets the key put in front.
std::int64_t JsonStringToInt::fromJson(const Json &value, std::string_view key) {
    if (!value.is_number() && !value.is_string())
        throw JsonError("\"" + std::string(key) + "\" must be number or string, got " +
                        json::typeName(value));
    try {
        return fromJson(value);
    } catch (const JsonError &error) {
        throw JsonError("\"" + std::string(key) + "\": " + error.what());
    }
}

// Written as a JSON string, which fromJson reads back to the same integer, the smallest one
// included.
Json JsonStringToInt::toJson(std::int64_t value) {
    return std::to_string(value);
}

} // namespace nuvra
