#pragma once

// Servers on 127.0.0.1 for the REST client tests: a QHttpServer that records what it receives
// and answers as told, and a raw TCP server that misbehaves on purpose.

#include <QHostAddress>
#include <QHttpServer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrlQuery>

#include <sys/socket.h>

#include <algorithm>
#include <chrono>
#include <optional>

namespace nuvra::testing {

struct SeenRequest {
    QByteArray method;
    QString path;
    QString query; // as sent, percent-encoded
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;

    std::optional<QByteArray> header(QByteArrayView name) const {
        for (const auto &[key, value] : headers)
            if (key.compare(name, Qt::CaseInsensitive) == 0)
                return value;
        return std::nullopt;
    }
};

// Answers every request with `status`, `body` and `contentType`, and records it.
class RecordingServer {
public:
    RecordingServer() {
        m_server.setMissingHandler(
            [this](const QHttpServerRequest &request, QHttpServerResponder &&responder) {
                static const QHash<QHttpServerRequest::Method, QByteArray> methods{
                    {QHttpServerRequest::Method::Get, "GET"},
                    {QHttpServerRequest::Method::Post, "POST"},
                    {QHttpServerRequest::Method::Put, "PUT"},
                    {QHttpServerRequest::Method::Delete, "DELETE"}};
                seen.append({methods.value(request.method(), "OTHER"), request.url().path(),
                             request.url().query(QUrl::FullyEncoded), request.headers(),
                             request.body()});
                responder.write(body, {{"Content-Type", contentType}},
                                QHttpServerResponder::StatusCode(status));
            });
        m_port = m_server.listen(QHostAddress::LocalHost, 0);
    }

    QString url(const QString &suffix = {}) const {
        return QStringLiteral("http://127.0.0.1:%1").arg(m_port) + suffix;
    }

    int status = 200;
    QByteArray body = R"({"success":true,"result":null})";
    QByteArray contentType = "application/json; charset=utf-8";
    QList<SeenRequest> seen;

private:
    QHttpServer m_server;
    quint16 m_port = 0;
};

// A TCP server that reads one request per connection and then does what `behaviour` says. Keeps
// every connection's raw bytes, so tests can see exactly what went over the wire.
class RawServer : public QObject {
public:
    enum class Behaviour {
        Answer,   // writes `answer` and closes
        Reset,    // drops the connection with a TCP reset
        Truncate, // sends a status line and half of the promised body, then closes
        Garbage,  // sends bytes that are not HTTP, then closes
        Stall,    // never answers
        Trickle,  // writes `answer` `chunkBytes` at a time (its head, up to the blank line, in
                  // one piece), one piece per `chunkInterval`; stops (and keeps the connection
                  // open) after `stopAfterBytes` when that is set
        Endless,  // a 200 answer in chunked encoding whose chunks never end
    };

    explicit RawServer(Behaviour behaviour)
        : m_behaviour(behaviour) {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                socket->setParent(this);
                const qsizetype index = received.size();
                received.append(QByteArray());
                connect(socket, &QTcpSocket::readyRead, this, [this, socket, index] {
                    received[index] += socket->readAll();
                    if (requestComplete(received[index]) && !socket->property("handled").toBool()) {
                        socket->setProperty("handled", true);
                        respond(socket);
                    }
                });
            }
        });
        m_server.listen(QHostAddress::LocalHost, 0);
    }

    QString url(const QString &suffix = {}) const {
        return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()) + suffix;
    }

    QByteArray answer = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\n{}";
    qsizetype chunkBytes = 64;
    std::chrono::milliseconds chunkInterval{50};
    std::optional<qsizetype> stopAfterBytes;
    QList<QByteArray> received;
    // Bytes handed to the sockets so far, and whether a client closed its connection.
    qint64 sent = 0;
    bool clientLeft = false;

private:
    static bool requestComplete(const QByteArray &data) {
        const qsizetype end = data.indexOf("\r\n\r\n");
        if (end < 0)
            return false;
        qsizetype length = 0;
        for (const QByteArray &line : data.left(end).split('\n')) {
            const QByteArray trimmed = line.trimmed();
            if (trimmed.toLower().startsWith("content-length:"))
                length = trimmed.mid(15).trimmed().toLongLong();
        }
        return data.size() >= end + 4 + length;
    }

    void respond(QTcpSocket *socket) {
        switch (m_behaviour) {
        case Behaviour::Answer:
            socket->write(answer);
            socket->disconnectFromHost();
            break;
        case Behaviour::Reset: {
            // A zero linger time makes close() send RST instead of FIN.
            const linger noLinger{1, 0};
            ::setsockopt(static_cast<int>(socket->socketDescriptor()), SOL_SOCKET, SO_LINGER,
                         &noLinger, sizeof noLinger);
            socket->abort();
            break;
        }
        case Behaviour::Truncate:
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
                          "Content-Length: 100\r\n\r\n{\"result\":{\"startingPage\"");
            socket->flush();
            socket->disconnectFromHost();
            break;
        case Behaviour::Garbage:
            socket->write("SSH-2.0-OpenSSH_9.2\r\n\r\n\x01\x02 not http at all");
            socket->flush();
            socket->disconnectFromHost();
            break;
        case Behaviour::Stall:
            break;
        case Behaviour::Trickle:
            trickle(socket, 0);
            break;
        case Behaviour::Endless:
            connect(socket, &QTcpSocket::disconnected, this, [this] { clientLeft = true; });
            connect(socket, &QTcpSocket::bytesWritten, socket, [this, socket] { feed(socket); });
            write(socket, "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
                          "Transfer-Encoding: chunked\r\n\r\n1\r\n[\r\n");
            feed(socket);
            break;
        }
    }

    void write(QTcpSocket *socket, const QByteArray &bytes) { sent += socket->write(bytes); }

    void trickle(QTcpSocket *socket, qsizetype offset) {
        const qsizetype end =
            stopAfterBytes ? std::min(*stopAfterBytes, answer.size()) : answer.size();
        if (offset >= end) {
            if (!stopAfterBytes)
                socket->disconnectFromHost();
            return;
        }
        const qsizetype head = answer.indexOf("\r\n\r\n") + 4;
        const qsizetype piece =
            std::min(offset == 0 ? std::max(head, chunkBytes) : chunkBytes, end - offset);
        write(socket, answer.mid(offset, piece));
        QTimer::singleShot(chunkInterval, socket,
                           [this, socket, next = offset + piece] { trickle(socket, next); });
    }

    // Keeps a few chunks of "0," queued, never more, so what was sent is what the client took.
    void feed(QTcpSocket *socket) {
        static const QByteArray piece = [] {
            const QByteArray numbers = QByteArray("0,").repeated(32 * 1024);
            return QByteArray::number(numbers.size(), 16) + "\r\n" + numbers + "\r\n";
        }();
        while (socket->state() == QAbstractSocket::ConnectedState &&
               socket->bytesToWrite() < 4 * piece.size())
            write(socket, piece);
    }

    Behaviour m_behaviour;
    QTcpServer m_server;
};

// A port on 127.0.0.1 with nobody listening.
inline quint16 closedPort() {
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    const quint16 port = server.serverPort();
    server.close();
    return port;
}

} // namespace nuvra::testing
