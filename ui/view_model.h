#pragma once

// Base of the C++ view models that pages create in QML. A view model reaches its module once
// the component is complete; tests attach one by hand. Subclasses name it `nuvra::ViewModel`
// as their base, so that the QML tools can follow the type to QObject.

#include "ui/module_scope.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

namespace nuvra {

class ViewModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ANONYMOUS

public:
    explicit ViewModel(QObject *parent = nullptr)
        : QObject(parent) {}

    void attach(ModuleScope &scope) {
        if (m_scope)
            return;
        m_scope = &scope;
        attached(scope);
    }
    ModuleScope *scope() const { return m_scope; }

    void classBegin() override {}
    void componentComplete() override {
        if (auto *s = ModuleScope::of(this))
            attach(*s);
    }

protected:
    // Subscribe to providers here; the subscriptions end with the view model.
    virtual void attached(ModuleScope &scope) = 0;

private:
    ModuleScope *m_scope = nullptr;
};

} // namespace nuvra
