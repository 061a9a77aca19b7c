#pragma once

// Colours and geometry rules of CustomSlider: the theme's slider roles with their fallbacks,
// and where the handle sits for a value (and back).

#include "theme/color_theme.h"
#include "ui/view_model.h"

#include <QColor>
#include <QtQml/qqmlregistration.h>

namespace nuvra {

struct SliderPalette {
    QColor active;          // the active end of the track
    QColor trackBackground; // the inactive track and the active part's start
    QColor handle;
    QColor disabledInactive = QColor::fromRgba(0xFFB5B5B5);
    QColor disabledActive = QColor::fromRgba(0xFFE5E5E5);
    bool operator==(const SliderPalette &) const = default;
};

SliderPalette sliderPalette(const ColorTheme &theme);

class CustomSliderStyle : public ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor activeColor READ activeColor NOTIFY changed)
    Q_PROPERTY(QColor trackBackgroundColor READ trackBackgroundColor NOTIFY changed)
    Q_PROPERTY(QColor handleColor READ handleColor NOTIFY changed)
    Q_PROPERTY(QColor disabledInactiveColor READ disabledInactiveColor CONSTANT)
    Q_PROPERTY(QColor disabledActiveColor READ disabledActiveColor CONSTANT)

public:
    explicit CustomSliderStyle(QObject *parent = nullptr)
        : ViewModel(parent) {}

    QColor activeColor() const { return m_palette.active; }
    QColor trackBackgroundColor() const { return m_palette.trackBackground; }
    QColor handleColor() const { return m_palette.handle; }
    QColor disabledInactiveColor() const { return m_palette.disabledInactive; }
    QColor disabledActiveColor() const { return m_palette.disabledActive; }

    // Share of the track from `minimum` to `value`, within 0..1 (0 for an empty range).
    Q_INVOKABLE static double fractionFor(double value, double minimum, double maximum);
    // The value under a press at `x` on a slider `width` wide whose handle is `handleSize`
    // across (the handle's centre follows the finger), within minimum..maximum.
    Q_INVOKABLE static double valueAt(double x, double width, double handleSize, double minimum,
                                      double maximum);

Q_SIGNALS:
    void changed();

protected:
    void attached(ModuleScope &scope) override;

private:
    SliderPalette m_palette = sliderPalette(ColorTheme{});
};

} // namespace nuvra
