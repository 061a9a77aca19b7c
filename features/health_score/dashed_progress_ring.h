#pragma once

// A circular progress ring made of equal dashes: the track in trackColor, and over it the
// part up to value / maximum in color. Angles in degrees, 0 at twelve o'clock, clockwise. Dash
// ends are flat, so that the gaps stay open at any stroke width.

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace nuvra {

class DashedProgressRing : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double value READ value WRITE setValue NOTIFY ringChanged)
    Q_PROPERTY(double maximum READ maximum WRITE setMaximum NOTIFY ringChanged)
    Q_PROPERTY(double startAngle READ startAngle WRITE setStartAngle NOTIFY ringChanged)
    Q_PROPERTY(double sweepAngle READ sweepAngle WRITE setSweepAngle NOTIFY ringChanged)
    Q_PROPERTY(double strokeWidth READ strokeWidth WRITE setStrokeWidth NOTIFY ringChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY ringChanged)
    Q_PROPERTY(QColor trackColor READ trackColor WRITE setTrackColor NOTIFY ringChanged)
    Q_PROPERTY(int dashCount READ dashCount WRITE setDashCount NOTIFY ringChanged)
    Q_PROPERTY(double gapAngle READ gapAngle WRITE setGapAngle NOTIFY ringChanged)
    // value / maximum within 0 and 1: what the ring fills.
    Q_PROPERTY(double fraction READ fraction NOTIFY ringChanged)

public:
    explicit DashedProgressRing(QQuickItem *parent = nullptr);

    double value() const { return m_value; }
    void setValue(double v) { assign(m_value, v); }
    double maximum() const { return m_maximum; }
    void setMaximum(double v) { assign(m_maximum, v); }
    double startAngle() const { return m_startAngle; }
    void setStartAngle(double v) { assign(m_startAngle, v); }
    double sweepAngle() const { return m_sweepAngle; }
    void setSweepAngle(double v) { assign(m_sweepAngle, v); }
    double strokeWidth() const { return m_strokeWidth; }
    void setStrokeWidth(double v) { assign(m_strokeWidth, v); }
    QColor color() const { return m_color; }
    void setColor(const QColor &c);
    QColor trackColor() const { return m_trackColor; }
    void setTrackColor(const QColor &c);
    int dashCount() const { return m_dashCount; }
    void setDashCount(int n);
    double gapAngle() const { return m_gapAngle; }
    void setGapAngle(double v) { assign(m_gapAngle, v); }

    // A value below 0 fills nothing, one above the maximum fills the ring once.
    double fraction() const;

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void ringChanged();

private:
    void assign(double &field, double v);

    double m_value = 0;
    double m_maximum = 100;
    double m_startAngle = 0;
    double m_sweepAngle = 360;
    double m_strokeWidth = 10;
    QColor m_color = Qt::black;
    QColor m_trackColor = QColor(0, 0, 0, 26);
    int m_dashCount = 50;
    double m_gapAngle = 2;
};

} // namespace nuvra
