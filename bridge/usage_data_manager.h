#pragma once

// Counts what the user did during one visit. Each increment also tells the backend, without
// waiting for it.

#include "bridge/usage_data.h"
#include "core/provider.h"

namespace nuvra {

class UsageDataManager : public Notifier<UsageData> {
public:
    UsageData build() override { return {}; }

    void incrementAssessmentsStarted();
    void incrementAssessmentsSubmitted();
    void incrementWorkoutsStarted();
    void incrementWorkoutsCompleted();

private:
    void increment(int UsageData::*counter, const char *eventName);
};

inline const auto usageDataManagerProvider = NotifierProvider<UsageDataManager>::keepAlive();

} // namespace nuvra
