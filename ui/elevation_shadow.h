#pragma once

// The shadow of a raised surface (a filled button, a panel): for elevation e, colour
// 0x40000000, offset 0 by e/2, blur e. It shows only while it casts one: elevation above 0 and
// the theme's hideDropShadow not set.
//
//   ElevationShadow { anchors.fill: card; radius: 10; elevation: 3 }

#include "ui/drop_shadow_box.h"

#include <QPointer>

namespace nuvra {

class ThemeObject;

struct ElevationShadowSpec {
    QColor color;
    qreal offsetX = 0;
    qreal offsetY = 0;
    qreal blur = 0;
    bool operator==(const ElevationShadowSpec &) const = default;
};

ElevationShadowSpec elevationShadow(qreal elevation);

class ElevationShadow : public nuvra::DropShadowBox {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal elevation READ elevation WRITE setElevation NOTIFY elevationChanged)
    Q_PROPERTY(bool casts READ casts NOTIFY castsChanged)

public:
    explicit ElevationShadow(QQuickItem *parent = nullptr);

    qreal elevation() const { return m_elevation; }
    void setElevation(qreal elevation);
    bool casts() const { return m_casts; }

Q_SIGNALS:
    void elevationChanged();
    void castsChanged();

protected:
    void componentComplete() override;

private:
    void apply();

    qreal m_elevation = 0;
    bool m_casts = false;
    QPointer<ThemeObject> m_theme;
};

} // namespace nuvra
