/*
 * Serves exercises from the "prescriptions" content, either one by id or grouped by body segment
 * for a user. For the grouped reply, the user's stored answers are turned into a weight per
 * segment, and that weight sets the segment's status, its place in the list and whether the focus
 * exercise is added. Both routes build their exercises with the same record function, so the shape
 * is identical. Lookups return pointers into the catalogue, which each caller therefore keeps as a
 * local copy until its reply is built.
 */
#include "demo/backend/demo_backend.h"
#include "demo/backend/routes.h"

#include <algorithm>

namespace nuvra::demo {

namespace {

// A media file the demo serves (made by scripts/make-assets), or null when the exercise has
// none.
Json mediaUrl(const DemoBackend &backend, const Json &name, const char *folder,
              const char *suffix) {
    if (!name.is_string())
        return nullptr;
    return (backend.baseUrl() + "/media/" + folder + "/" +
            QString::fromStdString(name.get<std::string>()) + suffix)
        .toStdString();
}

// Cue ids are derived from the exercise id: exercise 7 numbers its cues 71, 72 and so on. They
// stay unique across exercises up to ten cues each, since the tenth of exercise 7 is 80 and
// exercise 8 starts at 81.
Json exerciseRecord(const DemoBackend &backend, const Json &entry) {
    Json cues = Json::array();
    const auto id = entry.at("id").get<int>();
    int cueId = id * 10;
    for (const auto &label : entry.at("cues"))
        cues.push_back({{"id", ++cueId}, {"exercise_id", id}, {"label", label}});
    return Json{{"id", id},
                {"name", entry.at("name")},
                {"is_bilateral", entry.at("is_bilateral")},
                {"recommended_duration", entry.at("recommended_duration")},
                {"exercise_video", mediaUrl(backend, entry.at("video"), "videos", ".mp4")},
                {"exercise_image", mediaUrl(backend, entry.at("image"), "images", ".png")},
                {"exercise_audio_cue", mediaUrl(backend, entry.at("audio"), "audio", "-tips.mp3")},
                {"exercise_audio_name", mediaUrl(backend, entry.at("audio"), "audio", "-name.mp3")},
                {"exercise_cues", cues}};
}

// The pointer refers into `catalogue` and is valid only as long as that object lives unchanged;
// null means that no exercise has the id.
const Json *findExercise(const Json &catalogue, int id) {
    for (const auto &entry : catalogue.at("exercises"))
        if (entry.at("id").get<int>() == id)
            return &entry;
    return nullptr;
}

// Our rule: every answered assessment weighs on segment (id mod 3), two points for a low score
// (a number up to 2) or sides that differ, one point otherwise. Segments with two points are
// red and get the focus exercise, one point yellow, none green; the heaviest come first.
int answerWeight(const Json &value) {
    if (value.is_object()) {
        // A missing side reads as null, so an answer with only one side filled in counts as
        // differing and weighs two.
        const Json left = value.value("left_value", Json());
        const Json right = value.value("right_value", Json());
        return left != right ? 2 : 1;
    }
    if (value.is_string()) {
        bool ok = false;
        const double number = QString::fromStdString(value.get<std::string>()).toDouble(&ok);
        // "2" weighs two, "3" weighs one, and text that is not a number also weighs one.
        return ok && number <= 2 ? 2 : 1;
    }
    return 1;
}

Json segmentsFor(const DemoBackend &backend, const QString &userId) {
    const Json catalogue = backend.content("prescriptions");
    const Json answers = backend.answers().valuesFor(userId);
    // One weight per catalogue segment, at the same index. Weights add up, so two answers of one
    // point each also make a segment red.
    std::vector<int> weights(catalogue.at("segments").size(), 0);
    for (const auto &[key, value] : answers.items()) {
        bool ok = false;
        const int assessmentId = QString::fromStdString(key).toInt(&ok);
        // The empty check keeps the modulo from dividing by zero. With three segments, assessment
        // 7 counts for index 1, the second segment.
        if (ok && !weights.empty())
            weights[std::size_t(std::abs(assessmentId) % int(weights.size()))] +=
                answerWeight(value);
    }
    std::vector<std::size_t> order(weights.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Sorting indexes instead of the weights keeps weights and segments aligned. The sort is
    // stable, so ties stay in catalogue order: weights 1, 2, 1 give the order 1, 0, 2.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return weights[a] > weights[b]; });

    Json result = Json::array();
    for (const std::size_t i : order) {
        const Json &segment = catalogue.at("segments")[i];
        const int weight = weights[i];
        Json exercises = Json::array();
        // Ids that the catalogue does not know are left out without an error.
        for (const auto &id : segment.at("exercises"))
            if (const Json *entry = findExercise(catalogue, id.get<int>()))
                exercises.push_back(exerciseRecord(backend, *entry));
        if (weight >= 2)
            if (const Json *focus =
                    findExercise(catalogue, catalogue.at("focus_exercise").get<int>()))
                exercises.push_back(exerciseRecord(backend, *focus));
        result.push_back({{"body_segment_id", segment.at("body_segment_id")},
                          {"status", weight >= 2   ? "red"
                                     : weight == 1 ? "yellow"
                                                   : "green"},
                          {"label", segment.at("label")},
                          {"prescribed_execises", exercises}});
    }
    return result;
}

} // namespace

void registerPrescriptionRoutes(DemoRouter &router, DemoBackend &backend) {
    router.add("GET", "/api/v1/body_segments/body_segment_exercises",
               [&backend](const DemoRequest &request) {
                   const QString userId =
                       request.query.queryItemValue("user_id", QUrl::FullyDecoded);
                   if (userId.isEmpty())
                       return DemoReply::error(400, QStringLiteral("user_id is required"));
                   return DemoReply::result(segmentsFor(backend, userId));
               });
    router.add("GET", "/api/v1/partner_exercises/<id>", [&backend](const DemoRequest &request) {
        bool ok = false;
        const int id = request.arguments.value(0).toInt(&ok);
        const Json catalogue = backend.content("prescriptions");
        // A failed conversion yields 0, so `ok` is tested first; otherwise "abc" would look up
        // exercise 0.
        const Json *entry = ok ? findExercise(catalogue, id) : nullptr;
        if (!entry)
            return DemoReply::error(404, QStringLiteral("No such exercise"));
        return DemoReply::result(exerciseRecord(backend, *entry));
    });
}

} // namespace nuvra::demo
