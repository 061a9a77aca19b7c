// The workout records from any JSON text: records, or JsonError, never worse; what is read
// writes and reads back the same.

#include "workout/data/workout_records.h"

#include <cstdlib>

using namespace nuvra;
using namespace nuvra::workout;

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
    roundTrip<Workout>(value);
    roundTrip<WorkoutTemplateBody>(value);
    roundTrip<WorkoutBlock>(value);
    roundTrip<WorkoutExercise>(value);
    roundTrip<ExerciseData>(value);
    roundTrip<ExerciseCue>(value);
    roundTrip<Equipment>(value);
    roundTrip<TemplateAttributes>(value);
    roundTrip<WorkoutTemplate>(value);
    roundTrip<WorkoutCategory>(value);
    return 0;
}
