#include "api/http_transport.h"

#include <QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>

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

// What arrives of one answer while it arrives. The body is read chunk by chunk as it comes, so
// no more than the limit and what Qt reads ahead is ever held.
constexpr qint64 kReadAheadBytes = 256 * 1024;

struct Transfer {
    QByteArray body;
    bool tooLarge = false;
    bool timedOut = false;
    QVariant status;
    QList<QPair<QByteArray, QByteArray>> headers;
};

// Stops an answer that is larger than `limit`. The abort is queued: aborting finishes the reply,
// which would resume the awaiting coroutine inside Qt's own signal emission.
void refuse(QNetworkReply *reply, Transfer &transfer) {
    transfer.tooLarge = true;
    transfer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    transfer.headers = reply->rawHeaderPairs();
    transfer.body = QByteArray();
    QMetaObject::invokeMethod(reply, &QNetworkReply::abort, Qt::QueuedConnection);
}

void watchSize(QNetworkReply *reply, const std::shared_ptr<Transfer> &transfer, qint64 limit) {
    // Qt's network thread reads no further ahead than this, so a fast backend cannot pile up
    // an answer in memory faster than it is counted here.
    reply->setReadBufferSize(kReadAheadBytes);
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, transfer, limit] {
        const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
        if (!transfer->tooLarge && announced.isValid() && announced.toLongLong() > limit)
            refuse(reply, *transfer);
    });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, transfer, limit] {
        const QByteArray chunk = reply->readAll();
        if (transfer->tooLarge)
            return;
        if (transfer->body.size() + chunk.size() > limit)
            refuse(reply, *transfer);
        else
            transfer->body += chunk;
    });
}

// Fails the request when nothing moves for `timeout`; any progress up or down starts it again.
void watchStall(QNetworkReply *reply, QTimer &timer, const std::shared_ptr<Transfer> &transfer,
                std::chrono::milliseconds timeout) {
    if (timeout <= std::chrono::milliseconds::zero())
        return; // no limit
    timer.setSingleShot(true);
    timer.setInterval(timeout);
    // Queued: aborting resumes the awaiting coroutine, which destroys the timer.
    QObject::connect(
        &timer, &QTimer::timeout, reply,
        [reply, transfer] {
            transfer->timedOut = true;
            reply->abort();
        },
        Qt::QueuedConnection);
    const auto moved = [&timer] { timer.start(); };
    QObject::connect(reply, &QNetworkReply::uploadProgress, &timer, moved);
    QObject::connect(reply, &QNetworkReply::downloadProgress, &timer, moved);
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &timer, moved);
    timer.start();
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
    const auto transfer = std::make_shared<Transfer>();
    watchSize(reply.get(), transfer, request.limits.maxAnswerBytes);
    QTimer stall;
    watchStall(reply.get(), stall, transfer, request.limits.stallTimeout);
    co_await reply.get();
    stall.stop();

    if (transfer->timedOut)
        throw NetworkError(QNetworkReply::TimeoutError,
                           QStringLiteral("No progress for %1 ms; the request was abandoned")
                               .arg(request.limits.stallTimeout.count()));
    if (transfer->tooLarge && transfer->status.isValid()) {
        HttpResponse refused;
        refused.statusCode = transfer->status.toInt();
        refused.headers = transfer->headers;
        refused.bodyTooLarge = true;
        co_return refused;
    }

    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid() || !isAnswer(reply->error(), status.toInt()))
        throw NetworkError(reply->error(), reply->errorString());

    HttpResponse response;
    response.statusCode = status.toInt();
    response.headers = reply->rawHeaderPairs();
    response.body = std::move(transfer->body);
    response.body += reply->readAll();
    if (response.body.size() > request.limits.maxAnswerBytes) {
        response.body = QByteArray();
        response.bodyTooLarge = true;
    }
    co_return response;
}

} // namespace nuvra
