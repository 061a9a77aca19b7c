/*
 * Converts one UserBodyFlag from JSON, to JSON and to text, leaving the work to the records
 * helpers.
 */
#include "features/health_score/user_body_flag.h"

namespace nuvra {

UserBodyFlag UserBodyFlag::fromJson(const Json &json) {
    return records::read<UserBodyFlag>(json);
}

Json UserBodyFlag::toJson() const {
    return records::write(*this);
}

QString UserBodyFlag::toString() const {
    return records::text(*this);
}

} // namespace nuvra
