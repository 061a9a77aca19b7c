#include "app/module.h"

#include "app/module_translations.h"
#include "app/root_controller.h"
#include "app/route_table.h"
#include "assets/assets.h"
#include "bridge/host_ports.h"
#include "bridge/method_channel_service.h"
#include "core/clock_provider.h"
#include "media/media_ports.h"
#include "platform/scoped_channel.h"
#include "ui/module_scope.h"
#include "ui/navigator.h"
#include "ui/theme_object.h"
#include "ui/ui_kit.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickView>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Nuvra_UiPlugin)
Q_IMPORT_QML_PLUGIN(Nuvra_FeaturesPlugin)
Q_IMPORT_QML_PLUGIN(Nuvra_AppPlugin)

namespace nuvra {

Module::Module(ModulePorts ports, QObject *parent)
    : QObject(parent)
    , m_ports(std::move(ports)) {
    if (!m_ports.hostChannel || !m_ports.viewCloser)
        throw std::invalid_argument("a module needs a host channel and a way to close its view");
    if (!m_ports.systemChrome)
        m_ports.systemChrome = std::make_shared<DesktopSystemChrome>();

    // Text in grey levels, as phones draw it: desktop OpenGL would otherwise draw the scene
    // graph's glyphs with coloured sub-pixel edges. Read when the first window's scene graph
    // starts; a host that chose a mode keeps it.
    if (qEnvironmentVariableIsEmpty("QSG_DISTANCEFIELD_ANTIALIASING"))
        qputenv("QSG_DISTANCEFIELD_ANTIALIASING", "gray");

    // Before the first text is read, in C++ or QML.
    m_translations = std::make_unique<ModuleTranslations>(m_ports.locale);

    initAssets();
    // The first text waits for them (ThemeObject); until then the engine and the views load.
    startLoadingModuleFonts();

    m_ports.systemChrome->setPreferredOrientations({DeviceOrientation::PortraitUp});
    m_ports.systemChrome->setSystemUiOverlayStyle({.statusBarColor = QColor(Qt::transparent)});

    m_container = std::make_unique<Container>();
    // The module's own view of the host's channel: what it waits on ends with it.
    m_channel = std::make_shared<ScopedMethodChannel>(m_ports.hostChannel);
    m_container->overrideWithValue(hostChannelProvider, m_channel);
    m_container->overrideWithValue(viewCloserProvider, m_ports.viewCloser);
    if (m_ports.clock)
        m_container->overrideWithValue(clockProvider, m_ports.clock);
    if (m_ports.fileCache)
        m_container->overrideWithValue(fileCacheProvider, m_ports.fileCache);
    if (m_ports.videoPlayers)
        m_container->overrideWithValue(videoPlayerFactoryProvider, m_ports.videoPlayers);
    if (m_ports.appLifecycle)
        m_container->overrideWithValue(appLifecycleProvider, m_ports.appLifecycle);

    // The host may speak as soon as the module exists: the handler comes before any view.
    m_container->read(invokeMethodChannelProvider);

    m_navigator = std::make_unique<Navigator>();
    m_navigator->setClock(m_container->read(clockProvider).get());
    m_theme = std::make_unique<ThemeObject>(*m_container);
    m_scope = std::make_unique<ModuleScope>(*m_container, *m_navigator, *m_theme);
    m_root = std::make_unique<RootController>(*m_container, *m_navigator);

    m_engine = std::make_unique<QQmlEngine>();
    m_engine->addImportPath(QStringLiteral("qrc:/"));
    // English (United States) unless the host's language has a translation. Set once: the
    // language does not change while the module is open.
    m_engine->setUiLanguage(m_translations->uiLanguage());
    m_scope->install(*m_engine);
    installUiKit(*m_engine, *m_scope);

    const QString expected =
        m_ports.expectedStartPage.value_or(QStringLiteral("movement-health-dashboard"));
    if (!expected.isEmpty())
        // Once the host has had its turn to load the root view and show it.
        QTimer::singleShot(0, this, [this, expected] { prepareAfterFirstFrame(expected); });
}

void Module::prepareAfterFirstFrame(const QString &startingPage) {
    // The first frame must not wait for a screen it does not show: with the root view in a
    // window, preparing starts once that window has shown its first frame.
    for (QWindow *window : QGuiApplication::topLevelWindows()) {
        auto *view = qobject_cast<QQuickView *>(window);
        if (view && view->engine() == m_engine.get() && view->isVisible()) {
            connect(
                view, &QQuickWindow::frameSwapped, this,
                [this, startingPage] { prepareStartPage(startingPage); },
                Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
            return;
        }
    }
    prepareStartPage(startingPage);
}

void Module::prepareStartPage(const QString &startingPage) {
    // Only the screen's types are loaded (on the engine's loading thread where it can): nothing
    // is created, so nothing shows and nothing asks the backend. Ids only choose between a
    // screen and the missing-keys page; any id names the screen.
    const Route first = routes::firstScreen(startingPage, 0, 0);
    m_expectedScreen = std::make_unique<QQmlComponent>(m_engine.get(), first.component,
                                                       QQmlComponent::Asynchronous);
}

Module::~Module() {
    // Views go first: they hold subscriptions into the container.
    m_expectedScreen.reset();
    m_engine.reset();
    m_root.reset();
    m_scope.reset();
    m_theme.reset();
    m_navigator.reset();
    m_container.reset();
    m_channel.reset();
    m_translations.reset();
}

bool Module::startPagePrepared() const {
    return m_expectedScreen && m_expectedScreen->isReady();
}

QUrl Module::rootUrl() {
    return QUrl(QStringLiteral("qrc:/Nuvra/App/qml/MyApp.qml"));
}

QString Module::uiLanguage() const {
    return m_translations->uiLanguage();
}

QString Module::title() {
    return QStringLiteral("NUVRA SDK Module");
}

} // namespace nuvra
