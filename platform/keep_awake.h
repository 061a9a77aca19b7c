#pragma once

// Keeps the screen from dimming or locking while something the user watches plays.

#include <QString>

#include <memory>

namespace nuvra {

class KeepAwake {
public:
    virtual ~KeepAwake() = default;
    // Both are idempotent: acquiring twice holds once, releasing what is not held does nothing.
    virtual void acquire(const QString &reason) = 0;
    virtual void release() = 0;
    virtual bool held() const = 0;
};

// Desktop: the freedesktop screensaver inhibition on the session bus, when there is one;
// without a bus (or without a screensaver service) it holds nothing and says so.
class DesktopKeepAwake final : public KeepAwake {
public:
    explicit DesktopKeepAwake(QString applicationName = QStringLiteral("NUVRA SDK Module"));
    ~DesktopKeepAwake() override;

    void acquire(const QString &reason) override;
    void release() override;
    // Whether an inhibition is in force (false when the desktop offers none).
    bool held() const override { return m_cookie != 0; }

private:
    QString m_applicationName;
    quint32 m_cookie = 0;
};

} // namespace nuvra
