#pragma once

// Colours and geometry rules of CustomSlider: the theme's slider roles with their fallbacks,
// and where the handle sits for a value (and back); CustomSliderController turns a finger on
// the handle into the values it reports.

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

class CustomSliderStyle : public nuvra::ViewModel {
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

// The nearest value that the slider offers: minimum + k * step within minimum..maximum (any
// value within the range when step is 0). The maximum is always offered.
double snapSliderValue(double value, double minimum, double maximum, double step);

// What a finger does to CustomSlider. Only a drag that starts on the handle moves it: the
// handle follows the finger from where it was, and every value the drag reaches (snapped to
// `step`) is reported once, as it is reached. A press, a tap anywhere on the track or a drag
// that starts beside the handle reports nothing. The shown value stays the caller's. A slider
// whose range holds one value (minimum = maximum) reports it when its handle is touched.
class CustomSliderController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double value READ value WRITE setValue NOTIFY geometryChanged)
    Q_PROPERTY(double minimum READ minimum WRITE setMinimum NOTIFY geometryChanged)
    Q_PROPERTY(double maximum READ maximum WRITE setMaximum NOTIFY geometryChanged)
    Q_PROPERTY(double step READ step WRITE setStep NOTIFY geometryChanged)
    Q_PROPERTY(double width READ width WRITE setWidth NOTIFY geometryChanged)
    Q_PROPERTY(double handleSize READ handleSize WRITE setHandleSize NOTIFY geometryChanged)
    // Left edge of the handle for the shown value.
    Q_PROPERTY(double handleX READ handleX NOTIFY geometryChanged)
    Q_PROPERTY(bool active READ isActive NOTIFY activeChanged)

public:
    // A finger this far beside the handle still takes it; it must move this far to drag it.
    static constexpr double kTouchSlack = 12;
    static constexpr double kDragSlop = 6;

    explicit CustomSliderController(QObject *parent = nullptr)
        : QObject(parent) {}

    double value() const { return m_value; }
    void setValue(double v) { assign(m_value, v); }
    double minimum() const { return m_minimum; }
    void setMinimum(double v) { assign(m_minimum, v); }
    double maximum() const { return m_maximum; }
    void setMaximum(double v) { assign(m_maximum, v); }
    double step() const { return m_step; }
    void setStep(double v) { assign(m_step, v > 0 ? v : 0); }
    double width() const { return m_width; }
    void setWidth(double v) { assign(m_width, v); }
    double handleSize() const { return m_handleSize; }
    void setHandleSize(double v) { assign(m_handleSize, v); }
    double handleX() const;
    bool isActive() const { return m_grabbed; }

    // A press at `x` (the slider's coordinates): whether it took the handle.
    Q_INVOKABLE bool press(double x);
    Q_INVOKABLE void move(double x);
    Q_INVOKABLE void release();
    Q_INVOKABLE void cancel() { release(); }
    // Assistive technology's increase and decrease: one step (a hundredth of the range without
    // a step) from the shown value.
    Q_INVOKABLE void stepBy(int steps);

Q_SIGNALS:
    void geometryChanged();
    void activeChanged();
    // A value the handle was dragged to.
    void reported(double value);

private:
    void assign(double &field, double v);
    void report(double v);

    double m_value = 0;
    double m_minimum = 0;
    double m_maximum = 1;
    double m_step = 0;
    double m_width = 0;
    double m_handleSize = 36;

    bool m_grabbed = false;
    bool m_dragging = false;
    double m_pressX = 0;
    double m_pressValue = 0;
    double m_lastReported = 0;
};

} // namespace nuvra
