#pragma once

#include "platform/view_closer.h"

#include <stdexcept>

namespace nuvra {

// Counts close requests; throws from closeView() (after counting) when told to.
class FakeViewCloser final : public ViewCloser {
public:
    void closeView() override {
        ++closeCount;
        if (throwOnClose)
            throw std::runtime_error("closing the view failed");
    }

    int closeCount = 0;
    bool throwOnClose = false;
};

} // namespace nuvra
