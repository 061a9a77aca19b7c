/*
 * Requests the movement health score and the body flags and reports what goes wrong as
 * HealthScoreError. Each operation takes the HTTP client from the container, sends a size-limited
 * GET and passes the response to its reader through decodeAnswer. Both readers open the shared
 * envelope first and then check the shape of "result" for themselves. Errors may cross two layers,
 * reader and coroutine, and textOf keeps their message unchanged on the way.
 */
#include "data/health_score/health_score_repository.h"

#include "api/answer_reading.h"
#include "bridge/client_providers.h"

namespace nuvra {

namespace {

// {"success": ..., ...} with "success" a truth value; the failure's text otherwise.
Json envelope(const HttpResponse &response, const QString &fallbackMessage) {
    // Checked here as well as in fetch, because the readers can be called directly with any
    // response. Exactly 1048576 bytes still pass; one more is refused.
    if (response.bodyTooLarge || response.body.size() > kMaxHealthScoreAnswerBytes)
        throw HealthScoreError(
            QStringLiteral("the answer is larger than %1 bytes").arg(kMaxHealthScoreAnswerBytes));
    Json body = json::parseObject(
        std::string_view(response.body.constData(), std::size_t(response.body.size())));
    if (!json::required<bool>(body, "success")) {
        // The backend's text is used only when it is a string; a missing, null or numeric message
        // gives the fallback. The key is tested first because a constant object cannot be indexed
        // by a key it lacks.
        const Json *message = body.contains("error_message") ? &body["error_message"] : nullptr;
        throw HealthScoreError(message && message->is_string()
                                   ? QString::fromStdString(message->get<std::string>())
                                   : fallbackMessage);
    }
    return body;
}

// The text form of a caught failure; the repository's own errors are not wrapped twice.
QString textOf(const std::exception_ptr &error) {
    // Rethrowing is how the type behind the pointer is found, so the pointer must not be null.
    // HealthScoreError has to be caught before std::exception, its base, or its own branch would
    // never be reached.
    try {
        std::rethrow_exception(error);
    } catch (const HealthScoreError &e) {
        return e.message();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

std::shared_ptr<HttpClient> httpClientOf(const ContainerHandle &handle) {
    Container *container = handle.get();
    // The handle can yield null, which becomes an ordinary failure with a message instead of a
    // null dereference.
    if (!container)
        throw HealthScoreError(QStringLiteral("the module is gone"));
    return container->read(httpClientProvider);
}

// Free coroutines, so that nothing of the repository is touched after the request went out.
QCoro::Task<HttpResponse> fetch(std::shared_ptr<HttpClient> client, QString path, QString userId) {
    QueryParameters query{{QStringLiteral("user_id"), userId}};
    // Refused as it arrives: a score and a few dozen flags never come near the limit.
    co_return co_await client->withMaxAnswerBytes(kMaxHealthScoreAnswerBytes).get(path, query);
}

QCoro::Task<int> scoreOf(ContainerHandle container, QString userId) {
    std::exception_ptr failure;
    try {
        const QString path = QStringLiteral("/api/v1/movement_health/score");
        // The client is looked up before anything is sent, so a missing container ends the
        // operation without a request. The fetch then holds its own shared pointer to the client.
        auto request = fetch(httpClientOf(container), path, userId);
        const HttpResponse response = co_await std::move(request);
        co_return co_await decodeAnswer(response, readHealthScoreAnswer);
    } catch (...) {
        failure = std::current_exception();
    }
    // Reached only through the handler, since the try block ends in co_return; failure is
    // therefore set whenever textOf gets it.
    throw HealthScoreError(textOf(failure));
}

// Takes the same steps as scoreOf with another path and reader, so a change to the error handling
// of one belongs in both.
QCoro::Task<std::vector<UserBodyFlag>> flagsOf(ContainerHandle container, QString userId) {
    std::exception_ptr failure;
    try {
        const QString path = QStringLiteral("/api/v1/body_segments/user_body_flags");
        auto request = fetch(httpClientOf(container), path, userId);
        const HttpResponse response = co_await std::move(request);
        co_return co_await decodeAnswer(response, readBodyFlagsAnswer);
    } catch (...) {
        failure = std::current_exception();
    }
    throw HealthScoreError(textOf(failure));
}

} // namespace

int readHealthScoreAnswer(const HttpResponse &response) {
    try {
        const Json body = envelope(response, QStringLiteral("Error getUserHealthScore"));
        const Json result = json::required<Json>(body, "result");
        json::asObject(result, "result");
        // Since null reads as 0, a caller cannot tell a user without a score from a score of zero.
        return json::valueOr<int>(result, "movement_health_score", 0);
    } catch (...) {
        throw HealthScoreError(textOf(std::current_exception()));
    }
}

std::vector<UserBodyFlag> readBodyFlagsAnswer(const HttpResponse &response) {
    try {
        const Json body = envelope(response, QStringLiteral("Error getUserBodyFlags"));
        const auto found = body.find("result");
        // Looked up by hand so that the error can name what was found: a missing key gives "got
        // nothing", another type gives its name.
        if (found == body.end() || !found->is_array())
            throw JsonError("\"result\" must be array, got " + (found == body.end()
                                                                    ? std::string("nothing")
                                                                    : json::typeName(*found)));
        const Json &result = *found;
        std::vector<UserBodyFlag> flags;
        flags.reserve(result.size());
        // One unreadable flag throws and discards those already read. An empty array is a valid
        // answer and gives an empty list.
        for (const auto &flag : result)
            flags.push_back(UserBodyFlag::fromJson(flag));
        return flags;
    } catch (...) {
        throw HealthScoreError(textOf(std::current_exception()));
    }
}

QCoro::Task<int> HealthScoreRepository::getUserHealthScore(QString userId) {
    return scoreOf(m_container, std::move(userId));
}

QCoro::Task<std::vector<UserBodyFlag>> HealthScoreRepository::getUserBodyFlags(QString userId) {
    return flagsOf(m_container, std::move(userId));
}

} // namespace nuvra
