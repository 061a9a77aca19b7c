#pragma once

// What the module's QML sees of the module: its container, navigator, theme and the way out.
// One scope per engine; QML reaches it as the singleton `Module`, C++ view models through
// ModuleScope::of(this).

#include "core/provider.h"
#include "ui/navigator.h"
#include "ui/theme_object.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <functional>

class QQmlEngine;
class QJSEngine;

namespace nuvra {

class ModuleScope : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Module)
    QML_SINGLETON
    Q_PROPERTY(nuvra::Navigator *navigator READ navigator CONSTANT)
    Q_PROPERTY(nuvra::ThemeObject *theme READ theme CONSTANT)

public:
    ModuleScope(Container &container, Navigator &navigator, ThemeObject &theme,
                QObject *parent = nullptr);

    Container &container() const { return m_container; }
    Navigator *navigator() const { return &m_navigator; }
    ThemeObject *theme() const { return &m_theme; }

    // Leaves the module: the usage counters go to the host and the view closes.
    Q_INVOKABLE void exitModule();

    // Makes this scope the one of `engine`.
    void install(QQmlEngine &engine);
    static ModuleScope *fromEngine(const QJSEngine *engine);
    // The scope of the engine that created `object` (nullptr outside a module engine).
    static ModuleScope *of(const QObject *object);

    static ModuleScope *create(QQmlEngine *qmlEngine, QJSEngine *jsEngine);

private:
    Container &m_container;
    Navigator &m_navigator;
    ThemeObject &m_theme;
};

} // namespace nuvra
