#pragma once

// The answers each demo user has submitted, kept in memory for the backend's run. Several
// areas read them: the assessments list marks what is done, the score and the prescriptions
// follow what was answered.

#include "core/json_read.h"

#include <QString>

#include <map>

namespace nuvra::demo {

class AnswerStore {
public:
    // `values` is an assessment values object: keys are assessment ids in decimal, values are
    // answer texts or objects with "left_value" and "right_value". A later answer to the same
    // assessment replaces the earlier one.
    void store(const QString &userId, const Json &values);

    // The user's latest answers, as one assessment values object (empty when none).
    Json valuesFor(const QString &userId) const;
    int countFor(const QString &userId) const;
    void clear() { m_values.clear(); }

private:
    std::map<QString, Json> m_values;
};

} // namespace nuvra::demo
