#pragma once

// The platform ports the bridge speaks through. The embedding Module supplies them; tests
// override them with fakes.

#include "core/provider.h"
#include "platform/method_channel.h"
#include "platform/view_closer.h"

#include <memory>
#include <stdexcept>

namespace nuvra {

inline const auto hostChannelProvider = Provider<std::shared_ptr<MethodChannel>>::keepAlive(
    [](Ref &) -> std::shared_ptr<MethodChannel> {
        throw std::logic_error("the module was started without a host channel");
    });

inline const auto viewCloserProvider =
    Provider<std::shared_ptr<ViewCloser>>::keepAlive([](Ref &) -> std::shared_ptr<ViewCloser> {
        throw std::logic_error("the module was started without a way to close its view");
    });

} // namespace nuvra
