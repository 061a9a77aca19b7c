#pragma once

#include "data/relief/relief_records.h"

#include <QCoroTask>
#include <QString>

#include <map>
#include <optional>

namespace nuvra {

class NuvraApi;

// The relief flow's two calls: the next page of a flow, and an information page.
class ReliefResource {
public:
    explicit ReliefResource(NuvraApi &api)
        : m_api(api) {}

    // The information page, or none when the backend does not know it (404).
    QCoro::Task<std::optional<InfoPage>> getInfoPage(std::int64_t id) const;

    // Posts the node the flow is at with every answer given so far; the answer is the next
    // page, or a response without a node when the flow is over.
    QCoro::Task<ReliefResponse> nextPage(std::map<QString, QString> assessmentValues,
                                         std::int64_t currentNode, std::int64_t reliefId) const;

private:
    NuvraApi &m_api;
};

} // namespace nuvra
