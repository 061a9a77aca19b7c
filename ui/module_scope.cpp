/*
 * Ties the module's services to one QML engine: install stores the scope in a property of the
 * engine, and both the QML singleton and the C++ lookups read it back from there. install has to
 * come first, or they get null.
 */
#include "ui/module_scope.h"

#include "bridge/method_channel_service.h"

#include <QQmlEngine>

namespace nuvra {

namespace {
constexpr char kScopeProperty[] = "_nuvraModuleScope";
}

ModuleScope::ModuleScope(Container &container, Navigator &navigator, ThemeObject &theme,
                         QObject *parent)
    : QObject(parent)
    , m_container(container)
    , m_navigator(navigator)
    , m_theme(theme) {}

void ModuleScope::exitModule() {
    exitSDK(m_container);
}

void ModuleScope::install(QQmlEngine &engine) {
    engine.setProperty(kScopeProperty, QVariant::fromValue(static_cast<QObject *>(this)));
    // Marked as C++ owned, so that the engine's garbage collector never deletes these objects.
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
    QJSEngine::setObjectOwnership(&m_navigator, QJSEngine::CppOwnership);
    QJSEngine::setObjectOwnership(&m_theme, QJSEngine::CppOwnership);
}

ModuleScope *ModuleScope::fromEngine(const QJSEngine *engine) {
    if (!engine)
        return nullptr;
    return qobject_cast<ModuleScope *>(engine->property(kScopeProperty).value<QObject *>());
}

ModuleScope *ModuleScope::of(const QObject *object) {
    return fromEngine(qmlEngine(object));
}

ModuleScope *ModuleScope::create(QQmlEngine *qmlEngine, QJSEngine *) {
    return fromEngine(qmlEngine);
}

} // namespace nuvra
