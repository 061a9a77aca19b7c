#pragma once

// The routes of the relief screens, built by type; the module's route table uses the same
// constructors.

#include "ui/navigator.h"

#include <cstdint>

namespace nuvra::reliefRoutes {

// "relief": the introduction to the flow.
Route reliefPage(std::int64_t reliefId);
// "relief-flow": the flow itself, one backend-chosen page at a time.
Route reliefFlowPage(std::int64_t reliefId);

} // namespace nuvra::reliefRoutes
