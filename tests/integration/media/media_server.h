/*
 * Answers HTTP requests from byte arrays held in memory, driven by socket signals, so nothing is
 * answered until the event loop of the owning thread runs. A test registers content with serve(),
 * builds addresses with url(), and afterwards compares the recorded requests and byte counts. Each
 * connection gets one response: read() gathers bytes until the header block is complete and
 * records the request, answer() picks the response from the path's fault and the range, and send()
 * writes and counts it. fileBytes() makes repeatable content to serve and compare.
 */
#pragma once

// A media server on 127.0.0.1 that serves files by path with byte ranges, counts the body
// bytes it sends, keeps each request's headers, and misbehaves on purpose per path.

#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace nuvra::testing {

class MediaServer : public QObject {
public:
    // Chosen per path in serve(). A path that was never served gets a 404 instead.
    enum class Fault {
        None,
        Truncate,     // announces the whole length, sends half, closes
        StallHalfway, // sends half, then nothing
        Empty,        // 200 with no body
        NoLength,     // the whole body without Content-Length, then closes
        ServerError,  // 500
    };
    struct Request {
        QByteArray path;
        QList<QPair<QByteArray, QByteArray>> headers;
        // HTTP header names are case-insensitive, so "authorization" matches "Authorization".
        bool hasHeader(QByteArrayView name) const {
            for (const auto &[key, value] : headers)
                if (key.compare(name, Qt::CaseInsensitive) == 0)
                    return true;
            return false;
        }
    };

    MediaServer() {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            // One signal can stand for several waiting connections, so the queue is drained.
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                // The socket now belongs to this object instead of m_server, and lives as long as
                // it does, even after disconnecting.
                socket->setParent(this);
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
            }
        });
        // Port 0 lets the system pick a free port, so servers can run side by side; url() reads
        // the chosen one back.
        m_server.listen(QHostAddress::LocalHost, 0);
    }

    QString url(const QString &path) const {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path);
    }

    // Serving a path again replaces its bytes and fault but leaves its counts, so a test can fail
    // a download first and then let the retry succeed.
    void serve(const QByteArray &path, QByteArray bytes, Fault fault = Fault::None) {
        m_files[path] = {std::move(bytes), fault};
    }
    qint64 bytesSent(const QByteArray &path) const { return m_sent.value(path); }
    qint64 bytesSent() const {
        qint64 n = 0;
        for (qint64 v : m_sent)
            n += v;
        return n;
    }
    int requestsOf(const QByteArray &path) const {
        int n = 0;
        for (const auto &r : requests)
            n += r.path == path;
        return n;
    }

    // In order of arrival, including requests answered with 404 or 500.
    QList<Request> requests;

