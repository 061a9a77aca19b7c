#pragma once

// The module's modal dialog: a white rounded box holding a child view, with a round close
// button on its top edge, on a dialog route over the current screen (dimmed with 0x80000000,
// not closed by a tap outside, fading in over 200 ms).
//
//   Route leave = routes::leaveDialog(message);
//   const QVariant leaving = co_await NuvraDialog::show(navigator, leave);
//
// The child closes the dialog by popping its route with a result
// (`Module.navigator.popRoute(true)`); the close button runs `onClose` when one is given and
// otherwise closes the dialog with the result false.

#include "ui/view_model.h"

#include <QCoroTask>
#include <QPointer>
#include <QUrl>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace nuvra {

class Navigator;
struct Route;

class NuvraDialog {
public:
    // The page of the dialog route.
    static QUrl componentUrl();

    // The dialog's route for `child` (a QML component), which gets `childArguments` as its
    // `routeArguments`; `onClose` is called by the route's page, so it must outlive the route.
    static Route route(const QUrl &child, QObject *onClose, const QVariantMap &childArguments = {},
                       const QString &name = {});

    // Opens the dialog over the current screen; completes with the result it is closed with
    // (false from the close button without `onClose`, null when it is discarded).
    static QCoro::Task<QVariant> show(Navigator &navigator, QUrl child,
                                      std::function<void()> onClose = {},
                                      QVariantMap childArguments = {}, QString name = {});
    // The same for a dialog route built by `route` (the route table's dialogs).
    static QCoro::Task<QVariant> show(Navigator &navigator, Route dialog,
                                      std::function<void()> onClose = {});
};

// The optional close callback of one open dialog.
class DialogCloseAction : public QObject {
    Q_OBJECT

public:
    explicit DialogCloseAction(std::function<void()> onClose)
        : m_onClose(std::move(onClose)) {}
    void run() const {
        if (m_onClose)
            m_onClose();
    }

private:
    std::function<void()> m_onClose;
};

// The view model of the dialog's page (NuvraDialog.qml).
class NuvraDialogModel : public nuvra::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantMap routeArguments READ routeArguments WRITE setRouteArguments NOTIFY
                   argumentsChanged)
    Q_PROPERTY(QUrl child READ child NOTIFY argumentsChanged)
    Q_PROPERTY(QVariantMap childArguments READ childArguments NOTIFY argumentsChanged)

public:
    explicit NuvraDialogModel(QObject *parent = nullptr)
        : ViewModel(parent) {}

    QVariantMap routeArguments() const { return m_arguments; }
    void setRouteArguments(const QVariantMap &arguments);
    QUrl child() const;
    QVariantMap childArguments() const;

    // The round close button was tapped.
    Q_INVOKABLE void closeTapped();

Q_SIGNALS:
    void argumentsChanged();

protected:
    void attached(ModuleScope &) override {}

private:
    QVariantMap m_arguments;
    QPointer<DialogCloseAction> m_action;
    bool m_hasAction = false;
};

} // namespace nuvra
