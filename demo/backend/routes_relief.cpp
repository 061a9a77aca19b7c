// The relief flow's graph: each node shows one page and names the node after it, either at
// once or by the answer the user gave to an assessment earlier in the flow.

#include "demo/backend/demo_backend.h"
#include "demo/backend/routes.h"

namespace nuvra::demo {

namespace {

// The node after `node`, or null when the flow ends there.
Json nextNode(const Json &node, const Json &answers) {
    // A plain value, a node number or null, is the unconditional successor; an object is a branch
    // on an earlier answer.
    const Json &next = node.at("next");
    if (!next.is_object())
        return next;
    const std::string key = next.at("answer");
    const Json answer = answers.value(key, Json());
    // A missing or non-text answer becomes 0, and so does text that does not start with a number.
    // Zero takes the "else" branch below. With "atMost" 3, the answer "2" leads to "then", while
    // "4" and no answer lead to "else".
    const int value = answer.is_string() ? std::atoi(answer.get<std::string>().c_str()) : 0;
    return value != 0 && value <= next.at("atMost").get<int>() ? next.at("then") : next.at("else");
}

} // namespace

// The client holds the position in the flow: each request brings the current node and the answers
// so far, and the handler keeps no state between requests.
void registerReliefRoutes(DemoRouter &router, DemoBackend &backend) {
    router.add("POST", "/api/v1/relief/<id>/next_page", [&backend](const DemoRequest &request) {
        const Json relief = backend.content("relief");
        const Json flows = relief.at("flows");
        const std::string reliefId = request.arguments.value(0).toStdString();
        if (!flows.contains(reliefId))
            return DemoReply::error(
                404, QStringLiteral("No relief flow %1").arg(request.arguments.value(0)));
        // Both fields are checked here, so the plain reads further down can rely on their presence
        // and type; a bad body ends as a 400.
        Json body;
        try {
            body = json::parseObject(request.body.toStdString());
            json::required<std::int64_t>(body, "current_node");
            json::asObject(json::required<Json>(body, "assessment_values"), "assessment_values");
        } catch (const JsonError &error) {
            return DemoReply::error(400, QString::fromStdString(error.what()));
        }
        const Json &flow = flows.at(reliefId);
        const std::int64_t current = body.at("current_node");
        Json next;
        // Node 0 stands for "not started yet" and leads to the flow's first node. Other numbers
        // must be among the flow's nodes, or the reply is a 400.
        if (current == 0) {
            next = flow.at("first");
        } else {
            const std::string key = std::to_string(current);
            if (!flow.at("nodes").contains(key))
                return DemoReply::error(400, QStringLiteral("No node %1").arg(current));
            next = nextNode(flow.at("nodes").at(key), body.at("assessment_values"));
        }
        // The end of a flow is a successful reply with both fields null, not an error.
        if (next.is_null())
            return DemoReply::result({{"node_id", nullptr}, {"page", nullptr}});
        // Nodes are keyed by their number as text, so the numeric successor is converted for the
        // lookup, while the reply carries it as a number.
        const Json &node = flow.at("nodes").at(std::to_string(next.get<std::int64_t>()));
        return DemoReply::result({{"node_id", next}, {"page", node.at("page")}});
    });

    router.add("GET", "/api/v1/info_pages/<id>", [&backend](const DemoRequest &request) {
        const Json pages = backend.content("relief").at("info_pages");
        const std::string id = request.arguments.value(0).toStdString();
        if (!pages.contains(id))
            return DemoReply::error(
                404, QStringLiteral("No information page %1").arg(request.arguments.value(0)));
        // A copy of its own, because the page is changed for the reply: the bare image name is
        // replaced by a full URL under "image_url".
        Json page = pages.at(id);
        const std::string image = page.at("image");
        page.erase("image");
        page["image_url"] = (backend.baseUrl() + QStringLiteral("/media/images/") +
                             QString::fromStdString(image) + QStringLiteral(".png"))
                                .toStdString();
        return DemoReply::result(page);
    });
}

} // namespace nuvra::demo
