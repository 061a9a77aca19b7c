#include "ui/after_frame.h"

#include <QMetaObject>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>

#include <memory>

namespace nuvra {

namespace {

QQuickWindow *windowOf(QObject *object) {
    for (QObject *o = object; o; o = o->parent())
        if (auto *item = qobject_cast<QQuickItem *>(o))
            return item->window();
    return nullptr;
}

} // namespace

void runAfterNextFrame(QObject *context, std::function<void()> action) {
    // First the turn that shows the page: by then it is in its window, and that window's next
    // frame is the one with the page on it.
    QMetaObject::invokeMethod(
        context,
        [context, action = std::move(action)]() mutable {
            QQuickWindow *window = windowOf(context);
            if (!window || !window->isExposed()) {
                action();
                return;
            }
            auto connection = std::make_shared<QMetaObject::Connection>();
            auto pending = std::make_shared<std::function<void()>>(std::move(action));
            // Swapped on the render thread; the action runs once, on the context's thread.
            *connection = QObject::connect(
                window, &QQuickWindow::frameSwapped, context,
                [connection, pending] {
                    QObject::disconnect(*connection);
                    if (auto run = std::exchange(*pending, {}))
                        run();
                },
                Qt::QueuedConnection);
            window->update();
        },
        Qt::QueuedConnection);
}

} // namespace nuvra
