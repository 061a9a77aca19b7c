// Equipment, generation attributes, ready-made templates and workout generation. Generation
// follows a simple deterministic rule: the exercises that fit the chosen body area, focus and
// equipment, a mobility warm-up first, and more rounds for a longer session.

#include "demo/backend/demo_backend.h"
#include "demo/backend/routes.h"

#include <algorithm>

namespace nuvra::demo {

namespace {

// A fixed time stamp for every created_at and updated_at here, so equal requests get equal
// replies.
const char *const kCreatedAt = "2026-01-05T09:00:00.000Z";

// One request's view of the content: a copy, so nothing points into a value that goes away.
struct Library {
    explicit Library(const DemoBackend &backend)
        : data(backend.content("workouts"))
        , baseUrl(backend.baseUrl()) {}
    // The reference points into `data`, so it must not outlive this Library. The exercise pointers
    // used by the functions below depend on the same lifetime.
    const Json &at(const char *key) const { return data.at(key); }
    Json data;
    QString baseUrl;
};

// `path` includes the folder and the suffix, such as "videos/x.mp4".
QString mediaUrl(const Library &library, const QString &path) {
    return library.baseUrl + QStringLiteral("/media/") + path;
}

// Compares whole JSON values, so the type matters: the number 1 does not match the text "1".
bool contains(const Json &array, const Json &value) {
    return std::find(array.begin(), array.end(), value) != array.end();
}

// Expands a library exercise into the full record that clients receive, resolving equipment ids to
// records and media names to URLs.
Json exerciseData(const Library &library, const Json &exercise) {
    const auto media = QString::fromStdString(exercise.at("media").get<std::string>());
    // Each exercise speaks its own name and tips.
    const auto audio = QString::fromStdString(exercise.at("audio").get<std::string>());
    // Walking the library's list rather than the exercise's gives whole equipment records in
    // library order; an id that the library does not list drops out.
    Json equipment = Json::array();
    for (const auto &item : library.at("equipment"))
        if (contains(exercise.at("equipment"), item.at("id")))
            equipment.push_back(item);
    Json cues = Json::array();
    // Cue ids start just above ten times the exercise id: exercise 12 gets 121, 122 and so on.
    // More than ten cues would run into the ids of exercise 13, which start at 131.
    std::int64_t cueId = exercise.at("id").get<std::int64_t>() * 10;
    for (const auto &label : exercise.at("cues"))
        cues.push_back({{"id", ++cueId},
                        {"exercise_id", exercise.at("id")},
                        {"label", label},
                        {"created_at", kCreatedAt},
                        {"updated_at", kCreatedAt}});
    // The tags are the areas followed by the modalities, in a copy that leaves the library as it
    // is.
    Json tags = exercise.at("areas");
    for (const auto &modality : exercise.at("modalities"))
        tags.push_back(modality);
    // One length applies to every exercise; the slot built around this record uses the same value
    // as its "duration".
    const std::int64_t seconds = library.at("exercise_seconds");
    return {
        {"id", exercise.at("id")},
        {"name", exercise.at("name")},
        {"is_bilateral", false},
        {"tags", tags},
        {"recommended_duration", seconds},
        {"exercise_video_url", mediaUrl(library, "videos/" + media + ".mp4").toStdString()},
        {"exercise_image_url", mediaUrl(library, "images/" + media + ".png").toStdString()},
        {"exercise_equipment", equipment},
        {"exercise_cues", cues},
        {"exercise_audio_cue_url", mediaUrl(library, "audio/" + audio + "-tips.mp3").toStdString()},
        {"exercise_audio_name_url",
         mediaUrl(library, "audio/" + audio + "-name.mp3").toStdString()}};
}

// Returns a pointer into the library, or null for an unknown id. Ids are compared as JSON values,
// so a text id does not find a numeric one.
const Json *exerciseById(const Library &library, const Json &id) {
    for (const auto &exercise : library.at("exercises"))
        if (exercise.at("id") == id)
            return &exercise;
    return nullptr;
}

// The exercise slot as the generator sends it: the exercise id as text, as the backend does.
Json workoutExercise(const Library &library, const Json &exercise) {
    // Only the slot's "exercise_id" is text; the "id" inside "exercise_data" stays a number.
    return {{"reps", 10},
            {"rest", 0},
            {"sets", 1},
            {"duration", library.at("exercise_seconds")},
            {"is_amrap", false},
            {"is_timed", true},
            {"exercise_id", std::to_string(exercise.at("id").get<std::int64_t>())},
            {"exercise_type", "timed"},
            {"exercise_data", exerciseData(library, exercise)}};
}

// The pointers are dereferenced unchecked, so callers must leave out failed lookups first. The
// slots follow the order of `exercises`.
Json block(const Library &library, const std::string &name, std::int64_t repetitions,
           const std::vector<const Json *> &exercises) {
    Json exerciseSlots = Json::array();
    for (const Json *exercise : exercises)
        exerciseSlots.push_back(workoutExercise(library, *exercise));
    return {{"exercises", exerciseSlots},
            {"block_name", name},
            {"number_of_repetitions", repetitions},
            {"block_description", ""}};
}

// The common envelope for template-based and generated workouts, so both routes reply in the same
// shape.
Json workout(std::int64_t id, const std::string &name, const Json &blocks, std::int64_t minutes,
             const std::string &modality, const std::string &description, const std::string &area,
             const Json &equipmentLabels) {
    return {{"id", id},
            {"workout_template_body",
             {{"workout_name", name},
              {"workout_blocks", blocks},
              {"workout_duration", minutes},
              {"workout_modality", modality},
              {"workout_description", description},
              {"workout_area_of_body", area},
              {"required_equipment_labels", equipmentLabels}}},
            {"partner_id", 1},
            {"created_at", kCreatedAt},
            {"updated_at", kCreatedAt}};
}

// Lists what the given exercises need together. With the equipment in the outer loop, the labels
// come in library order whatever the order of the exercises.
Json equipmentLabels(const Library &library, const std::vector<const Json *> &exercises) {
    Json labels = Json::array();
    for (const auto &item : library.at("equipment"))
        for (const Json *exercise : exercises)
            if (contains(exercise->at("equipment"), item.at("id"))) {
                labels.push_back(item.at("label"));
                // One exercise that needs the item is enough; without the break, the label would
                // appear once per exercise using it.
                break;
            }
    return labels;
}

// The list entry for a template. Its values, "num_exercises" included, are copied from the content
// and not worked out from the blocks; only the image name is turned into a URL, and a null image
// stays null.
Json templateSummary(const Library &library, const Json &t) {
    const Json image =
        t.at("image").is_null()
            ? Json(nullptr)
            : Json(mediaUrl(library,
                            QStringLiteral("images/%1.png")
                                .arg(QString::fromStdString(t.at("image").get<std::string>())))
                       .toStdString());
    return {{"id", t.at("id")},
            {"name", t.at("name")},
            {"num_exercises", t.at("num_exercises")},
            {"link_to_image", image},
            {"modality", t.at("modality")},
            {"duration", t.at("duration")},
            {"area_of_body", t.at("area_of_body")},
            {"equipment_needed", t.at("equipment_needed")},
            {"tags", t.at("tags")},
            {"description", t.at("description")}};
}

// Builds the full workout from a template's blocks. Exercise ids that are not in the library are
// skipped, which can leave a block with fewer exercises or none.
Json workoutFromTemplate(const Library &library, const Json &t) {
    Json blocks = Json::array();
    std::vector<const Json *> all;
    for (const auto &b : t.at("blocks")) {
        std::vector<const Json *> exercises;
        for (const auto &id : b.at("exercises"))
            if (const Json *exercise = exerciseById(library, id))
                exercises.push_back(exercise);
        // Gathers the exercises across blocks for the equipment labels. An exercise used in two
        // blocks is in here twice, which does not repeat a label.
        all.insert(all.end(), exercises.begin(), exercises.end());
        blocks.push_back(
            block(library, b.at("block_name"), b.at("number_of_repetitions"), exercises));
    }
    // The workout id is derived from the template: template 3 always gives workout 300.
    return workout(t.at("id").get<std::int64_t>() * 100, t.at("name"), blocks, t.at("duration"),
                   t.at("modality"), t.at("description"), t.at("area_of_body"),
                   equipmentLabels(library, all));
}

// The generation rule: exercises that fit area, focus and equipment; when too few fit, the
// focus and then the area are let go, so every answer gives a workout.
Json workoutFromAttributes(const Library &library, const QUrlQuery &query) {
    // A parameter that is absent reads as an empty string, which the rules below treat as "no
    // preference".
    const auto value = [&](const char *key) {
        return query.queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded).toStdString();
    };
    const std::string area = value("area_of_body");
    const std::string modality = value("modality");
    // A missing or non-numeric duration reads as 0 and is raised to 5. That minimum also keeps the
    // main set's rounds, minutes / 5, at one or more.
    const std::int64_t minutes = std::max<std::int64_t>(5, std::atoll(value("duration").c_str()));
    // Each key that starts with "available_equipment[" adds one id, whatever stands in the
    // brackets. The ids are stored as numbers because `contains` would not match text against the
    // library's numeric ids.
    Json available = Json::array();
    for (const auto &[key, item] : query.queryItems(QUrl::FullyDecoded))
        if (key.startsWith(QStringLiteral("available_equipment[")))
            available.push_back(item.toLongLong());

