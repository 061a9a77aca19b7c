/*
 * Requests workout data from the backend and turns the answers into records. Each public method
 * builds a path and query and awaits fetch, which gets the current HTTP client, sends one GET,
 * unwraps the answer's envelope and applies the decoder it was given. The decoder is recordList
 * for arrays and recordObject for single objects. Callers see failures of the request, envelope or
 * decoding as WorkoutRepositoryError.
 */
#include "data/workout/workout_repository.h"

#include "api/answer_reading.h"
#include "api/http_client.h"
#include "bridge/client_providers.h"

namespace nuvra::workout {

namespace {

// An empty array gives an empty vector, but a null or missing "result" is an error. One bad
// element fails the whole list, so a short list never hides a decoding problem.
template <class R> std::vector<R> recordList(const Json &result) {
    if (!result.is_array())
        throw JsonError("\"result\" must be array, got " + json::typeName(result));
    std::vector<R> out;
    out.reserve(result.size());
    for (const auto &element : result)
        out.push_back(R::fromJson(json::asObject(element, "result[]")));
    return out;
}

// "result" when "success" is true; otherwise the backend's "error_message" (when it is text) or
// the operation's own text.
Json envelopeResult(const QByteArray &body, const char *defaultError) {
    const Json envelope = json::parseObject(body.toStdString());
    const auto success = json::optional<bool>(envelope, "success");
    // A missing flag is a malformed answer and is not treated as false, which would report the
    // operation's default text instead.
    if (!success)
        throw JsonError("\"success\" must be boolean");
    // A missing "result" becomes a JSON null and is left to the decoder, which expects an array or
    // an object.
    if (*success)
        return envelope.contains("result") ? envelope.at("result") : Json();
    // contains must come first, as at throws on a missing key. With "error_message": 7 the default
    // text is used, such as "Error getWorkout".
    const auto message =
        envelope.contains("error_message") && envelope.at("error_message").is_string()
            ? envelope.at("error_message").get<std::string>()
            : std::string(defaultError);
    throw WorkoutRepositoryError(message);
}

// One GET and its envelope, decoded by `decode`; every failure on the way, whatever it is,
// becomes a WorkoutRepositoryError carrying the failure's text.
template <class T, class Decode>
QCoro::Task<T> fetch(ContainerHandle handle, QString path, QueryParameters query,
                     const char *defaultError, Decode decode) {
    // defaultError is a bare pointer used after the request resumes, so callers must pass text
    // that outlives it, such as a string literal.
    try {
        Container *container = handle.get();
        if (!container)
            throw WorkoutRepositoryError("the module has closed");
        // Held for the whole request: the provider may build a new client meanwhile.
        const std::shared_ptr<HttpClient> client = container->read(httpClientProvider);
        // An empty query is passed on as no parameters at all, not as an empty list.
        std::optional<QueryParameters> parameters;
        if (!query.empty())
            parameters = std::move(query);
        const HttpResponse response = co_await client->get(path, parameters);
        // Awaited inside the try block so that decoding errors are converted too. The lambda
        // captures copies and so does not depend on this function's locals.
        co_return co_await decodeAnswer(response, [defaultError, decode](const HttpResponse &r) {
            return decode(envelopeResult(bodyText(r).toUtf8(), defaultError));
        });
    } catch (const WorkoutRepositoryError &) {
        // This handler has to come before the general one, so that an error already in its final
        // form passes through unchanged.
        throw;
    } catch (const std::exception &error) {
        throw WorkoutRepositoryError(error.what());
    }
}

// The single-object counterpart of recordList; "result" is the name given to asObject for the
// value it checks.
template <class R> R recordObject(const Json &result) {
    return R::fromJson(json::asObject(result, "result"));
}

} // namespace

// Arguments are named before each co_await: GCC 12 destroys a temporary argument of a coroutine
// call twice when the call sits inside the co_await.

QCoro::Task<std::vector<Equipment>> WorkoutRepository::fetchEquipment() {
    QString path = QStringLiteral("/api/v1/exercises/equipment");
    QueryParameters none;
    co_return co_await fetch<std::vector<Equipment>>(m_container, std::move(path), std::move(none),
                                                     "Error fetchEquipment", recordList<Equipment>);
}

QCoro::Task<TemplateAttributes> WorkoutRepository::fetchTemplateAttributes() {
    QString path = QStringLiteral("/api/v1/workout_templates/attributes");
    QueryParameters none;
    co_return co_await fetch<TemplateAttributes>(m_container, std::move(path), std::move(none),
                                                 "Error fetchTemplateAttributes",
                                                 recordObject<TemplateAttributes>);
}

QCoro::Task<Workout> WorkoutRepository::getWorkout(QString userId, std::int64_t workoutId) {
    // Template 42 gives "/api/v1/workout_templates/42/generate_workout".
    QString path = QStringLiteral("/api/v1/workout_templates/%1/generate_workout").arg(workoutId);
    QueryParameters query{{QStringLiteral("user_id"), userId}};
    co_return co_await fetch<Workout>(m_container, std::move(path), std::move(query),
                                      "Error getWorkout", recordObject<Workout>);
}

QCoro::Task<Workout>
WorkoutRepository::getWorkoutFromAttributes(WorkoutQueryParameters parameters) {
    QString path = QStringLiteral("/api/v1/workout_templates/generate_workout_from_attributes");
    // The caller's pairs are copied as they are, in iteration order; names and values are not
    // checked here.
    QueryParameters query;
    query.reserve(parameters.size());
    for (auto &[key, value] : parameters)
        query.emplace_back(key, value);
    co_return co_await fetch<Workout>(m_container, std::move(path), std::move(query),
                                      "Error getWorkoutFromAttributes", recordObject<Workout>);
}

QCoro::Task<std::vector<WorkoutTemplate>>
WorkoutRepository::getPregeneratedWorkouts(QString userId, std::optional<QString> tags) {
    QString path = QStringLiteral("/api/v1/workout_templates/list");
    QueryParameters query{{QStringLiteral("user_id"), userId}};
    // Only an absent value leaves the parameter out; an empty text is still sent as "tags".
    if (tags)
        query.emplace_back(QStringLiteral("tags"), *tags);
    co_return co_await fetch<std::vector<WorkoutTemplate>>(
        m_container, std::move(path), std::move(query), "Error getPregeneratedWorkouts",
        recordList<WorkoutTemplate>);
}

// The repository gets a handle to the container instead of a client. It can thus outlive a client,
// since fetch reads the current one for each request.
const Provider<std::shared_ptr<IWorkoutRepository>> workoutRepositoryProvider =
    Provider<std::shared_ptr<IWorkoutRepository>>::keepAlive([](Ref &ref) {
        return std::shared_ptr<IWorkoutRepository>(
            std::make_shared<WorkoutRepository>(ref.containerHandle()));
    });

} // namespace nuvra::workout
