// The workout records from any JSON text: records, or JsonError, never worse; what is read
// writes and reads back the same.

#include "data/workout/workout_records.h"
#include "round_trip.h"

using namespace nuvra;
using namespace nuvra::workout;
using nuvra::fuzz::roundTrip;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const auto parsed = fuzz::parseInput(data, size);
    if (!parsed)
        return 0;
    const Json &value = *parsed;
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
