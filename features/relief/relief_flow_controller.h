#pragma once

// The relief flow, node by node: the backend decides which page comes next from the node the
// user is at and every answer given so far; this holder keeps both until the flow is left.

#include "core/provider.h"
#include "data/relief/relief_records.h"

#include <QString>

#include <map>
#include <optional>

namespace nuvra {

// An assessment's answer as the flow carries it: a text as it is, a two-sided answer (an object
// with "left_value" and "right_value") as "{left_value: L, right_value: R}".
QString reliefAnswerText(const Json &value);

class ReliefFlowController : public AsyncNotifier<ReliefResponse> {
public:
    explicit ReliefFlowController(std::int64_t reliefId)
        : m_reliefId(reliefId) {}

    // The first page: node 0, no answers.
    QCoro::Task<ReliefResponse> build() override;

    // Asks for the page after the current one, adding `values` (an assessment values object:
    // keys are assessment ids) to the answers first. Without a current node the flow fails.
    void fetchNextPage(const std::optional<Json> &values = std::nullopt);

    std::int64_t reliefId() const { return m_reliefId; }
    const std::map<QString, QString> &assessmentValues() const { return m_assessmentValues; }

private:
    friend struct ReliefFlowRequest;
    void apply(std::uint64_t request, AsyncValue<ReliefResponse> outcome);

    std::int64_t m_reliefId;
    std::map<QString, QString> m_assessmentValues;
    // Rises with every build and every request: an answer to an older one is dropped.
    std::uint64_t m_request = 0;
};

// Lives until it is invalidated: every way out of the flow through its own controls does so.
extern const Family<AsyncNotifierProvider<ReliefFlowController>, std::int64_t>
    reliefFlowControllerProvider;

// An information page by id; "InfoPage not found" when the backend does not know it.
extern const Family<AsyncProvider<InfoPage>, std::int64_t> getInfoPageProvider;

// Ends the flow: its responses and answers are discarded, so a later visit starts at node 0.
void invalidateReliefFlow(Container &container);

} // namespace nuvra
