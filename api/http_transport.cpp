#include "api/http_transport.h"

#include <QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkRequest>

namespace nuvra {

namespace {

struct DeleteLater {
    void operator()(QObject *object) const { object->deleteLater(); }
};

bool isSafeHeaderText(const QByteArray &text) {
    return !text.contains('\r') && !text.contains('\n') && !text.contains('\0');
}

// Qt reports HTTP error statuses through error() as well; those arrive with a status code and
// are answers, not failures of the transfer. Everything else (transport, proxy, protocol
// errors) is, even when a status line came before the failure (a truncated body).
bool isAnswer(QNetworkReply::NetworkError error, int status) {
    const int code = static_cast<int>(error);
    if (error == QNetworkReply::NoError ||
        (code >= QNetworkReply::ContentAccessDenied &&
         code <= QNetworkReply::UnknownContentError) ||
        (code >= QNetworkReply::InternalServerError && code <= QNetworkReply::UnknownServerError))
        return true;
    // Qt files 400 and 418 under ProtocolInvalidOperationError and 407 under the proxy errors.
    return status >= 400 && status <= 499 &&
           (error == QNetworkReply::ProtocolInvalidOperationError ||
            error == QNetworkReply::ProxyAuthenticationRequiredError);
}

} // namespace

NetworkError::NetworkError(QNetworkReply::NetworkError code, const QString &message)
    : std::runtime_error(message.toStdString())
    , m_code(code) {}

QCoro::Task<HttpResponse> sendHttpRequest(std::shared_ptr<QNetworkAccessManager> network,
                                          HttpRequest request) {
    QNetworkRequest networkRequest(request.url);
    networkRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                                QNetworkRequest::ManualRedirectPolicy);
    networkRequest.setAttribute(QNetworkRequest::CookieLoadControlAttribute,
                                QNetworkRequest::Manual);
    networkRequest.setAttribute(QNetworkRequest::CookieSaveControlAttribute,
                                QNetworkRequest::Manual);
    for (const auto &[name, value] : request.headers) {
        if (!isSafeHeaderText(name) || !isSafeHeaderText(value))
            throw NetworkError(QNetworkReply::ProtocolInvalidOperationError,
                               QStringLiteral("Header %1 holds a line break or NUL; not sent")
                                   .arg(QString::fromLatin1(name)));
        networkRequest.setRawHeader(name, value);
    }

    std::unique_ptr<QNetworkReply, DeleteLater> reply(
        request.method == HttpMethod::Get ? network->get(networkRequest)
                                          : network->post(networkRequest, request.body));
    co_await reply.get();

    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid() || !isAnswer(reply->error(), status.toInt()))
        throw NetworkError(reply->error(), reply->errorString());

    HttpResponse response;
    response.statusCode = status.toInt();
    response.headers = reply->rawHeaderPairs();
    response.body = reply->readAll();
    co_return response;
}

} // namespace nuvra
