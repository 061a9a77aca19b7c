// Answers and texts of unusual size.
//
//   bench_answer_sizes            both tables below (each screen case in a fresh process)
//   bench_answer_sizes --decode   the UI-thread table only
//   bench_answer_sizes --screen answer|text --bytes N [--max-answer-mb M]
//                                 one screen case, printed as a JSON line (the child)
//
// UI thread: a prescriptions-list answer of 1 MB and 8 MB read on the UI thread (as every answer
// was) and through readResultAsync; "longest stall" is the longest gap between the ticks of a
// 1 ms timer on the UI thread while the answer is read.
//
// Screens: the module in a 390x844 window, its prescriptions list fed by a server on its own
// thread that streams the answer (so the server holds none of it). Time from "getResult" until
// the list's first tile or the error screen is laid out and visible, and the process's peak RSS
// then; the median of three fresh processes.

#include "demo/host/startup_probe.h"
#include "module_harness.h"

#include "api/answer_reading.h"
#include "bridge/client_providers.h"
#include "data/prescriptions/prescriptions_records.h"

#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

#include <cstdio>

using namespace nuvra;

namespace {

QByteArray exerciseJson(qint64 id, const QByteArray &name) {
    return R"({"id":)" + QByteArray::number(id) + R"(,"name":")" + name +
           R"(","is_bilateral":false,"recommended_duration":30,"exercise_video":"",)"
           R"("exercise_image":"","exercise_cues":[{"id":1,"exercise_id":1,"label":"Keep )"
           R"(your back straight and breathe out slowly"}]})";
}

QByteArray segmentJson(qint64 id, const QByteArray &label, const QByteArray &exercises) {
    return R"({"body_segment_id":)" + QByteArray::number(id) + R"(,"status":"RED","label":")" +
           label + R"(","prescribed_execises":[)" + exercises + "]}";
}

// One answer as the parts it is sent in, each written `count` times in order: the server
// generates it as it goes and holds no more than one part.
struct AnswerPlan {
    std::vector<std::pair<QByteArray, qint64>> parts;
    qint64 size() const {
        qint64 total = 0;
        for (const auto &[bytes, count] : parts)
            total += bytes.size() * count;
        return total;
    }
};

// An answer of about `bytes` of ordinary segments (ten exercises each).
AnswerPlan largeAnswer(qint64 bytes) {
    QByteArray exercises;
    for (int i = 0; i < 10; ++i)
        exercises +=
            (i ? "," : "") + exerciseJson(100 + i, "Standing Hip Hinge " + QByteArray::number(i));
    const QByteArray segment = segmentJson(1, "Lower Back", exercises);
    const qint64 count = std::max<qint64>(1, bytes / (segment.size() + 1));
    return {{{R"({"result":[)" + segment, 1}, {"," + segment, count - 1}, {"]}", 1}}};
}

// One segment whose label and exercise name are `bytes` long each.
AnswerPlan longTextAnswer(qint64 bytes) {
    const QByteArray word = "Cat-Cow Stretch ";
    const qint64 words = std::max<qint64>(1, bytes / word.size());
    const QByteArray marker = "@TEXT@";
    const QByteArray whole =
        R"({"result":[)" + segmentJson(1, marker, exerciseJson(101, marker)) + "]}";
    const qsizetype first = whole.indexOf(marker);
    const qsizetype second = whole.indexOf(marker, first + marker.size());
    return {{{whole.left(first), 1},
             {word, words},
             {whole.mid(first + marker.size(), second - first - marker.size()), 1},
             {word, words},
             {whole.mid(second + marker.size()), 1}}};
}

QByteArray joined(const AnswerPlan &plan) {
    QByteArray body;
    body.reserve(plan.size());
    for (const auto &[bytes, count] : plan.parts)
        for (qint64 i = 0; i < count; ++i)
            body += bytes;
    return body;
}

// Serves the list's answer by streaming `plan`, and a small 404 to anything else.
class StreamingServer : public QObject {
public:
    explicit StreamingServer(AnswerPlan plan)
        : m_plan(std::move(plan)) {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection())
                serve(socket);
        });
        m_server.listen(QHostAddress::LocalHost, 0);
    }
    quint16 port() const { return m_server.serverPort(); }