    // Equipment is checked in every pass and is never relaxed: an exercise fits only if everything
    // it needs is available. The two flags switch the area and the focus check on or off.
    const auto fits = [&](const Json &exercise, bool checkArea, bool checkModality) {
        for (const auto &needed : exercise.at("equipment"))
            if (!contains(available, needed))
                return false;
        // "Full Body" accepts every area, just as an empty choice does.
        const bool areaFits = !checkArea || area.empty() || area == "Full Body" ||
                              contains(exercise.at("areas"), area);
        const bool modalityFits =
            !checkModality || modality.empty() || contains(exercise.at("modalities"), modality);
        return areaFits && modalityFits;
    };
    // Three passes, from strict to loose: area and focus, then area alone, then equipment alone.
    // If only one exercise fits both area and focus, the second pass starts over without the
    // focus.
    std::vector<const Json *> chosen;
    for (const auto &[checkArea, checkModality] :
         {std::pair{true, true}, std::pair{true, false}, std::pair{false, false}}) {
        // Each pass starts from an empty list; a looser pass finds the earlier matches again, so
        // keeping them would produce duplicates.
        chosen.clear();
        for (const auto &exercise : library.at("exercises"))
            if (fits(exercise, checkArea, checkModality))
                chosen.push_back(&exercise);
        // Two is the fewest that can fill both the warm-up and the main set.
        if (chosen.size() >= 2)
            break;
    }
    // A mobility move warms up; the rest, up to three, make the main block.
    const auto warmUp = std::find_if(chosen.begin(), chosen.end(), [](const Json *exercise) {
        return contains(exercise->at("modalities"), "Mobility");
    });
    // When none of the chosen exercises is a mobility move, the first one in library order takes
    // the warm-up.
    std::vector<const Json *> first{warmUp != chosen.end() ? *warmUp : chosen.front()};
    std::vector<const Json *> main;
    for (const Json *exercise : chosen)
        if (exercise != first.front() && main.size() < 3)
            main.push_back(exercise);