private:
    struct File {
        QByteArray bytes;
        Fault fault = Fault::None;
    };

    void read(QTcpSocket *socket) {
        QByteArray &buffer = m_buffers[socket];
        buffer += socket->readAll();
        // The header block may arrive over several readyRead signals; until its blank line is
        // there, the bytes just stay in the buffer.
        const qsizetype end = buffer.indexOf("\r\n\r\n");
        if (end < 0 || socket->property("answered").toBool())
            return;
        // Later bytes on this connection must not trigger a second answer.
        socket->setProperty("answered", true);
        const QList<QByteArray> lines = buffer.left(end).split('\n');
        Request request;
        // "GET /a.mp4 HTTP/1.1" gives "/a.mp4"; a query string would stay part of the path.
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        request.path = first.value(1);
        QByteArray range;
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines[i].trimmed();
            // Only the first colon separates, so a Host value keeps its port.
            const qsizetype colon = line.indexOf(':');
            if (colon <= 0)
                continue;
            request.headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
            if (line.left(colon).trimmed().toLower() == "range")
                range = line.mid(colon + 1).trimmed();
        }
        requests.append(request);
        answer(socket, request.path, range);
    }

    void send(QTcpSocket *socket, const QByteArray &path, const QByteArray &head,
              const QByteArray &body) {
        socket->write(head);
        socket->write(body);
        // Counts the body as soon as it is handed to the socket, whether or not the client reads
        // it; headers are not counted.
        m_sent[path] += body.size();
    }

    void answer(QTcpSocket *socket, const QByteArray &path, const QByteArray &range) {
        const auto found = m_files.constFind(path);
        if (found == m_files.constEnd()) {
            send(socket, path,
                 "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n", {});
            socket->disconnectFromHost();
            return;
        }
        const QByteArray &bytes = found->bytes;
        const QByteArray length = QByteArray::number(bytes.size());
        // Every fault returns from within the switch, so ranges are honoured only for Fault::None.
        switch (found->fault) {
        case Fault::ServerError:
            send(socket, path,
                 "HTTP/1.1 500 Internal Server Error\r\nContent-Length: 4\r\n"
                 "Connection: close\r\n\r\n",
                 "oops");
            socket->disconnectFromHost();
            return;
        case Fault::Empty:
            send(socket, path, "HTTP/1.1 200 OK\r\nContent-Length: 0\r\nConnection: close\r\n\r\n",
                 {});
            socket->disconnectFromHost();
            return;
        case Fault::Truncate:
        case Fault::StallHalfway:
            // The header promises the full length: of 300000 bytes, 150000 are sent.
            send(socket, path,
                 "HTTP/1.1 200 OK\r\nContent-Type: video/mp4\r\nContent-Length: " + length +
                     "\r\n\r\n",
                 bytes.left(bytes.size() / 2));
            socket->flush();
            // A stalled connection stays open, so the client has to give up by its own timeout.
            if (found->fault == Fault::Truncate)
                socket->disconnectFromHost();
            return;
        case Fault::NoLength:
            send(socket, path,
                 "HTTP/1.1 200 OK\r\nContent-Type: video/mp4\r\nConnection: close\r\n\r\n", bytes);
            socket->disconnectFromHost();
            return;
        case Fault::None:
            break;
        }
        qint64 firstByte = 0;
        // Both ends are inclusive, as in the Range header: of 1000 bytes, "bytes=100-199" sends
        // 100, "bytes=100-" sends 900, and "bytes=900-5000" is cut to 999 and sends 100.
        qint64 lastByte = bytes.size() - 1;
        if (range.startsWith("bytes=")) {
            const QList<QByteArray> parts = range.mid(6).split('-');
            firstByte = parts.value(0).toLongLong();
            if (!parts.value(1).isEmpty())
                lastByte = std::min(lastByte, parts.value(1).toLongLong());
            const QByteArray body = bytes.mid(firstByte, lastByte - firstByte + 1);
            send(
                socket, path,
                "HTTP/1.1 206 Partial Content\r\nContent-Type: video/mp4\r\nContent-Range: bytes " +
                    QByteArray::number(firstByte) + '-' + QByteArray::number(lastByte) + '/' +
                    length + "\r\nContent-Length: " + QByteArray::number(body.size()) +
                    "\r\nConnection: close\r\n\r\n",
                body);
        } else {
            send(socket, path,
                 "HTTP/1.1 200 OK\r\nContent-Type: video/mp4\r\nAccept-Ranges: bytes\r\n"
                 "Content-Length: " +
                     length + "\r\nConnection: close\r\n\r\n",
                 bytes);
        }
        // Closes only after the pending bytes are written, so the body still goes out whole.
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
    QHash<QByteArray, File> m_files;
    QHash<QByteArray, qint64> m_sent;
    QHash<QTcpSocket *, QByteArray> m_buffers;
};

// Bytes of a given size that differ from one name to another.
inline QByteArray fileBytes(qsizetype size, char seed) {
    QByteArray bytes(size, Qt::Uninitialized);
    // Seed 'a' gives 97, 104, 111 and so on, wrapping at 256; two different seeds differ at every
    // position.
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char(seed + i * 7);
    return bytes;
}

} // namespace nuvra::testing
