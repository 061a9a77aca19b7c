// Reading the health score answers: the body flags envelope at realistic and at large sizes (up
// to the largest answer the repository accepts), and the controller's preview.

#include "data/health_score/health_score_repository.h"
#include "features/health_score/health_score_controller.h"

#include <benchmark/benchmark.h>

using namespace nuvra;

namespace {

// Times how long it takes to turn ready-made 200 answers into results, with no network involved.
// Each benchmark builds its response before the timed loop, so making the JSON costs nothing in
// the figures. The flags benchmark takes its flag count from the registered argument, while the
// score benchmark reads one small fixed body.
HttpResponse flagsAnswer(int count) {
    static const char *statuses[] = {"GREEN", "YELLOW", "RED"};
    Json flags = Json::array();
    // Ids start at 1 and the statuses cycle: a count of 7 gives ids 1 to 7, the last one GREEN (6
    // % 3 = 0).
    for (int i = 0; i < count; ++i)
        flags.push_back({{"body_segment_id", i + 1},
                         {"status", statuses[i % 3]},
                         {"label", "Body segment number " + std::to_string(i + 1)}});
    const Json body{{"success", true}, {"result", flags}};
    return HttpResponse{
        .statusCode = 200, .headers = {}, .body = QByteArray::fromStdString(body.dump())};
}

void readBodyFlags(benchmark::State &state) {
    const HttpResponse response = flagsAnswer(int(state.range(0)));
    // A body of exactly the limit still runs; a larger one ends with an error instead of a timing.
    if (response.body.size() > kMaxHealthScoreAnswerBytes) {
        state.SkipWithError("answer larger than the repository accepts");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(readBodyFlagsAnswer(response));
    // Total bytes over all iterations, which lets the report show throughput comparable between
    // sizes.
    state.SetBytesProcessed(state.iterations() * response.body.size());
    state.counters["answer_bytes"] = double(response.body.size());
}
BENCHMARK(readBodyFlags)->Arg(7)->Arg(100)->Arg(1000)->Arg(12000)->Unit(benchmark::kMicrosecond);

void readScore(benchmark::State &state) {
    const HttpResponse response{.statusCode = 200,
                                .headers = {},
                                .body =
                                    R"({"success":true,"result":{"movement_health_score":72}})"};
    for (auto _ : state)
        benchmark::DoNotOptimize(readHealthScoreAnswer(response));
}
BENCHMARK(readScore);

} // namespace

BENCHMARK_MAIN();
