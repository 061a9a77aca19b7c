import QtQuick
import Nuvra.Ui

// A white placeholder shape; inside a ShimmerEffect it shows the sweep's colours instead.
Rectangle {
    id: shape

    property ShimmerEffect sweep: null

    // Where the band is, in this shape's 0..1 coordinates.
    readonly property real _centre: {
        if (!sweep)
            return -10
        const span = sweep.width + 2 * sweep.bandWidth
        const x = -sweep.bandWidth + sweep.phase * span
        return (x - shape.mapToItem(sweep, 0, 0).x) / Math.max(1, shape.width)
    }
    readonly property real _half: sweep ? sweep.bandWidth / 2 / Math.max(1, shape.width) : 1

    function _at(t) {
        const k = Math.max(0, 1 - Math.abs(t - _centre) / _half)
        const h = sweep.highlightColor
        return Qt.tint(sweep.baseColor, Qt.rgba(h.r, h.g, h.b, k))
    }
    function _clamp(t) {
        return Math.min(1, Math.max(0, t))
    }

    color: Theme.white
    gradient: sweep ? band : undefined

    readonly property real _p1: _clamp(_centre - _half)
    readonly property real _p2: _clamp(_centre)
    readonly property real _p3: _clamp(_centre + _half)

    Gradient {
        id: band
        orientation: Gradient.Horizontal
        GradientStop { position: 0; color: shape.sweep ? shape._at(0) : Theme.white }
        GradientStop { position: shape._p1; color: shape.sweep ? shape._at(shape._p1) : Theme.white }
        GradientStop { position: shape._p2; color: shape.sweep ? shape._at(shape._p2) : Theme.white }
        GradientStop { position: shape._p3; color: shape.sweep ? shape._at(shape._p3) : Theme.white }
        GradientStop { position: 1; color: shape.sweep ? shape._at(1) : Theme.white }
    }

    Component.onCompleted: {
        for (let p = parent; p; p = p.parent) {
            if (p.isPlaceholderSweep === true) {
                sweep = p
                break
            }
        }
    }
}
