// nuvra-demo-backend [--port N] [--api-key K]
// Serves the demo backend on 127.0.0.1 until killed. The first line on stdout is its base URL,
// so a starter can read where to connect; the API key is never printed.

#include "demo/backend/demo_backend.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("nuvra-demo-backend"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Demo backend of the Nuvra module on 127.0.0.1"));
    parser.addHelpOption();
    const QCommandLineOption portOption(QStringLiteral("port"),
                                        QStringLiteral("Port to listen on; 0 picks a free one."),
                                        QStringLiteral("N"), QStringLiteral("0"));
    const QCommandLineOption keyOption(
        QStringLiteral("api-key"), QStringLiteral("API key that requests must carry."),
        QStringLiteral("K"), QString::fromLatin1(nuvra::demo::DemoBackend::defaultApiKey));
    parser.addOption(portOption);
    parser.addOption(keyOption);
    parser.process(app);

    bool portOk = false;
    const uint port = parser.value(portOption).toUInt(&portOk);
    if (!portOk || port > 65535) {
        std::fputs("nuvra-demo-backend: --port takes a number from 0 to 65535\n", stderr);
        return 2;
    }
    const QString apiKey = parser.value(keyOption);
    if (apiKey.isEmpty()) {
        std::fputs("nuvra-demo-backend: --api-key must not be empty\n", stderr);
        return 2;
    }

    nuvra::demo::DemoBackend backend(apiKey);
    if (!backend.listen(static_cast<quint16>(port))) {
        std::fprintf(stderr, "nuvra-demo-backend: cannot listen on 127.0.0.1:%u\n", port);
        return 1;
    }
    std::printf("%s\n", backend.baseUrl().toUtf8().constData());
    std::fflush(stdout);
    return app.exec();
}
