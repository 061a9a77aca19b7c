// A host application that embeds the module: it opens the module's view in a window, sends one
// "getResult", prints every "receiveResult" it gets back, and quits when the module closes its
// view.
//
//   nuvra-example-host --backend http://127.0.0.1:8080 --api-key demo-api-key
//                      [--start-page assessments] [--leave-when-shown <objectName>]
//
// --leave-when-shown taps the module's own "Back" or "Close" button once an item of that name
// is on screen, so that a script can run one whole visit without a person at the window.

#include "app/module.h"
#include "platform/in_process_channel.h"

#include <QAccessible>
#include <QCommandLineParser>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMouseEvent>
#include <QQuickItem>
#include <QQuickView>
#include <QTimer>

#include <cstdio>

namespace {

QCoro::Task<QVariant> answerModule(nuvra::MethodCall call) {
    if (call.method != QLatin1String("receiveResult"))
        throw nuvra::MissingPluginException(call.method);
    std::printf("receiveResult %s\n", qPrintable(call.arguments.toString()));
    // Output to a pipe is buffered in blocks; flushing lets a script that reads it see the line at
    // once.
    std::fflush(stdout);
    co_return QVariant();
}

// `pair` is taken by value: the coroutine's own copy keeps both channel ends alive while it waits
// for the reply.
QCoro::Task<> sendGetResult(std::shared_ptr<nuvra::InProcessChannelPair> pair, QString payload) {
    const nuvra::MethodReply reply =
        co_await pair->hostEnd().invokeMethod(QStringLiteral("getResult"), payload);
    std::printf("getResult %s\n",
                reply.kind == nuvra::MethodReply::Kind::Success ? "accepted" : "refused");
    std::fflush(stdout);
}

// Depth first, each item ahead of its own children: for A with child B, followed by sibling C, the
// list is A, B, C. The root itself is left out.
QList<QQuickItem *> itemsUnder(QQuickItem *item) {
    QList<QQuickItem *> all;
    for (QQuickItem *child : item->childItems())
        all << child << itemsUnder(child);
    return all;
}

// The visible item of that object name, or of that accessible name, drawn last (on top).
QQuickItem *findShown(QQuickView &view, const QString &objectName, const QString &accessible) {
    // Overwritten by each later match, so the last one in the order of itemsUnder() wins. An empty
    // search string switches its test off, which lets callers look by one kind of name alone.
    QQuickItem *found = nullptr;
    for (QQuickItem *item : itemsUnder(view.contentItem())) {
        if (!item->isVisible() || item->opacity() == 0)
            continue;
        if (!objectName.isEmpty() && item->objectName() == objectName)
            found = item;
        if (!accessible.isEmpty()) {
            QAccessibleInterface *a = QAccessible::queryAccessibleInterface(item);
            if (a && a->text(QAccessible::Name) == accessible)
                found = item;
        }
    }
    return found;
}

void tap(QQuickView &view, QQuickItem *item) {
    // The item's centre in scene coordinates, which are also the view's own: an unscaled 100 by 40
    // item at (20, 700) is tapped at (70, 720).
    const QPointF at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        // The last button argument is what is still held after the event: left on the press, none
        // on the release.
        QMouseEvent event(type, at, at, view.mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, {});
        QGuiApplication::sendEvent(&view, &event);
    }
}

} // namespace

int main(int argc, char **argv) {
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption backend("backend", "The backend's base URL.", "url");
    const QCommandLineOption apiKey("api-key", "The backend's API key.", "key");
    const QCommandLineOption startPage("start-page", "The module's first screen.", "page",
                                       "assessments");
    const QCommandLineOption leaveWhenShown(
        "leave-when-shown", "Tap Back or Close once this item is on screen.", "objectName");
    parser.addOptions({backend, apiKey, startPage, leaveWhenShown});
    parser.process(app);

    auto pair = std::make_shared<nuvra::InProcessChannelPair>();
    auto closer = std::make_shared<nuvra::DesktopViewCloser>();
    // The channel pointer aims at the pair's module end but shares ownership of the whole pair, so
    // the pair lives as long as the module holds its channel.
    nuvra::Module module(
        {.hostChannel = std::shared_ptr<nuvra::MethodChannel>(pair, &pair->moduleChannel()),
         .viewCloser = closer});
    // Set before the view loads and before "getResult" is sent, so that an early "receiveResult"
    // finds its handler.
    pair->hostEnd().setMethodCallHandler(answerModule);

    // The view borrows the module's engine. Being declared after the module, it is destroyed
    // first, while the engine still exists.
    QQuickView view(&module.engine(), nullptr);
    view.setTitle(nuvra::Module::title());
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.resize(390, 844);
    view.setSource(nuvra::Module::rootUrl());
    view.show();

    QObject::connect(closer.get(), &nuvra::DesktopViewCloser::closeRequested, &app, [] {
        std::printf("closed\n");
        std::fflush(stdout);
        QCoreApplication::quit();
    });

    const QJsonObject payload{{"startingPage", parser.value(startPage)},
                              {"apiKey", parser.value(apiKey)},
                              {"userId", "example-user"},
                              {"apiBaseUrl", parser.value(backend)}};
    // Runs at once up to its first wait. The returned task is dropped, which does not cancel the
    // coroutine; a reply that comes later is handled inside app.exec().
    sendGetResult(pair, QString::fromUtf8(QJsonDocument(payload).toJson(QJsonDocument::Compact)));

    QTimer poll;
    if (parser.isSet(leaveWhenShown)) {
        // Capturing by reference is fine here: the timer fires inside app.exec(), while these
        // locals of main() are still alive.
        QObject::connect(&poll, &QTimer::timeout, &app, [&] {
            if (!findShown(view, parser.value(leaveWhenShown), {}))
                return;
            // "Back" is preferred and "Close" is the fallback. With neither on screen the timer
            // keeps running and looks again 100 ms later.
            QQuickItem *control = findShown(view, {}, QStringLiteral("Back"));
            if (!control)
                control = findShown(view, {}, QStringLiteral("Close"));
            if (control) {
                // Stopped before the tap, so that one visit gets a single tap even if the item
                // stays on screen.
                poll.stop();
                tap(view, control);
            }
        });
        poll.start(100);
    }
    return app.exec();
}
