#pragma once

#include "core/clock.h"
#include "core/provider.h"

namespace nuvra {

// The module's clock; tests override it with a ManualClock.
inline const auto clockProvider = Provider<std::shared_ptr<Clock>>::keepAlive(
    [](Ref &) -> std::shared_ptr<Clock> { return std::make_shared<SystemClock>(); });

} // namespace nuvra
