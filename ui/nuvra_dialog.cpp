/*
 * Opens a modal dialog as a route on the navigator and waits for its result; the optional close
 * callback travels in the route's arguments as a QObject pointer. The page's view model takes the
 * arguments apart again and, when the close button is tapped, runs the callback or pops the top
 * route with false.
 */
#include "ui/nuvra_dialog.h"

#include "ui/navigator.h"

#include <QQmlEngine>

#include <memory>

namespace nuvra {

namespace {
constexpr auto kChild = "child";
constexpr auto kChildArguments = "childArguments";
constexpr auto kOnClose = "onClose";
} // namespace

QUrl NuvraDialog::componentUrl() {
    return QUrl(QStringLiteral("qrc:/Nuvra/Ui/qml/NuvraDialog.qml"));
}

Route NuvraDialog::route(const QUrl &child, QObject *onClose, const QVariantMap &childArguments,
                         const QString &name) {
    Route r;
    r.name = name;
    r.kind = RouteKind::Dialog;
    r.component = componentUrl();
    r.barrierColor = 0x80000000;
    r.barrierDismissible = false;
    r.arguments.insert(QString::fromLatin1(kChild), child);
    r.arguments.insert(QString::fromLatin1(kChildArguments), childArguments);
    // Without the key the view model finds no action, and the close button pops the route.
    if (onClose)
        r.arguments.insert(QString::fromLatin1(kOnClose), QVariant::fromValue(onClose));
    return r;
}

QCoro::Task<QVariant> NuvraDialog::show(Navigator &navigator, QUrl child,
                                        std::function<void()> onClose, QVariantMap childArguments,
                                        QString name) {
    return show(navigator, route(child, nullptr, childArguments, name), std::move(onClose));
}

QCoro::Task<QVariant> NuvraDialog::show(Navigator &navigator, Route dialog,
                                        std::function<void()> onClose) {
    // Lives in this frame, which lasts until the route is gone.
    std::unique_ptr<DialogCloseAction> action;
    if (onClose) {
        action = std::make_unique<DialogCloseAction>(std::move(onClose));
        // Marked as C++ owned because the unique_ptr deletes it; the engine must not.
        QQmlEngine::setObjectOwnership(action.get(), QQmlEngine::CppOwnership);
        dialog.arguments.insert(QString::fromLatin1(kOnClose), QVariant::fromValue(action.get()));
    }
    co_return co_await navigator.pushForResult(dialog);
}

void NuvraDialogModel::setRouteArguments(const QVariantMap &arguments) {
    m_arguments = arguments;
    // An object that is no DialogCloseAction casts to null and counts as no callback.
    m_action = qobject_cast<DialogCloseAction *>(
        arguments.value(QString::fromLatin1(kOnClose)).value<QObject *>());
    // Remembered apart, because the QPointer turns null once the action is destroyed, and that
    // must not look like a dialog that never had one.
    m_hasAction = !m_action.isNull();
    Q_EMIT argumentsChanged();
}

QUrl NuvraDialogModel::child() const {
    return m_arguments.value(QString::fromLatin1(kChild)).toUrl();
}

QVariantMap NuvraDialogModel::childArguments() const {
    return m_arguments.value(QString::fromLatin1(kChildArguments)).toMap();
}

void NuvraDialogModel::closeTapped() {
    if (m_hasAction) {
        // Gone with its dialog: this page is on its way out and closes nothing else.
        if (m_action)
            m_action->run();
        return;
    }
    if (auto *s = scope())
        s->navigator()->pop(false);
}

} // namespace nuvra
