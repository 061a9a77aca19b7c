#include "bridge/usage_data_manager.h"

#include "bridge/client_providers.h"
#include "bridge/module_keys_manager.h"
#include "data/events/events_records.h"

namespace nuvra {

namespace {

// Detached: owns the client and the event, so it never reaches back into the module.
QCoro::Task<> postEvent(std::shared_ptr<NuvraApi> api, UserEvent event) {
    try {
        co_await api->eventsResource().submitEvent(event);
    } catch (...) {
        // The counter has already risen; the backend's view of it is best effort.
    }
}

} // namespace

void UsageDataManager::incrementAssessmentsStarted() {
    increment(&UsageData::assessmentsStarted, "assessment_started");
}
void UsageDataManager::incrementAssessmentsSubmitted() {
    increment(&UsageData::assessmentsSubmitted, "assessment_submitted");
}
void UsageDataManager::incrementWorkoutsStarted() {
    increment(&UsageData::workoutsStarted, "workout_started");
}
void UsageDataManager::incrementWorkoutsCompleted() {
    increment(&UsageData::workoutsCompleted, "workout_completed");
}

void UsageDataManager::increment(int UsageData::*counter, const char *eventName) {
    UsageData next = state();
    ++(next.*counter);
    setState(next);

    // From now on a new user or a new client starts the counters again.
    const QString userId = ref().watch(moduleKeysManagerProvider.select(&ModuleKeys::userId));
    auto api = ref().watch(apiClientProvider);
    UserEvent event;
    event.userId = userId;
    event.name = QString::fromLatin1(eventName);
    postEvent(std::move(api), std::move(event));
}

} // namespace nuvra
