/*
 * Turns the command line into checked options, a help text or a usage error, and returns the
 * outcome instead of printing or exiting. Values are checked one by one first, and combinations
 * that exclude each other mostly come at the end; the first problem found is the one reported. Two
 * helpers serve the start-up around it: one builds the default "getResult" payload, the other
 * tells from the environment whether a window can be expected to open.
 */
#include "demo/host/demo_options.h"

#include "app/module_translations.h"
#include "core/json_read.h"

#include <QCommandLineParser>
#include <QUrl>

namespace nuvra::demo {

namespace {

const char kHelp[] =
    "Usage: nuvra-demo [options]\n"
    "Opens the Nuvra module in a 390x844 window (or --size), starts the demo backend on 127.0.0.1 "
    "and sends\n"
    "a \"getResult\" that opens the movement health dashboard. Prints every \"receiveResult\"\n"
    "and quits when the module closes its view.\n"
    "\n"
    "  --get-result FILE   send this file's text as \"getResult\" (as it stands)\n"
    "  --backend URL       use this backend; no embedded one starts\n"
    "  --backend-port N    the embedded backend listens on this port (default: a free one)\n"
    "  --api-key K         API key for the payload (and the embedded backend)\n"
    "  --stdio-channel     the module's channel is JSON lines on stdin/stdout; nothing is sent\n"
    "  --inspector         test inspector: JSON-line commands on stdin, answers on stdout\n"
    "  --measure-startup   print start-up times as one JSON line and quit\n"
    "  --started-at-ns N   CLOCK_MONOTONIC time at which the process was started\n"
    "  --media-cache DIR   keep downloaded videos and pictures in DIR\n"
    "  --size WxH          window size in logical pixels (default 390x844; 375x667 is a small\n"
    "                      phone)\n"
    "  --locale NAME       language of the module's texts (de_DE; en_XA is the pseudo-\n"
    "                      translation); default: the system's\n"
    "  -h, --help          this text\n";

// "375x667" -> 375 x 667; each side from kMinSide to kMaxSide.
std::optional<QSize> parseSize(const QString &text) {
    // Both limits are themselves allowed. The error text for --size repeats these numbers, so
    // change them together.
    constexpr int kMinSide = 200;
    constexpr int kMaxSide = 4000;
    const QStringList sides = text.split(QLatin1Char('x'));
    // Exactly two parts are accepted: "375" and "1x2x3" fail here, while "375x" passes and then
    // fails in the conversion of its empty second part.
    if (sides.size() != 2)
        return std::nullopt;
    bool wideOk = false;
    bool highOk = false;
    const int width = sides[0].toInt(&wideOk);
    const int height = sides[1].toInt(&highOk);
    if (!wideOk || !highOk || width < kMinSide || height < kMinSide || width > kMaxSide ||
        height > kMaxSide)
        return std::nullopt;
    return QSize(width, height);
}

} // namespace

std::variant<DemoOptions, HelpRequested, UsageError>
parseDemoOptions(const QStringList &arguments) {
    QCommandLineParser parser;
    // With this mode "-size" is read as the option "size" and not as the four short options s, i,
    // z and e.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help({"h", "help"}, "help");
    const QCommandLineOption getResult("get-result", "file", "FILE");
    const QCommandLineOption backend("backend", "url", "URL");
    const QCommandLineOption apiKey("api-key", "key", "K");
    const QCommandLineOption stdio("stdio-channel", "stdio");
    const QCommandLineOption inspector("inspector", "inspector");
    const QCommandLineOption measure("measure-startup", "measure");
    const QCommandLineOption startedAt("started-at-ns", "ns", "N");
    const QCommandLineOption mediaCache("media-cache", "folder", "DIR");
    const QCommandLineOption size("size", "size", "WxH");
    const QCommandLineOption backendPort("backend-port", "port", "N");
    const QCommandLineOption locale("locale", "locale", "NAME");
    parser.addOptions({help, getResult, backend, apiKey, stdio, inspector, measure, startedAt,
                       mediaCache, size, backendPort, locale});

    // `parse` only reports a failure, such as an unknown option or a missing value, whereas
    // `process` would print the message and end the program itself.
    if (!parser.parse(arguments))
        return UsageError{parser.errorText()};
    // Help comes before the other checks, so it wins over stray arguments and bad values, but not
    // over an unknown option, which has already failed above.
    if (parser.isSet(help))
        return HelpRequested{QString::fromLatin1(kHelp)};
    if (!parser.positionalArguments().isEmpty())
        return UsageError{QStringLiteral("unexpected argument \"%1\"")
                              .arg(parser.positionalArguments().constFirst())};

    DemoOptions options;
    options.getResultFile = parser.value(getResult);
    options.backendUrl = parser.value(backend);
    // Assigned only when given, so that the default in DemoOptions is not overwritten by an empty
    // string.
    if (parser.isSet(apiKey))
        options.apiKey = parser.value(apiKey);
    options.stdioChannel = parser.isSet(stdio);
    options.inspector = parser.isSet(inspector);
    options.measureStartup = parser.isSet(measure);
    options.mediaCache = parser.value(mediaCache);
    // An empty value is possible, as in "--media-cache=", and passes the parser, so it is refused
    // here.
    if (parser.isSet(mediaCache) && options.mediaCache.isEmpty())
        return UsageError{QStringLiteral("--media-cache needs a folder")};
    // Without the option, the window size that DemoOptions starts with stays in place.
    if (parser.isSet(size)) {
        const auto windowSize = parseSize(parser.value(size));
        if (!windowSize)
            return UsageError{QStringLiteral(
                "--size takes WIDTHxHEIGHT in logical pixels, each 200 to 4000 (375x667)")};
        options.windowSize = *windowSize;
    }
    if (parser.isSet(locale)) {
        options.locale = parser.value(locale);
        if (!ModuleTranslations::isValidLocaleName(options.locale))
            return UsageError{
                QStringLiteral("--locale takes a language name such as de_DE, de or en_XA")};
    }
    if (parser.isSet(backendPort)) {
        bool ok = false;
        const uint port = parser.value(backendPort).toUInt(&ok);
        // The range is checked before the cast to 16 bits, which would otherwise turn 70000 into
        // port 4464. Port 0 is refused as well.
        if (!ok || port == 0 || port > 65535)
            return UsageError{QStringLiteral("--backend-port takes a port from 1 to 65535")};
        // Checked whichever of the two options comes first on the command line, since parsing is
        // already complete.
        if (parser.isSet(backend))
            return UsageError{
                QStringLiteral("--backend-port is for the embedded backend; --backend has none")};
        options.backendPort = quint16(port);
    }
    if (parser.isSet(startedAt)) {
        bool ok = false;
        const qlonglong ns = parser.value(startedAt).toLongLong(&ok);
        // Zero is accepted; negative numbers and text are refused.
        if (!ok || ns < 0)
            return UsageError{QStringLiteral("--started-at-ns takes a non-negative integer")};
        options.startedAtNs = ns;
    }

    if (parser.isSet(getResult) && options.getResultFile.isEmpty())
        return UsageError{QStringLiteral("--get-result needs a file")};
    if (parser.isSet(backend)) {
        // The host check catches an address without a scheme: "localhost:8080" parses with
        // "localhost" as its scheme and no host.
        const QUrl url(options.backendUrl, QUrl::StrictMode);
        if (!url.isValid() || url.host().isEmpty() ||
            (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")))
            return UsageError{QStringLiteral("--backend takes an http or https URL")};
    }
    // From here on the checks concern combinations. Both modes would read the same stdin and write
    // to the same stdout.
    if (options.stdioChannel && options.inspector)
        return UsageError{QStringLiteral(
            "--stdio-channel and --inspector both need stdin and stdout; choose one")};
    // At most one of the two modes is set at this point, so the message can name the right one
    // with a single test.
    if ((options.stdioChannel || options.inspector) && !options.getResultFile.isEmpty())
        return UsageError{QStringLiteral("--get-result has no effect with %1: the demo sends "
                                         "nothing itself then")
                              .arg(options.stdioChannel ? "--stdio-channel" : "--inspector")};
    // Both modes leave the sending to the other end of the channel, so there would be no start of
    // its own to measure.
    if (options.measureStartup && (options.stdioChannel || options.inspector))
        return UsageError{
            QStringLiteral("--measure-startup needs the demo to send its own \"getResult\"")};
    return options;
}

// Building the payload as JSON rather than by joining strings escapes quotes and backslashes in
// the key or the URL.
QString defaultGetResult(const QString &apiBaseUrl, const QString &apiKey) {
    const Json payload{
        {"apiKey", apiKey.toStdString()},
        {"userId", "demo-user"},
        {"apiBaseUrl", apiBaseUrl.toStdString()},
        {"startingPage", "movement-health-dashboard"},
    };
    return QString::fromStdString(payload.dump());
}

// Looks only at the environment and does not try to connect. A platform set by hand is enough on
// its own, since one such as "offscreen" needs no display server; a variable that is set but empty
// counts as absent.
bool canOpenWindow(const QProcessEnvironment &environment) {
    return !environment.value(QStringLiteral("DISPLAY")).isEmpty() ||
           !environment.value(QStringLiteral("WAYLAND_DISPLAY")).isEmpty() ||
           !environment.value(QStringLiteral("QT_QPA_PLATFORM")).isEmpty();
}

} // namespace nuvra::demo
