/*
 * Leaves both the JSON and the text form to the records helpers.
 */
#include "api/models/user_event.h"

namespace nuvra {

Json UserEvent::toJson() const {
    return records::write(*this);
}

QString UserEvent::toString() const {
    return records::text(*this);
}

} // namespace nuvra