    Json blocks = Json::array({block(library, "Warm Up", 1, first)});
    // The rounds grow with the session: 30 minutes give 6, and 22 give 4 by integer division. With
    // a single chosen exercise there is no main set.
    if (!main.empty())
        blocks.push_back(block(library, "Main Set", minutes / 5, main));
    std::vector<const Json *> all = first;
    all.insert(all.end(), main.begin(), main.end());
    // These defaults only affect the texts and the id of the reply; the selection above has
    // already used the empty values as "no preference".
    const std::string focus = modality.empty() ? "Strength" : modality;
    const std::string where = area.empty() ? "Full Body" : area;
    // The id is a hash of minutes, area and focus, so the same three always give the same id,
    // though different ones can collide. For 30 minutes and "Full Body" it starts at 9030, and the
    // "F" (70) makes it 280000 % 100000 = 80000. The modulo at each step also keeps the product
    // small.
    std::int64_t id = 9000 + minutes;
    for (const char c : where + focus)
        id = (id * 31 + c) % 100000;
    return workout(id, focus + " " + where + " session", blocks, minutes, focus,
                   "A session built from your answers: " + std::to_string(all.size()) +
                       " exercises for your " + where + ".",
                   where, equipmentLabels(library, all));
}

} // namespace

// Each handler creates its own Library and keeps it until the reply is built, because the helpers
// pass pointers and references into it.
void registerWorkoutRoutes(DemoRouter &router, DemoBackend &backend) {
    router.add("GET", "/api/v1/exercises/equipment", [&backend](const DemoRequest &) {
        const Library library(backend);
        return DemoReply::result(library.at("equipment"));
    });
    router.add("GET", "/api/v1/workout_templates/attributes", [&backend](const DemoRequest &) {
        const Library library(backend);
        return DemoReply::result(library.at("attributes"));
    });
    router.add("GET", "/api/v1/workout_templates/list", [&backend](const DemoRequest &request) {
        const Library library(backend);
        // The filter is a single tag that has to equal one of the template's tags in full; without
        // it, every template is listed.
        const auto tags = request.query.queryItemValue(QStringLiteral("tags"), QUrl::FullyDecoded);
        Json templates = Json::array();
        for (const auto &t : library.at("templates"))
            if (tags.isEmpty() || contains(t.at("tags"), tags.toStdString()))
                templates.push_back(templateSummary(library, t));
        return DemoReply::result(templates);
    });
    router.add("GET", "/api/v1/workout_templates/generate_workout_from_attributes",
               [&backend](const DemoRequest &request) {
                   const Library library(backend);
                   return DemoReply::result(workoutFromAttributes(library, request.query));
               });
    router.add("GET", "/api/v1/workout_templates/<id>/generate_workout",
               [&backend](const DemoRequest &request) {
                   const Library library(backend);
                   // Text that is not a number converts to 0; testing `ok` keeps it from matching
                   // a template with id 0, so it ends in the 404.
                   bool ok = false;
                   const auto id = request.arguments.value(0).toLongLong(&ok);
                   for (const auto &t : library.at("templates"))
                       if (ok && t.at("id").get<std::int64_t>() == id)
                           return DemoReply::result(workoutFromTemplate(library, t));
                   return DemoReply::error(
                       404,
                       QStringLiteral("No workout template %1").arg(request.arguments.value(0)));
               });
}

} // namespace nuvra::demo
