// Costs of the module's foundation: decoding a large "getResult" payload, a provider read, and
// a watched change travelling through a selector to a dependent provider.

#include "bridge/host_ports.h"
#include "bridge/method_channel_service.h"
#include "bridge/module_keys_manager.h"
#include "platform/in_process_channel.h"
#include "platform/view_closer.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <benchmark/benchmark.h>

using namespace nuvra;

namespace {

// A payload as a host with a full theme and many workout categories would send it.
std::string largePayload(int categories) {
    // The theme part has a fixed size: only the categories make one payload larger than another.
    Json colors = Json::object();
    for (const char *key : {"nuvra_beige", "nuvra_navy", "nuvra_black", "nuvra_grey",
                            "prescriptions", "assessments", "session_builder", "icons_color",
                            "dashboard", "health_score", "success_state", "slider_input_color"})
        colors[key] = "#3E66B9";
    colors["hide_drop_shadow"] = false;
    colors["cta_button_radius"] = 12;
    Json styles = Json::object();
    for (const char *key :
         {"display_large", "display_medium", "display_small", "headline_large", "headline_medium",
          "headline_small", "title_large", "title_medium", "title_small", "body_large",
          "body_medium", "body_small", "label_large", "label_medium", "label_small"})
        styles[key] = Json{{"font", "Montserrat"}, {"weight", 600}, {"size", 14}};
    Json cats = Json::array();
    // Each category adds over 200 bytes through its description alone, so 1000 of them make more
    // than 200,000 bytes.
    for (int i = 0; i < categories; ++i)
        cats.push_back(Json{{"id", i},
                            {"name", "Category " + std::to_string(i)},
                            {"description", std::string(200, 'x')},
                            {"template_ids", Json::array({1, 2, 3, 4, 5})}});
    // The nested braces decide the JSON type: pairs that start with a string become an object, as
    // under the theme, while the two plain strings of the dashboard items become an array.
    Json payload = {{"apiKey", "k"},
                    {"userId", "u"},
                    {"apiBaseUrl", "http://127.0.0.1:1"},
                    {"startingPage", "movement-health-dashboard"},
                    {"theme", {{"colors", colors}, {"text_styles", styles}}},
                    {"workout_categories", cats},
                    {"dashboard_items", {"assessments", "minis"}}};
    return payload.dump();
}

// Lets the service have a view closer without a real view: a request to close does nothing.
struct NoClose : ViewCloser {
    void closeView() override {}
};

void BM_GetResultLargePayload(benchmark::State &state) {
    auto pair = std::make_shared<InProcessChannelPair>();
    Container c;
    // The pointer leads to the module's channel but shares ownership of the whole pair, so the
    // pair lives as long as the container holds the channel. Both overrides come before the
    // service is read, so that it is built with them.
    c.overrideWithValue(hostChannelProvider,
                        std::shared_ptr<MethodChannel>(pair, &pair->moduleChannel()));
    c.overrideWithValue(viewCloserProvider,
                        std::shared_ptr<ViewCloser>(std::make_shared<NoClose>()));
    auto service = c.read(invokeMethodChannelProvider);
    const std::string text = largePayload(int(state.range(0)));
    const QVariant argument(QString::fromStdString(text));
    for (auto _ : state) {
        // The task isn't awaited and the loop runs no events, so the time covers what the call
        // does before it returns, and the freeing of the task.
        auto task = service->receiveFromHost(MethodCall{"getResult", argument});
        benchmark::DoNotOptimize(task);
    }
    // Counts the payload's UTF-8 bytes, not the larger UTF-16 string that the argument holds.
    state.SetBytesProcessed(state.iterations() * std::int64_t(text.size()));
}
BENCHMARK(BM_GetResultLargePayload)->Arg(10)->Arg(1000);

// The source of the measured chain: each bump stores a new value, so there is a change to pass on.
class Counter : public Notifier<int> {
public:
    int build() override { return 0; }
    void bump() { setState(state() + 1); }
};
const auto counterProvider = NotifierProvider<Counter>::keepAlive();
// Doubling gives a different result for each count (3 becomes 6, 4 becomes 8), so the selector
// doesn't hold a bump back.
const auto doubledProvider = Provider<int>::keepAlive(
    [](Ref &ref) { return ref.watch(counterProvider.select([](int v) { return v * 2; })); });

void BM_ProviderRead(benchmark::State &state) {
    Container c;
    // The first read builds the provider and the counter it watches, which leaves only reads of a
    // kept value to the loop.
    c.read(doubledProvider);
    for (auto _ : state)
        benchmark::DoNotOptimize(c.read(doubledProvider));
}
BENCHMARK(BM_ProviderRead);

void BM_WatchedChange(benchmark::State &state) {
    Container c;
    int seen = 0;
    // The subscription is held until the function ends. It is declared after the counter it writes
    // to, so it goes first.
    auto sub = c.listen(doubledProvider, [&] { ++seen; });
    auto &counter = c.notifier(counterProvider);
    for (auto _ : state)
        counter.bump(); // notifier -> selector -> dependent rebuild -> listener
    benchmark::DoNotOptimize(seen);
}
BENCHMARK(BM_WatchedChange);

void BM_ModuleKeysSelectorChange(benchmark::State &state) {
    Container c;
    int seen = 0;
    auto sub =
        c.listen(moduleKeysManagerProvider.select(&ModuleKeys::startingPage), [&] { ++seen; });
    auto &manager = c.notifier(moduleKeysManagerProvider);
    int i = 0;
    // The page alternates, minis on odd rounds and assessments on even ones, so the selected field
    // differs from the round before while the key and the user stay the same.
    for (auto _ : state)
        manager.updateModuleKeys(
            {.apiKey = "k", .startingPage = (++i % 2) ? "minis" : "assessments", .userId = "u"});
    benchmark::DoNotOptimize(seen);
}
BENCHMARK(BM_ModuleKeysSelectorChange);

} // namespace

// Written out instead of using the library's macro, so that a Qt application object exists before
// a benchmark runs and until the last one is done.
int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
