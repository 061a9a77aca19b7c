/*
 * Answers the assessment endpoints from two sources: sample content, read anew for each request
 * with the backend's address filled in, and the answers users have submitted. A POST is checked as
 * a whole before it goes to the shared AnswerStore, and a GET of the same path turns what is
 * stored there back into records.
 */
#include "demo/backend/demo_backend.h"
#include "demo/backend/routes.h"

#include <algorithm>

namespace nuvra::demo {

namespace {

// Media URLs in the content name the backend as "{base}"; its address is known only once it
// listens.
Json withBase(const Json &value, const std::string &base) {
    if (value.is_string()) {
        std::string text = value.get<std::string>();
        for (auto at = text.find("{base}"); at != std::string::npos; at = text.find("{base}", at)) {
            text.replace(at, 6, base);
            at += base.size();
        }
        return text;
    }
    if (value.is_array() || value.is_object()) {
        Json copy = value;
        // On an object this visits the values only, so a placeholder in a key stays as it is.
        for (auto &element : copy)
            element = withBase(element, base);
        return copy;
    }
    return value;
}

// Null content passes through unchanged: the list route then answers with a null result, and the
// lookup by id finds nothing.
Json assessments(const DemoBackend &backend) {
    return withBase(backend.content(QStringLiteral("assessments")),
                    backend.baseUrl().toStdString());
}

// The stored answers of a user as the backend lists them: one record per assessment.
Json storedValues(const DemoBackend &backend, const QString &userId) {
    Json list = Json::array();
    // Only a counter within this reply; nothing is stored under it, so it cannot be used to find
    // an answer again.
    std::int64_t id = 1;
    // Held in a local because items() merely refers to its object; a temporary would be gone
    // before the loop body ran.
    const Json values = backend.answers().valuesFor(userId);
    for (const auto &[key, answer] : values.items()) {
        Json record{{"id", id++},
                    {"user_id", userId.toStdString()},
                    {"nuvra_user_id", 1},
                    {"partner_id", 1},
                    {"assessment_id", std::stoll(key)},
                    {"value", nullptr},
                    {"left_value", nullptr},
                    {"right_value", nullptr}};
        // Fills either the two sides or the single value; the rest stay null, so each record
        // carries the same fields.
        if (answer.is_object()) {
            record["left_value"] = answer.value("left_value", Json());
            record["right_value"] = answer.value("right_value", Json());
        } else {
            record["value"] = answer;
        }
        list.push_back(std::move(record));
    }
    return list;
}

// Eighteen digits always fit a signed 64-bit integer, whose maximum has nineteen, so std::stoll()
// in storedValues() cannot overflow on a key that passed here.
bool isDecimalId(const std::string &key) {
    return !key.empty() && key.size() <= 18 &&
           std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// [{"user_id": text, "assessment_values": {id: text or {"left_value", "right_value"}}}]
void checkSubmission(const Json &body) {
    if (!body.is_array() || body.empty())
        throw JsonError("expected a non-empty array");
    for (const auto &entry : body) {
        // The results of these reads are dropped; they are made for the error they raise, which
        // the POST route turns into a 400.
        json::required<QString>(entry, "user_id");
        const Json values = json::required<Json>(entry, "assessment_values");
        json::asObject(values, "assessment_values");
        for (const auto &[key, answer] : values.items()) {
            if (!isDecimalId(key))
                throw JsonError("assessment ids are decimal texts");
            if (answer.is_object()) {
                json::required<QString>(answer, "left_value");
                json::required<QString>(answer, "right_value");
            } else {
                json::as<QString>(answer, key);
            }
        }
    }
}

} // namespace

void registerAssessmentRoutes(DemoRouter &router, DemoBackend &backend) {
    router.add("GET", "/api/v1/assessments",
               [&backend](const DemoRequest &) { return DemoReply::result(assessments(backend)); });
    router.add("GET", "/api/v1/assessments/<id>", [&backend](const DemoRequest &request) {
        bool ok = false;
        const qlonglong id = request.arguments.value(0).toLongLong(&ok);
        // An id that is not a number, such as "abc", skips the search and gets the same 404 as an
        // unknown one.
        if (ok)
            for (const auto &assessment : assessments(backend))
                if (assessment.value("id", Json()) == Json(id))
                    return DemoReply::result(assessment);
        return DemoReply::error(404, QStringLiteral("No such assessment"));
    });
    router.add("GET", "/api/v1/assessments_dimensions", [&backend](const DemoRequest &) {
        return DemoReply::result(withBase(backend.content(QStringLiteral("assessments_dimensions")),
                                          backend.baseUrl().toStdString()));
    });
    router.add("GET", "/api/v1/assessment_values", [&backend](const DemoRequest &request) {
        // Fully decoded, so that a percent-encoded user id equals the plain text under which the
        // POST stored it. An unknown user gets an empty list.
        const QString userId =
            request.query.queryItemValue(QStringLiteral("user_id"), QUrl::FullyDecoded);
        return DemoReply::result(storedValues(backend, userId));
    });
    router.add("POST", "/api/v1/assessment_values", [&backend](const DemoRequest &request) {
        Json body;
        // Parsing and checking finish before the first store(), so one bad entry refuses the whole
        // body and leaves the stored answers untouched.
        try {
            body = json::parse(request.body.toStdString());
            checkSubmission(body);
        } catch (const JsonError &error) {
            return DemoReply::error(400, QString::fromStdString(error.what()));
        }
        // Both fields are read without a test because checkSubmission() has already required them.
        // Entries are applied in order, so for a repeated user and assessment the last one stays.
        for (const auto &entry : body)
            backend.answers().store(QString::fromStdString(entry["user_id"].get<std::string>()),
                                    entry["assessment_values"]);
        return DemoReply::result(nullptr);
    });
}

} // namespace nuvra::demo
