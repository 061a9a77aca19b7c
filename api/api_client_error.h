#pragma once

// The error of NuvraApi resources and the response conventions they share.

#include "api/http_response.h"
#include "core/json_read.h"

#include <QString>

#include <exception>
#include <string>
#include <utility>

namespace nuvra {

// Raised by resources for a status they do not accept or an answer they cannot read; the
// message names the request by its label (a method and a path, e.g. "POST /api/v1/events").
class ApiClientError : public std::exception {
public:
    explicit ApiClientError(QString message)
        : m_message(std::move(message))
        , m_what(m_message.toStdString()) {}

    const QString &message() const { return m_message; }
    const char *what() const noexcept override { return m_what.c_str(); }

private:
    QString m_message;
    std::string m_what;
};

// "<label> returned status <code> with the following response: "<body>"".
[[noreturn]] void throwStatus(const QString &label, const HttpResponse &response);

// "<label> returned invalid response "<body>"".
[[noreturn]] void throwInvalidResponse(const QString &label, const HttpResponse &response);

// The value under "result" of the JSON object in the body (it may be null: the caller checks
// the payload's shape). A body that is not a JSON object holding "result" is an invalid response.
Json decodeResult(const HttpResponse &response, const QString &label);

// Decodes "result" and reads it with `read`; a JsonError from `read` is an invalid response.
template <class Read>
auto readResult(const HttpResponse &response, const QString &label, Read &&read)
    -> decltype(read(std::declval<const Json &>())) {
    const Json result = decodeResult(response, label);
    try {
        return read(result);
    } catch (const JsonError &) {
        throwInvalidResponse(label, response);
    }
}

} // namespace nuvra
