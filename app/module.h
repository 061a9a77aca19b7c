#pragma once

// The embeddable module: one provider container, one QML engine, one navigation. Two modules
// in one process share nothing.
//
//   nuvra::Module module({.hostChannel = channel, .viewCloser = closer});
//   QQuickView view(&module.engine(), nullptr);
//   view.setSource(module.rootUrl());

#include "core/clock.h"
#include "core/provider.h"
#include "platform/app_lifecycle.h"
#include "platform/file_cache.h"
#include "platform/method_channel.h"
#include "platform/system_chrome.h"
#include "platform/video_player.h"
#include "platform/view_closer.h"

#include <QObject>
#include <QString>
#include <QUrl>

#include <memory>
#include <optional>

class QQmlComponent;
class QQmlEngine;

namespace nuvra {

class ModuleTranslations;
class Navigator;
class ThemeObject;
class ModuleScope;
class RootController;

struct ModulePorts {
    std::shared_ptr<MethodChannel> hostChannel; // required
    std::shared_ptr<ViewCloser> viewCloser;     // required
    std::shared_ptr<SystemChrome> systemChrome; // optional: a desktop one that records requests
    std::shared_ptr<Clock> clock;               // optional: the event loop's clock
    // Optional: a DiskFileCache under the user's cache location with a 512 MiB cap; give
    // `std::make_shared<DiskFileCache>(DiskFileCacheOptions{.directory = ..., .maxBytes = ...})`
    // to choose the folder and the cap.
    std::shared_ptr<FileCache> fileCache;
    std::shared_ptr<VideoPlayerFactory> videoPlayers; // optional: Qt Multimedia players
    std::shared_ptr<AppLifecycle> appLifecycle;       // optional: from the application state
    // Optional: the start page the host's first "getResult" will most likely name. Its screen is
    // compiled while the host has not spoken yet (nothing is shown and nothing is requested), so
    // that the first screen appears sooner. None: the movement health dashboard, the module's
    // hub; an empty text prepares nothing.
    std::optional<QString> expectedStartPage;
    // Optional: the language of the module's texts, a name such as "de_DE" or "de"; empty: the
    // system's. Where the module ships no translation for it, its texts stay English. Read
    // once, when the module opens.
    QString locale;
};

class Module : public QObject {
    Q_OBJECT

public:
    // Runs the start-up sequence: portrait only, transparent status bar, the container, the host
    // channel's handler, then the root view's first screen.
    explicit Module(ModulePorts ports, QObject *parent = nullptr);
    ~Module() override;

    Container &container() { return *m_container; }
    Navigator &navigator() { return *m_navigator; }
    QQmlEngine &engine() { return *m_engine; }
    SystemChrome &systemChrome() { return *m_ports.systemChrome; }

    // Whether the screen of the expected start page is compiled, ready to be shown.
    bool startPagePrepared() const;

    // The root view, MyApp.
    static QUrl rootUrl();
    static QString title();
    // The language the module's texts are shown in ("en_US" unless a translation is loaded).
    QString uiLanguage() const;

private:
    void prepareAfterFirstFrame(const QString &startingPage);
    void prepareStartPage(const QString &startingPage);

    ModulePorts m_ports;
    std::unique_ptr<ModuleTranslations> m_translations;
    std::shared_ptr<MethodChannel> m_channel;
    std::unique_ptr<Container> m_container;
    std::unique_ptr<Navigator> m_navigator;
    std::unique_ptr<ThemeObject> m_theme;
    std::unique_ptr<ModuleScope> m_scope;
    std::unique_ptr<RootController> m_root;
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QQmlComponent> m_expectedScreen;
};

} // namespace nuvra
