#pragma once

// Records described once. A record is a plain struct with a table of its fields:
//
//     struct Equipment {
//         std::int64_t id = 0;
//         QString label;
//
//         static constexpr auto fields = records::describe(
//             "Equipment", records::field<"id">(&Equipment::id),
//             records::field<"label">(&Equipment::label));
//         ...
//     };
//
// and the templates below read it from JSON, write it, and give its text form from that table:
// `records::read<Equipment>(json)`, `records::write(equipment)`, `records::text(equipment)`.
//
// A field's JSON key is the snake_case of its name ("partnerId" gives "partner_id") unless
// `.key(...)` names another (`.nameAsKey()`: the name itself). The reading rules are json_read.h's:
// a required key that is absent, null or of another type is a JsonError naming the key;
// `.optional()` lets an absent or null key keep the record's default; a std::optional field is
// absent for an absent or null key and written as null; `.unwritten()` keeps a field out of JSON
// altogether (it still takes part in the text form). Fields are read, written and shown in the
// order of the table. A field whose JSON form is not its type's own names a codec:
//
//     records::field<"exerciseId", JsonStringToInt>(&WorkoutExercise::exerciseId)
//
// A codec has `static T fromJson(const Json &, std::string_view key)` and
// `static Json toJson(const T &)`, and may have `static QString toString(const T &)`.

#include "core/json_read.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace nuvra {

namespace records {

// A field name given as a template argument, so that its JSON key can be made at compile time.
template <std::size_t N> struct Name {
    char text[N]{};
    constexpr Name(const char (&name)[N]) { std::copy_n(name, N, text); }
    constexpr std::string_view view() const { return {text, N - 1}; }
};

namespace detail {

template <Name name> struct SnakeCase {
    static constexpr auto storage = [] {
        std::array<char, 2 * sizeof(name.text)> out{};
        std::size_t length = 0;
        for (const char c : name.view()) {
            if (c >= 'A' && c <= 'Z') {
                out[length++] = '_';
                out[length++] = char(c - 'A' + 'a');
            } else {
                out[length++] = c;
            }
        }
        return std::pair{out, length};
    }();
    static constexpr std::string_view value{storage.first.data(), storage.second};
};

template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {};

template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};

} // namespace detail

// A struct with a table of its fields.
template <class T>
concept Described = requires {
    T::fields.items;
};

namespace detail {
template <class T> struct IsRecordList : std::false_type {};
template <Described T, class A> struct IsRecordList<std::vector<T, A>> : std::true_type {};
} // namespace detail

template <class T> struct Value;

enum class Presence { required, optional, unwritten };

template <class Record, class Member, class Codec> struct Field {
    using RecordType = Record;
    using MemberType = Member;
    using CodecType = Codec;

    std::string_view name;
    std::string_view jsonKey;
    Member Record::*member;
    Presence presence = Presence::required;

    // Read from and written to `key` instead of the snake_case of the name.
    constexpr Field key(std::string_view key) const {
        Field copy = *this;
        copy.jsonKey = key;
        return copy;
    }
    // Read from and written to the field's own name, as it stands.
    constexpr Field nameAsKey() const { return key(name); }
    // An absent or null key keeps the record's default.
    constexpr Field optional() const {
        Field copy = *this;
        copy.presence = Presence::optional;
        return copy;
    }
    // Neither read nor written: set by the code that holds the record.
    constexpr Field unwritten() const {
        Field copy = *this;
        copy.presence = Presence::unwritten;
        return copy;
    }
};

template <Name name, class Codec = void, class Record, class Member>
constexpr auto field(Member Record::*member) {
    using C = std::conditional_t<std::is_void_v<Codec>, Value<Member>, Codec>;
    return Field<Record, Member, C>{name.view(), detail::SnakeCase<name>::value, member};
}

template <class... Fields> struct Description {
    std::string_view name;
    std::tuple<Fields...> items;
};

template <class... Fields> constexpr auto describe(std::string_view name, Fields... fields) {
    return Description<Fields...>{name, std::tuple{fields...}};
}

template <Described R> R read(const Json &json);
template <Described R> Json write(const R &record);
template <Described R> QString text(const R &record);

// Lists in the text form: "[a, b]".
inline QString listText(const QStringList &items) {
    return QLatin1Char('[') + items.join(QStringLiteral(", ")) + QLatin1Char(']');
}

