/*
 * Reduces Qt's application states to one paused flag and signals its changes.
 */
#include "platform/app_lifecycle.h"

#include <QGuiApplication>

namespace nuvra {

void AppLifecycle::setPaused(bool paused) {
    if (paused == m_paused)
        return;
    // Stored before the signal: VideoPlayers pauses its players from that signal and checks
    // isPaused() first.
    m_paused = paused;
    if (paused)
        emit this->paused();
    else
        emit resumed();
}

DesktopAppLifecycle::DesktopAppLifecycle(QObject *parent)
    : AppLifecycle(parent) {
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
            &DesktopAppLifecycle::applyApplicationState);
}

void DesktopAppLifecycle::applyApplicationState(Qt::ApplicationState state) {
    switch (state) {
    case Qt::ApplicationSuspended:
    // Hidden followed by Suspended gives one paused(), since the second call finds the flag set.
    case Qt::ApplicationHidden:
        setPaused(true);
        break;
    case Qt::ApplicationActive:
        setPaused(false);
        break;
    case Qt::ApplicationInactive:
        break;
    }
}

} // namespace nuvra
