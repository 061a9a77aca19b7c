// The relief flow's records from any JSON text: records, or JsonError, never worse; what is read
// writes and reads back the same.

#include "data/relief/relief_records.h"
#include "round_trip.h"

using namespace nuvra;
using nuvra::fuzz::roundTrip;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const auto value = fuzz::parseInput(data, size);
    if (!value)
        return 0;
    roundTrip<ReliefResponse>(*value);
    roundTrip<Page>(*value);
    roundTrip<InfoPage>(*value);
    return 0;
}
