// Decoding an assessments answer of about 1 MB as the resource does (body text, JSON, records)
// against a bare parse of the same text.

#include "api/api_client_error.h"
#include "data/assessments/assessments_records.h"

#include <benchmark/benchmark.h>

using namespace nuvra;

namespace {

// About `bytes` of assessments as the backend sends them.
const HttpResponse &payload() {
    // Built once, on the first call, and then shared: both benchmarks ask for it before their
    // timed loops, so they work on the same bytes and neither times the building.
    static const HttpResponse response = [] {
        Json list = Json::array();
        std::size_t size = 0;
        // The total size ends the loop, not a number of entries. It leaves out the commas and the
        // wrapper, so the body ends slightly above 1,000,000 bytes.
        for (int id = 1; size < 1'000'000; ++id) {
            Json choices = Json::array();
            // Choice ids stay unique across entries because c stays below 10: entry 12 gets 121 to
            // 125.
            for (int c = 1; c <= 5; ++c)
                choices.push_back(
                    {{"id", id * 10 + c},
                     {"description", "Choice number " + std::to_string(c)},
                     {"assessment_id", id},
                     {"value", std::to_string(c)},
                     {"assessment_value_image",
                      "https://media.example/images/level-" + std::to_string(c) + ".png"}});
            // The remainders of the id mix filled and null fields: entry 6 has no video and no
            // series and is bilateral, while entry 7 has a video and series 0.
            Json a{{"id", id},
                   {"partner_id", 1},
                   {"label", "Assessment " + std::to_string(id)},
                   {"assessment_thumbnail", "https://media.example/images/a.png"},
                   {"assessment_video", id % 2 ? Json("https://media.example/v.mp4") : Json()},
                   {"assessment_type", "Multiple Choice"},
                   {"assessment_series_id", id % 3 ? Json(id % 7) : Json()},
                   {"assessment_category_id", 1},
                   {"cues", {"Stand tall.", "Breathe out.", "Move slowly."}},
                   {"description", "Stand tall and move slowly through the whole range."},
                   {"available_assessment_values", choices},
                   {"is_bilateral", id % 2 == 0},
                   {"assessment_question", "How far does your {side} arm reach?"},
                   {"answering_directions", nullptr},
                   {"sub_assessment_order", id % 4},
                   {"primary_assessment_id", nullptr}};
            // Measured before the move below, which leaves the entry without its content.
            size += a.dump().size();
            list.push_back(std::move(a));
        }
        HttpResponse r;
        r.statusCode = 200;
        r.headers.append(
            QPair<QByteArray, QByteArray>("Content-Type", "application/json; charset=utf-8"));
        r.body = QByteArray::fromStdString(Json{{"result", list}}.dump());
        return r;
    }();
    return response;
}

void bareParse(benchmark::State &state) {
    // Copied outside the loop, so that only the parse and the freeing of its result are timed.
    const std::string text = payload().body.toStdString();
    for (auto _ : state)
        benchmark::DoNotOptimize(Json::parse(text));
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
}
BENCHMARK(bareParse)->Unit(benchmark::kMillisecond);

void decodeAssessments(benchmark::State &state) {
    const HttpResponse &response = payload();
    const QString label = QStringLiteral("GET /assessments");
    for (auto _ : state) {
        auto assessments = readResult(response, label, [](const Json &result) {
            // Turns the parsed JSON into Assessment records, the step the bare parse doesn't have.
            return readList<Assessment>(result, "result", &Assessment::fromJson);
        });
        benchmark::DoNotOptimize(assessments);
    }
    // Counts the same bytes as the bare parse, so the two rates compare directly.
    state.SetBytesProcessed(std::int64_t(state.iterations()) * response.body.size());
}
BENCHMARK(decodeAssessments)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
