/*
 * Merges each submission into one JSON object per user, so the latest answer per key wins and the
 * others stay.
 */
#include "demo/backend/answer_store.h"

namespace nuvra::demo {

void AnswerStore::store(const QString &userId, const Json &values) {
    if (!values.is_object())
        return;
    auto &stored = m_values[userId];
    // A new user's entry starts as null; without this, an empty submission would leave valuesFor()
    // returning null.
    if (!stored.is_object())
        stored = Json::object();
    for (const auto &[key, value] : values.items())
        stored[key] = value;
}

Json AnswerStore::valuesFor(const QString &userId) const {
    const auto found = m_values.find(userId);
    return found == m_values.end() ? Json::object() : found->second;
}

int AnswerStore::countFor(const QString &userId) const {
    const auto found = m_values.find(userId);
    return found == m_values.end() ? 0 : int(found->second.size());
}

} // namespace nuvra::demo