private:
    void serve(QTcpSocket *socket) {
        socket->setParent(this);
        auto request = std::make_shared<QByteArray>();
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket, request] {
            *request += socket->readAll();
            if (!request->contains("\r\n\r\n") || socket->property("answered").toBool())
                return;
            socket->setProperty("answered", true);
            if (!request->startsWith("GET /api/v1/body_segments/body_segment_exercises")) {
                socket->write("HTTP/1.1 404 Not Found\r\nContent-Length: 2\r\nConnection: "
                              "close\r\n\r\n{}");
                socket->disconnectFromHost();
                return;
            }
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json; charset=utf-8\r\n"
                          "Connection: close\r\nContent-Length: " +
                          QByteArray::number(m_plan.size()) + "\r\n\r\n");
            // The part being written and how many times it has been.
            auto at = std::make_shared<std::pair<std::size_t, qint64>>(0, 0);
            const auto feed = [this, socket, at] {
                while (socket->state() == QAbstractSocket::ConnectedState &&
                       socket->bytesToWrite() < 1024 * 1024) {
                    if (at->first == m_plan.parts.size()) {
                        socket->disconnectFromHost();
                        return;
                    }
                    const auto &[bytes, count] = m_plan.parts[at->first];
                    if (at->second < count) {
                        socket->write(bytes);
                        ++at->second;
                    } else {
                        *at = {at->first + 1, 0};
                    }
                }
            };
            connect(socket, &QTcpSocket::bytesWritten, socket, feed);
            feed();
        });
    }

    AnswerPlan m_plan;
    QTcpServer m_server;
};

int runScreen(const QString &kind, qint64 bytes, qint64 maxAnswerMb) {
    const AnswerPlan plan = kind == "text" ? longTextAnswer(bytes) : largeAnswer(bytes);
    QThread serverThread;
    serverThread.start();
    StreamingServer *server = nullptr;
    // The server lives on its own thread, so sending the answer costs the UI thread nothing.
    QObject anchor;
    anchor.moveToThread(&serverThread);
    QMetaObject::invokeMethod(
        &anchor, [&] { server = new StreamingServer(plan); }, Qt::BlockingQueuedConnection);

    testing::ModuleScreen screen;
    if (maxAnswerMb > 0)
        screen.module.container().overrideWithValue(
            httpLimitsProvider, HttpLimits{.maxAnswerBytes = maxAnswerMb * 1024 * 1024});
    if (!screen.show())
        return 1;
    const auto shown = [&](const QString &name) {
        QQuickItem *item = screen.find(name);
        return item && item->isVisible();
    };
    // Polled every 2 ms: the screen counts as shown once its first tile (or the error screen) is
    // laid out and visible, which is what its next frame draws.
    QString outcome;
    double ms = 0;
    QElapsedTimer elapsed;
    QTimer poll;
    poll.setInterval(2);
    QObject::connect(&poll, &QTimer::timeout, &screen.view, [&] {
        if (!outcome.isEmpty())
            return;
        if (shown("prescription-tile-0"))
            outcome = "list";
        else if (shown("errorScreen"))
            outcome = "error screen";
        if (!outcome.isEmpty()) {
            ms = double(elapsed.nsecsElapsed()) / 1e6;
            QCoreApplication::quit();
        }
    });
    poll.start();
    QTimer::singleShot(180000, qApp, [] { QCoreApplication::exit(2); });
    elapsed.start();
    screen.getResult(Json{{"apiKey", "k"},
                          {"userId", "bench"},
                          {"apiBaseUrl", "http://127.0.0.1:" + std::to_string(server->port())},
                          {"startingPage", "prescriptions"}});
    screen.view.update();
    // A small answer may be on screen before "getResult" has returned.
    const int code = outcome.isEmpty() ? QCoreApplication::exec() : 0;
    const Json line{{"ms", ms},
                    {"peakRssKb", demo::peakResidentKb()},
                    {"outcome", outcome.toStdString()},
                    {"answerBytes", plan.size()}};
    std::printf("%s\n", line.dump().c_str());
    std::fflush(stdout);
    QMetaObject::invokeMethod(
        &anchor, [&] { delete server; }, Qt::BlockingQueuedConnection);
    serverThread.quit();
    serverThread.wait();
    std::_Exit(code); // the module's teardown is not what is measured
}

// The longest gap between ticks of a 1 ms timer while `work` runs the event loop until done.
template <class Start> std::pair<double, double> stallWhile(Start start) {
    QElapsedTimer clock;
    clock.start();
    qint64 last = clock.nsecsElapsed();
    qint64 longest = 0;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(1);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        longest = std::max(longest, now - last);
        last = now;
    });
    tick.start();
    QEventLoop loop;
    bool done = false;
    QTimer::singleShot(5, [&] { start(done, loop); });
    if (!done)
        loop.exec();
    const qint64 now = clock.nsecsElapsed();
    longest = std::max(longest, now - last);
    return {double(longest) / 1e6, double(now) / 1e6};
}

// `kept` holds the records until the table is printed: freeing them is not reading them.
QCoro::Task<> readAsync(HttpResponse response, bool &done, QEventLoop &loop,
                        std::vector<std::vector<BodySegmentExercise>> &kept) {
    auto segments = co_await readResultAsync(response, QStringLiteral("GET /x"), [](const Json &r) {
        std::vector<BodySegmentExercise> out;
        for (const auto &e : r)
            out.push_back(BodySegmentExercise::fromJson(e));
        return out;
    });
    kept.push_back(std::move(segments));
    done = true;
    loop.quit();
}

