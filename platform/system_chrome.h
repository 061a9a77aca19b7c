#pragma once

// Display settings the module asks the platform for: the orientations it may be shown in, and
// the style of the system overlays (the status bar).

#include <QColor>
#include <QList>
#include <QString>

#include <optional>

namespace nuvra {

enum class DeviceOrientation { PortraitUp, PortraitDown, LandscapeLeft, LandscapeRight };

QString toString(DeviceOrientation orientation);

// Unset fields leave the platform's current setting alone.
struct SystemUiOverlayStyle {
    std::optional<QColor> statusBarColor;

    bool operator==(const SystemUiOverlayStyle &) const = default;
    QString toString() const;
};

class SystemChrome {
public:
    virtual ~SystemChrome() = default;

    // A request: the platform applies it when it can; nobody waits for it.
    virtual void setPreferredOrientations(QList<DeviceOrientation> orientations) = 0;
    virtual void setSystemUiOverlayStyle(SystemUiOverlayStyle style) = 0;
};

// Desktop: there is no device to turn and no status bar; the requests are kept so a desktop host
// can size or decorate its window from them.
class DesktopSystemChrome final : public SystemChrome {
public:
    void setPreferredOrientations(QList<DeviceOrientation> orientations) override {
        m_orientations = std::move(orientations);
    }
    void setSystemUiOverlayStyle(SystemUiOverlayStyle style) override {
        m_style = std::move(style);
    }

    // Empty until requested: every orientation allowed.
    const QList<DeviceOrientation> &preferredOrientations() const { return m_orientations; }
    const SystemUiOverlayStyle &systemUiOverlayStyle() const { return m_style; }

private:
    QList<DeviceOrientation> m_orientations;
    SystemUiOverlayStyle m_style;
};

} // namespace nuvra
