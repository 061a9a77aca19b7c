#pragma once

// The command line of nuvra-demo, and the "getResult" it sends when not told otherwise.

#include <QProcessEnvironment>
#include <QSize>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <variant>

namespace nuvra::demo {

struct DemoOptions {
    // Text of "getResult" read from this file instead of the default payload.
    QString getResultFile;
    // Another backend; empty: the demo starts its own on 127.0.0.1.
    QString backendUrl;
    // Port of the embedded backend on 127.0.0.1; 0: a free one.
    quint16 backendPort = 0;
    // Key for the payload (and for the embedded backend, which then checks it).
    std::optional<QString> apiKey;
    // The module's channel is JSON lines on stdin/stdout; the demo sends nothing itself.
    bool stdioChannel = false;
    // Commands on stdin, answers and events on stdout; the demo sends nothing itself.
    bool inspector = false;
    // Print start-up times as one JSON line and quit (see bench/startup).
    bool measureStartup = false;
    // CLOCK_MONOTONIC nanoseconds at which a parent started us; else /proc/self/stat.
    std::optional<std::int64_t> startedAtNs;
    // Folder of the file cache (videos, pictures); empty: the user's cache location.
    QString mediaCache;
    // Size of the window in logical pixels: a phone's screen (a small one is 375x667 or 320x568).
    QSize windowSize{390, 844};
    // Language of the module's texts ("en_XA" is the pseudo-translation); empty: the system's.
    QString locale;

    bool operator==(const DemoOptions &) const = default;
};

struct HelpRequested {
    QString text;
};
struct UsageError {
    QString message;
};

// `arguments` includes the program name first, as QCoreApplication::arguments() has it.
std::variant<DemoOptions, HelpRequested, UsageError> parseDemoOptions(const QStringList &arguments);

// The demo's default "getResult": the backend's key and URL, user "demo-user", the dashboard.
QString defaultGetResult(const QString &apiBaseUrl, const QString &apiKey);

// Whether Qt can open a window here: a display server, or a platform chosen explicitly
// (QT_QPA_PLATFORM=offscreen, for example).
bool canOpenWindow(const QProcessEnvironment &environment);

inline constexpr char kNoDisplayHint[] =
    "nuvra-demo: no display here (neither DISPLAY nor WAYLAND_DISPLAY is set).\n"
    "Run it on an invisible screen:  xvfb-run -a nuvra-demo [options]\n"
    "or without any screen:          QT_QPA_PLATFORM=offscreen nuvra-demo [options]\n";

} // namespace nuvra::demo
