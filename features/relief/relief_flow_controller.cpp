/*
 * Walks a relief flow by asking the backend for one page after another and keeping the answers
 * gathered on the way. build() loads the first page; fetchNextPage() merges new answers, goes to
 * loading and starts a request that nobody awaits, whose outcome comes back through apply(). Both
 * raise the request number, by which apply() tells a current outcome from an outdated one.
 */
#include "features/relief/relief_flow_controller.h"

#include "api/nuvra_api.h"
#include "bridge/client_providers.h"

namespace nuvra {

// Strings are written without quotes and other JSON as its dump: a left value of 3 and a right
// value of "ok" give {left_value: 3, right_value: ok}. A missing side is written as null.
QString reliefAnswerText(const Json &value) {
    if (value.is_string())
        return QString::fromStdString(value.get<std::string>());
    const auto side = [&](const char *key) {
        const Json part = value.value(key, Json());
        return part.is_string() ? QString::fromStdString(part.get<std::string>())
                                : QString::fromStdString(part.dump());
    };
    // arg() with both texts fills the two places in one pass, so a %2 inside the left answer stays
    // as it is.
    if (value.is_object())
        return QStringLiteral("{left_value: %1, right_value: %2}")
            .arg(side("left_value"), side("right_value"));
    return QString::fromStdString(value.dump());
}

// One next-page request. It holds no pointer to the controller: the answer finds the
// controller again through the container, so a module closed meanwhile is never touched.
struct ReliefFlowRequest {
    // The parameters are taken by value because the coroutine runs on after its caller has
    // returned; references could dangle after the first co_await.
    static QCoro::Task<> run(ContainerHandle handle, std::shared_ptr<NuvraApi> api,
                             std::int64_t reliefId, std::uint64_t request,
                             std::map<QString, QString> values, std::int64_t node) {
        AsyncValue<ReliefResponse> outcome = AsyncValue<ReliefResponse>::loading();
        // Nobody awaits this task, so an exception has to become an error outcome here to reach
        // the flow's state.
        try {
            auto call = api->reliefResource().nextPage(std::move(values), node, reliefId);
            outcome = AsyncValue<ReliefResponse>::data(co_await std::move(call));
        } catch (...) {
            outcome = AsyncValue<ReliefResponse>::error(std::current_exception());
        }
        Container *container = handle.get();
        if (!container)
            co_return;
        const auto provider = reliefFlowControllerProvider(reliefId);
        if (container->exists(provider))
            container->notifier(provider).apply(request, std::move(outcome));
    }
};

QCoro::Task<ReliefResponse> ReliefFlowController::build() {
    const auto api = ref().watch(apiClientProvider);
    // A new flow: nothing answered yet, and no answer to an earlier request counts any more.
    m_assessmentValues.clear();
    ++m_request;
    const std::int64_t reliefId = m_reliefId;
    std::map<QString, QString> none;
    auto call = api->reliefResource().nextPage(std::move(none), 0, reliefId);
    co_return co_await std::move(call);
}

void ReliefFlowController::fetchNextPage(const std::optional<Json> &values) {
    const auto api = ref().read(apiClientProvider);
    if (values && values->is_object())
        for (const auto &[key, value] : values->items())
            m_assessmentValues[QString::fromStdString(key)] = reliefAnswerText(value);
    // Taken before setLoading() changes the state, since the node to go on from is in it.
    const std::optional<ReliefResponse> current = state().optionalValue();
    setLoading();
    // Raised before the node is checked, so a failure below also outdates a request still under
    // way.
    const std::uint64_t request = ++m_request;
    if (!current || !current->nodeId) {
        setError(std::make_exception_ptr(std::runtime_error("the flow is at no node")));
        return;
    }
    ReliefFlowRequest::run(ref().containerHandle(), api, m_reliefId, request, m_assessmentValues,
                           *current->nodeId);
}

void ReliefFlowController::apply(std::uint64_t request, AsyncValue<ReliefResponse> outcome) {
    // With request 3 under way, the outcome of request 2 ends here and cannot overwrite the newer
    // state.
    if (request != m_request)
        return;
    if (outcome.hasError())
        setError(outcome.error());
    else
        setState(std::move(outcome));
}

const Family<AsyncNotifierProvider<ReliefFlowController>, std::int64_t>
    reliefFlowControllerProvider =
        AsyncNotifierProvider<ReliefFlowController>::family<std::int64_t>(
            [](std::int64_t reliefId) { return std::make_unique<ReliefFlowController>(reliefId); },
            true);

const Family<AsyncProvider<InfoPage>, std::int64_t> getInfoPageProvider =
    AsyncProvider<InfoPage>::family<std::int64_t>(
        [](Ref &ref, std::int64_t id) -> QCoro::Task<InfoPage> {
            const auto api = ref.watch(apiClientProvider);
            std::optional<InfoPage> page;
            try {
                auto call = api->reliefResource().getInfoPage(id);
                page = co_await std::move(call);
            } catch (const ApiClientError &error) {
                // Passes on just the message, as a plain runtime_error; exceptions of other types
                // leave unchanged.
                throw std::runtime_error(error.what());
            }
            if (!page)
                throw std::runtime_error("InfoPage not found");
            co_return *page;
        });

void invalidateReliefFlow(Container &container) {
    container.invalidate(reliefFlowControllerProvider);
}

} // namespace nuvra