// How a value of each field type is read, written and shown.
template <class T> struct Value {
    static T fromJson(const Json &value, std::string_view key) {
        if constexpr (Described<T>) {
            return read<T>(json::asObject(value, key));
        } else if constexpr (detail::IsOptional<T>::value) {
            return Value<typename T::value_type>::fromJson(value, key);
        } else if constexpr (std::is_same_v<T, QStringList>) {
            auto texts = json::as<std::vector<QString>>(value, key);
            return QStringList(std::make_move_iterator(texts.begin()),
                               std::make_move_iterator(texts.end()));
        } else if constexpr (std::is_same_v<T, QDateTime>) {
            const auto parsed =
                QDateTime::fromString(json::as<QString>(value, key), Qt::ISODateWithMs);
            if (!parsed.isValid())
                throw JsonError("\"" + std::string(key) + "\" is not an ISO-8601 date-time");
            return parsed;
        } else if constexpr (detail::IsRecordList<T>::value) {
            if (!value.is_array())
                json::detail::wrongType(key, "array", value);
            T out;
            out.reserve(value.size());
            for (const auto &element : value)
                out.push_back(Value<typename T::value_type>::fromJson(element, key));
            return out;
        } else {
            return json::as<T>(value, key);
        }
    }

    static Json toJson(const T &value) {
        if constexpr (Described<T>) {
            return write(value);
        } else if constexpr (detail::IsOptional<T>::value) {
            return value ? Value<typename T::value_type>::toJson(*value) : Json(nullptr);
        } else if constexpr (std::is_same_v<T, QString>) {
            return value.toStdString();
        } else if constexpr (std::is_same_v<T, QStringList>) {
            Json out = Json::array();
            for (const auto &item : value)
                out.push_back(item.toStdString());
            return out;
        } else if constexpr (std::is_same_v<T, QDateTime>) {
            return value.toString(Qt::ISODateWithMs).toStdString();
        } else if constexpr (detail::IsVector<T>::value) {
            Json out = Json::array();
            for (const auto &item : value)
                out.push_back(Value<typename T::value_type>::toJson(item));
            return out;
        } else {
            return Json(value);
        }
    }

    static QString toString(const T &value) {
        if constexpr (Described<T>) {
            return text(value);
        } else if constexpr (detail::IsOptional<T>::value) {
            return value ? Value<typename T::value_type>::toString(*value) : QStringLiteral("null");
        } else if constexpr (std::is_same_v<T, QString>) {
            return value;
        } else if constexpr (std::is_same_v<T, bool>) {
            return value ? QStringLiteral("true") : QStringLiteral("false");
        } else if constexpr (std::is_arithmetic_v<T>) {
            return QString::number(value);
        } else if constexpr (std::is_same_v<T, QStringList>) {
            return listText(value);
        } else if constexpr (std::is_same_v<T, QDateTime>) {
            return value.toString(Qt::ISODateWithMs);
        } else if constexpr (std::is_same_v<T, Json>) {
            return QString::fromStdString(value.dump());
        } else if constexpr (detail::IsVector<T>::value) {
            QStringList parts;
            parts.reserve(qsizetype(value.size()));
            for (const auto &item : value)
                parts << Value<typename T::value_type>::toString(item);
            return listText(parts);
        } else {
            static_assert(sizeof(T) == 0, "no text form for this field type");
        }
    }
};

namespace detail {

template <class F> void readField(const Json &json, typename F::RecordType &out, const F &field) {
    using Member = typename F::MemberType;
    if (field.presence == Presence::unwritten)
        return;
    const Json *value = json::detail::find(json, field.jsonKey);
    if (!value || value->is_null()) {
        if (detail::IsOptional<Member>::value || field.presence == Presence::optional)
            return;
        throw JsonError("missing required key \"" + std::string(field.jsonKey) + "\"");
    }
    out.*field.member = F::CodecType::fromJson(*value, field.jsonKey);
}

template <class F> QString showField(const typename F::RecordType &record, const F &field) {
    using Codec = typename F::CodecType;
    const auto &value = record.*field.member;
    if constexpr (requires { Codec::toString(value); })
        return Codec::toString(value);
    else
        return Value<typename F::MemberType>::toString(value);
}

} // namespace detail

// The record from a JSON object, read in the order of its table; the first key it cannot read
// is a JsonError, and no partial record is ever returned.
template <Described R> R read(const Json &json) {
    json::asObject(json, R::fields.name);
    R out{};
    std::apply([&](const auto &...fields) { (detail::readField(json, out, fields), ...); },
               R::fields.items);
    return out;
}

// The record as a JSON object with its keys in the order of its table.
template <Described R> Json write(const R &record) {
    Json out = Json::object();
    std::apply(
        [&](const auto &...fields) {
            ((fields.presence == Presence::unwritten
                  ? void()
                  : void(out[std::string(fields.jsonKey)] =
                             std::remove_cvref_t<decltype(fields)>::CodecType::toJson(
                                 record.*fields.member))),
             ...);
        },
        R::fields.items);
    return out;
}

// "Name(field: value, field: value)", every field of the table in order.
template <Described R> QString text(const R &record) {
    QString out = QString::fromUtf8(R::fields.name.data(), qsizetype(R::fields.name.size())) +
                  QLatin1Char('(');
    bool first = true;
    std::apply(
        [&](const auto &...fields) {
            ((out += (std::exchange(first, false) ? QString() : QStringLiteral(", ")) +
                     QString::fromUtf8(fields.name.data(), qsizetype(fields.name.size())) +
                     QStringLiteral(": ") + detail::showField(record, fields)),
             ...);
        },
        R::fields.items);
    return out + QLatin1Char(')');
}

} // namespace records

// Reads a JSON array of objects with `read`, in order; anything else is a JsonError.
template <class T, class Read>
std::vector<T> readList(const Json &array, std::string_view what, Read read) {
    if (!array.is_array())
        json::detail::wrongType(what, "array", array);
    std::vector<T> out;
    out.reserve(array.size());
    for (const auto &element : array)
        out.push_back(read(element));
    return out;
}

} // namespace nuvra
