#pragma once

// What the record targets share: the fuzzer's bytes read as a JSON text, and a record read
// from it that must write and read back the same (JsonError is a fair answer to any input).

#include "core/json_read.h"

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

namespace nuvra::fuzz {

inline std::optional<Json> parseInput(const std::uint8_t *data, std::size_t size) {
    try {
        return json::parse(std::string_view(reinterpret_cast<const char *>(data), size));
    } catch (const JsonError &) {
        return std::nullopt;
    }
}

template <class Record> void roundTrip(const Json &value) {
    try {
        const auto record = Record::fromJson(value);
        if (!(Record::fromJson(record.toJson()) == record))
            std::abort();
        (void)record.toString();
    } catch (const JsonError &) {
    }
}

} // namespace nuvra::fuzz