void runDecode() {
    std::printf("| answer | read on the UI thread: longest stall | through readResultAsync: "
                "longest stall (until read) |\n|---|---|---|\n");
    for (const qint64 mb : {1, 8}) {
        HttpResponse response;
        response.statusCode = 200;
        response.headers = {{"content-type", "application/json; charset=utf-8"}};
        response.body = joined(largeAnswer(mb * 1000 * 1000));
        const auto readHere = [](const HttpResponse &r) {
            return readResult(r, QStringLiteral("GET /x"), [](const Json &result) {
                std::vector<BodySegmentExercise> out;
                for (const auto &e : result)
                    out.push_back(BodySegmentExercise::fromJson(e));
                return out;
            });
        };
        double before = 0, after = 0, total = 0;
        std::vector<std::vector<BodySegmentExercise>> kept;
        for (int run = 0; run < 3; ++run) {
            before = std::max(before, stallWhile([&](bool &done, QEventLoop &loop) {
                                          kept.push_back(readHere(response));
                                          done = true;
                                          loop.quit();
                                      }).first);
            const auto [stall, ms] = stallWhile(
                [&](bool &done, QEventLoop &loop) { readAsync(response, done, loop, kept); });
            after = std::max(after, stall);
            total = std::max(total, ms);
        }
        std::printf("| %lld MB | %.1f ms | %.1f ms (%.0f ms) |\n", static_cast<long long>(mb),
                    before, after, total);
    }
}

std::optional<Json> runChild(const QStringList &arguments) {
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), arguments);
    if (!child.waitForFinished(240000))
        return std::nullopt;
    try {
        return json::parseObject(child.readAllStandardOutput().trimmed().toStdString());
    } catch (const std::exception &) {
        std::fprintf(stderr, "%s\n", child.readAllStandardError().constData());
        return std::nullopt;
    }
}

void runScreens() {
    struct Case {
        const char *kind;
        qint64 bytes;
        qint64 maxAnswerMb;
        const char *name;
    };
    // The first case, one segment with short texts, is the small case the others are set
    // against.
    const Case cases[] = {
        {"text", 1000, 0, "text 1 KB"},
        {"answer", 1000 * 1000, 0, "answer 1 MB"},
        {"answer", 10 * 1000 * 1000, 0, "answer 10 MB"},
        {"answer", 100 * 1000 * 1000, 0, "answer 100 MB"},
        {"text", 1000 * 1000, 0, "text 1 MB"},
        {"text", 10 * 1000 * 1000, 0, "text 10 MB"},
        {"text", 10 * 1000 * 1000, 64, "text 10 MB, answer limit 64 MiB"},
    };
    std::printf("\n| case | answer | first frame shows | time to first frame | peak RSS | above "
                "the small case |\n|---|---|---|---|---|---|\n");
    double small = 0;
    for (const Case &c : cases) {
        std::vector<Json> runs;
        for (int run = 0; run < 3; ++run)
            if (auto figures = runChild({"--screen", c.kind, "--bytes", QString::number(c.bytes),
                                         "--max-answer-mb", QString::number(c.maxAnswerMb)}))
                runs.push_back(*figures);
        if (runs.empty()) {
            std::printf("| %s | - | failed | - | - | - |\n", c.name);
            continue;
        }
        std::sort(runs.begin(), runs.end(), [](const Json &a, const Json &b) {
            return a.at("ms").get<double>() < b.at("ms").get<double>();
        });
        const Json &median = runs[runs.size() / 2];
        const double rssMb = median.at("peakRssKb").get<double>() / 1024;
        if (small == 0)
            small = rssMb;
        std::printf("| %s | %.3f MB | %s | %.0f ms | %.0f MB | %+.0f MB |\n", c.name,
                    median.at("answerBytes").get<double>() / 1e6,
                    median.at("outcome").get<std::string>().c_str(), median.at("ms").get<double>(),
                    rssMb, rssMb - small);
        std::fflush(stdout);
    }
}

} // namespace

int main(int argc, char **argv) {
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOptions({{"decode", "the UI-thread table only"},
                       {"screen", "one screen case: answer or text", "kind"},
                       {"bytes", "the case's size", "bytes"},
                       {"max-answer-mb", "the clients' answer limit (0: the default)", "mb", "0"}});
    parser.process(app);
    if (parser.isSet("screen"))
        return runScreen(parser.value("screen"), parser.value("bytes").toLongLong(),
                         parser.value("max-answer-mb").toLongLong());
    runDecode();
    if (!parser.isSet("decode"))
        runScreens();
    return 0;
}
