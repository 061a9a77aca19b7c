#pragma once

#include "data/events/events_records.h"

#include <QCoroTask>

namespace nuvra {

class NuvraApi;

// Usage events.
class EventsResource {
public:
    explicit EventsResource(NuvraApi &api)
        : m_api(api) {}

    // Posts one event; anything but 200 is an ApiClientError. The answer's body is not read.
    QCoro::Task<void> submitEvent(const UserEvent &event) const;

private:
    NuvraApi &m_api;
};

} // namespace nuvra
