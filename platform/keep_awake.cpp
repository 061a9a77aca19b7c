/*
 * Holds a screensaver inhibition through blocking calls on the session bus. Acquiring first asks
 * the bus whether the service name has an owner, then sends Inhibit and keeps the returned cookie.
 * That cookie is the only state: zero means nothing is held, and release hands it back with
 * UnInhibit.
 */
#include "platform/keep_awake.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusReply>

namespace nuvra {

namespace {
const QString service = QStringLiteral("org.freedesktop.ScreenSaver");
const QString path = QStringLiteral("/org/freedesktop/ScreenSaver");

// A short timeout: a hung bus must not freeze the screen that asks.
constexpr int callTimeoutMs = 500;

bool screensaverPresent(QDBusConnection &bus) {
    if (!bus.isConnected())
        return false;
    QDBusMessage ask = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("NameHasOwner"));
    ask << service;
    // The bus itself answers this, so a missing service is not started just by asking.
    const QDBusReply<bool> registered = bus.call(ask, QDBus::Block, callTimeoutMs);
    return registered.isValid() && registered.value();
}
} // namespace

DesktopKeepAwake::DesktopKeepAwake(QString applicationName)
    : m_applicationName(std::move(applicationName)) {}

DesktopKeepAwake::~DesktopKeepAwake() {
    release();
}

void DesktopKeepAwake::acquire(const QString &reason) {
    if (m_cookie != 0)
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!screensaverPresent(bus))
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(service, path, service, "Inhibit");
    call << m_applicationName << reason;
    const QDBusReply<quint32> cookie = bus.call(call, QDBus::Block, callTimeoutMs);
    // An error or timeout leaves the cookie at zero, so a later acquire tries again.
    if (cookie.isValid())
        m_cookie = cookie.value();
}

void DesktopKeepAwake::release() {
    if (m_cookie == 0)
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(service, path, service, "UnInhibit");
    call << m_cookie;
    // Cleared once the message has its copy, so a second release, such as the destructor's, sends
    // nothing. No reply is awaited.
    m_cookie = 0;
    QDBusConnection::sessionBus().call(call, QDBus::NoBlock);
}

} // namespace nuvra
