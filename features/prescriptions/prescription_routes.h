#pragma once

// The routes of the prescription screens, built by type; the module's route table uses the
// same constructors.

#include "api/models/prescriptions.h"
#include "ui/navigator.h"

#include <cstdint>
#include <optional>

namespace nuvra::prescriptionRoutes {

// "prescriptions": the list by body segment.
Route prescriptionsPage();
// "prescription": one prescription, with its position in the flattened list when known.
Route prescriptionPage(std::int64_t prescribedExerciseId, std::optional<int> index);
// The full-screen preview of the next prescription, counting five seconds down.
Route prescriptionPreviewDialog(int index, const PrescribedExercise &next);

} // namespace nuvra::prescriptionRoutes
