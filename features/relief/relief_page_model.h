#pragma once

// "relief": the introduction.

#include "features/relief/relief_screen_model.h"

#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace nuvra {

class ReliefPageModel : public nuvra::ReliefScreenModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantMap routeArguments READ routeArguments WRITE setRouteArguments NOTIFY
                   reliefIdChanged)

public:
    using ReliefScreenModel::ReliefScreenModel;

    QVariantMap routeArguments() const { return {{"reliefId", reliefId()}}; }
    void setRouteArguments(const QVariantMap &arguments);

    // "Get Started": the flow page takes this page's place.
    Q_INVOKABLE void getStarted();

protected:
    void attached(ModuleScope &scope) override;
};

} // namespace nuvra
