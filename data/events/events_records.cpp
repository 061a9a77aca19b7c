/*
 * Converts usage events to JSON and text through their field description.
 */
#include "data/events/events_records.h"

namespace nuvra {

Json UserEvent::toJson() const {
    return records::write(*this);
}

QString UserEvent::toString() const {
    return records::text(*this);
}

} // namespace nuvra
