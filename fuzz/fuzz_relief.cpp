// The relief flow's records from any JSON text: records, or JsonError, never worse; what is read
// writes and reads back the same.

#include "api/models/relief.h"

#include <cstdlib>

using namespace nuvra;

namespace {

template <class Record> void roundTrip(const Json &value) {
    try {
        const auto record = Record::fromJson(value);
        if (!(Record::fromJson(record.toJson()) == record))
            std::abort();
        (void)record.toString();
    } catch (const JsonError &) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    Json value;
    try {
        value = json::parse(std::string_view(reinterpret_cast<const char *>(data), size));
    } catch (const JsonError &) {
        return 0;
    }
    roundTrip<ReliefResponse>(value);
    roundTrip<Page>(value);
    roundTrip<InfoPage>(value);
    return 0;
}
