/*
 * Reads and writes flagged body segments, with one field description serving JSON input, JSON
 * output and text.
 */
#include "data/health_score/health_score_records.h"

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
