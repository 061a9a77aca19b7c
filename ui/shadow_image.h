#pragma once

// Drop shadows as small nine-patch images: a blurred rounded rectangle whose straight middle
// row and column may be stretched to any larger box. Items draw them with image nodes, so a
// shadow costs one small texture and no render pass of its own.

#include <QColor>
#include <QImage>

#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <list>
#include <vector>

namespace nuvra {

// How a blur radius in logical pixels turns into a Gaussian's standard deviation.
double shadowSigma(double blur);

struct ShadowImage {
    QImage image;
    // Pixels of blur around the box on every side of the image.
    int extent = 0;
    // When an axis stretches, the image has a fixed start slice, one middle pixel that stretches
    // and a fixed end slice; otherwise the whole image is scaled to the box along that axis.
    bool stretchX = false;
    bool stretchY = false;
    int sliceX = 0; // width of the start slice (x of the middle column)
    int sliceY = 0;

    bool isNull() const { return image.isNull(); }
};

struct ShadowKey {
    int width = 0; // of the stored box, after the stretch rule
    int height = 0;
    double radius = 0;
    double blur = 0;
    QRgb color = 0;
    bool operator==(const ShadowKey &) const = default;
};

// The key under which the shadow of a `width` x `height` box is stored: boxes larger than the
// nine-patch share one image.
ShadowKey shadowKey(double width, double height, double radius, double blur, QColor color);

// Renders the shadow for `key`: the rounded box filled with the colour and blurred.
ShadowImage renderShadow(const ShadowKey &key);

// One piece of a shadow as drawn: `source` in the shadow's image, `target` in the coordinates
// of the box that casts it.
struct ShadowPatch {
    QRectF source;
    QRectF target;
};

// The pieces that draw `shadow` for a box `size` large whose shadow is shifted by `offset`
// (one, three or nine).
std::vector<ShadowPatch> shadowPatches(const ShadowImage &shadow, QSizeF size, QPointF offset);

// The most recently used shadows of one module (one per engine, not per process).
class ShadowCache {
public:
    explicit ShadowCache(std::size_t capacity = 64)
        : m_capacity(capacity) {}
    ShadowImage get(const ShadowKey &key);
    std::size_t size() const { return m_entries.size(); }

private:
    std::size_t m_capacity;
    std::list<std::pair<ShadowKey, ShadowImage>> m_entries; // most recent first
};

} // namespace nuvra
