#pragma once

// Application lifecycle notifications: paused when the app leaves the screen, resumed when it
// is back. The two alternate, starting with paused (the app starts resumed).

#include <QObject>

namespace nuvra {

class AppLifecycle : public QObject {
    Q_OBJECT

public:
    bool isPaused() const { return m_paused; }

signals:
    void paused();
    void resumed();

protected:
    explicit AppLifecycle(QObject *parent = nullptr)
        : QObject(parent) {}

    // Emit only on a change, so listeners never see two pauses in a row.
    void setPaused(bool paused);

private:
    bool m_paused = false;
};

// Desktop: from QGuiApplication's application state. Hidden and suspended count as paused,
// active as resumed; inactive (another window has the focus, the app is still on screen)
// changes nothing.
class DesktopAppLifecycle final : public AppLifecycle {
    Q_OBJECT

public:
    // Needs a QGuiApplication.
    explicit DesktopAppLifecycle(QObject *parent = nullptr);

public slots:
    void applyApplicationState(Qt::ApplicationState state);
};

} // namespace nuvra
