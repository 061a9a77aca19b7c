// The assessment records and the list's sections from any JSON text: records, or JsonError,
// never worse; what is read writes and reads back the same.

#include "data/assessments/assessments_records.h"
#include "data/assessments/assessments_repository.h"

#include <cstdlib>

using namespace nuvra;

namespace {

// Gives each reader its own catch, so a JsonError from one does not keep the later ones from the
// same input. Any other exception escapes and ends the run.
template <class Read> void attempt(Read read) {
    try {
        read();
    } catch (const JsonError &) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    Json value;
    try {
        value = json::parse(std::string_view(reinterpret_cast<const char *>(data), size));
    } catch (const JsonError &) {
        return 0;
    }
    attempt([&] {
        const auto assessments = readList<Assessment>(value, "result", &Assessment::fromJson);
        for (const auto &a : assessments)
            if (!(Assessment::fromJson(a.toJson()) == a))
                std::abort();
        // Real records with no categories here; the dimensions step below passes the reverse,
        // categories with no records.
        buildAssessmentCategories(assessments, {});
    });
    // The whole text as one record, so input without a "result" list still exercises
    // Assessment::fromJson.
    attempt([&] {
        const auto a = Assessment::fromJson(value);
        if (!(Assessment::fromJson(a.toJson()) == a))
            std::abort();
    });
    attempt([&] {
        const auto d = AssessmentsDimensions::fromJson(value);
        if (!(AssessmentsDimensions::fromJson(d.toJson()) == d))
            std::abort();
        buildAssessmentCategories({}, d.assessmentCategories);
    });
    // These two are only read; nothing is written back or compared.
    attempt([&] { UserAssessmentValue::fromJson(value); });
    attempt([&] { JsonStringToInt::fromJson(value); });
    return 0;
}
