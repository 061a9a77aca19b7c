/*
 * Renders a rounded box's shadow into a small image and cuts it into patches that fit boxes of
 * other sizes. shadowKey() reduces a box to the smallest equivalent one, renderShadow() blurs it,
 * ShadowCache keeps the result, and shadowPatches() maps it onto the real box. Key and rendering
 * must use the same extent and nine-patch length, because renderShadow() recognises a stretching
 * axis by comparing the two.
 */
#include "ui/shadow_image.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace nuvra {

// A blur of 20 gives 20 * 0.57735 + 0.5 = 12.05; zero or less means a sharp edge.
double shadowSigma(double blur) {
    return blur > 0 ? blur * 0.57735 + 0.5 : 0;
}

namespace {

// Three standard deviations hold nearly all of a Gaussian's weight: a blur of 20 reaches
// ceil(36.14) = 37 pixels.
int extentFor(double blur) {
    return int(std::ceil(3 * shadowSigma(blur)));
}

// The smallest box along one axis that still has a straight stretch the blur leaves untouched.
int nineSliceLength(double radius, int extent) {
    // Radius 8 and extent 37 give 16 + 74 + 1 = 91. The middle pixel then lies 45 from either end,
    // just out of the corners' reach.
    return 2 * int(std::ceil(radius)) + 2 * extent + 1;
}

// Three box blurs in a row approximate a Gaussian closely and cost the same whatever the radius.
std::array<int, 3> boxRadiiFor(double sigma) {
    const int n = 3;
    // The ideal box width is seldom a whole odd number, so the passes mix the odd widths around
    // it. Sigma 12.05 gives 24.1, so widths 23 and 25; m comes to 1, and the radii are 11, 12 and
    // 12.
    const double ideal = std::sqrt(12 * sigma * sigma / n + 1);
    int lower = int(std::floor(ideal));
    if (lower % 2 == 0)
        --lower;
    const int upper = lower + 2;
    const double mIdeal =
        (12 * sigma * sigma - n * lower * lower - 4 * n * lower - 3 * n) / (-4.0 * lower - 4);
    const int m = int(std::lround(mIdeal));
    std::array<int, 3> radii{};
    for (int i = 0; i < n; ++i)
        radii[i] = ((i < m ? lower : upper) - 1) / 2;
    return radii;
}

// One box blur of radius r along rows (stride 1) or columns (stride w); outside is empty.
void boxBlur(const std::vector<float> &in, std::vector<float> &out, int w, int h, bool rows,
             int r) {
    // A running sum makes the cost independent of r. The input is still read behind the position
    // just written, so in and out must be different buffers.
    const int lines = rows ? h : w;
    const int length = rows ? w : h;
    const int step = rows ? 1 : w;
    // The divisor stays 2r + 1 at the ends too, so the emptiness outside counts: a line of ones
    // with r = 1 starts at 2/3.
    const float scale = 1.0f / float(2 * r + 1);
    for (int line = 0; line < lines; ++line) {
        const int base = rows ? line * w : line;
        float sum = 0;
        for (int i = 0; i <= r && i < length; ++i)
            sum += in[base + i * step];
        for (int i = 0; i < length; ++i) {
            out[base + i * step] = sum * scale;
            const int add = i + r + 1;
            const int drop = i - r;
            if (add < length)
                sum += in[base + add * step];
            if (drop >= 0)
                sum -= in[base + drop * step];
        }
    }
}

} // namespace

ShadowKey shadowKey(double width, double height, double radius, double blur, QColor color) {
    const int w = std::max(1, int(std::lround(width)));
    const int h = std::max(1, int(std::lround(height)));
    // A larger radius would make the corners overlap.
    const double r = std::clamp(radius, 0.0, std::min(w, h) / 2.0);
    const int e = extentFor(blur);
    const int nine = nineSliceLength(r, e);
    // With radius 8 and blur 20, boxes 300x40 and 500x40 both get the key size 91x40 and share one
    // image.
    return {std::min(w, nine), std::min(h, nine), r, blur, color.rgba()};
}

ShadowImage renderShadow(const ShadowKey &key) {
    ShadowImage shadow;
    const int e = extentFor(key.blur);
    const int iw = key.width + 2 * e;
    const int ih = key.height + 2 * e;

    QImage mask(iw, ih, QImage::Format_ARGB32_Premultiplied);
    mask.fill(Qt::transparent);
    {
        // The block ends the painter before the mask's pixels are read.
        QPainter p(&mask);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(e, e, key.width, key.height), key.radius, key.radius);
        p.fillPath(path, Qt::white);
    }

    std::vector<float> alpha(std::size_t(iw) * ih);
    for (int y = 0; y < ih; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(mask.constScanLine(y));
        for (int x = 0; x < iw; ++x)
            alpha[y * iw + x] = qAlpha(line[x]) / 255.0f;
    }
    if (e > 0) {
        std::vector<float> tmp(alpha.size());
        for (const int r : boxRadiiFor(shadowSigma(key.blur))) {
            if (r <= 0)
                continue;
            // The row pass writes to tmp and the column pass back to alpha, so the result is in
            // alpha even when a radius is skipped.
            boxBlur(alpha, tmp, iw, ih, true, r);
            boxBlur(tmp, alpha, iw, ih, false, r);
        }
    }

    const QRgb c = key.color;
    const int ca = qAlpha(c), cr = qRed(c), cg = qGreen(c), cb = qBlue(c);
    QImage out(iw, ih, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < ih; ++y) {
        auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        const float *row = alpha.data() + std::size_t(y) * iw;
        for (int x = 0; x < iw; ++x) {
            // Rounding in the running sums can leave a value slightly outside 0 to 1.
            const int coverage = int(std::clamp(row[x], 0.0f, 1.0f) * 255 + 0.5f);
            const int a = (ca * coverage + 127) / 255;
            // The format is premultiplied, so each colour channel is scaled by the final alpha;
            // adding 127 rounds to nearest.
            line[x] = qRgba((cr * a + 127) / 255, (cg * a + 127) / 255, (cb * a + 127) / 255, a);
        }
    }

    shadow.image = std::move(out);
    shadow.extent = e;
    const int nine = nineSliceLength(key.radius, e);
    // In the 165 pixel image of a 91 pixel box the slice is 74 + 8 = 82, leaving one middle pixel
    // and 82 at the end.
    const int slice = 2 * e + int(std::ceil(key.radius));
    shadow.stretchX = key.width == nine;
    shadow.stretchY = key.height == nine;
    shadow.sliceX = shadow.stretchX ? slice : iw;
    shadow.sliceY = shadow.stretchY ? slice : ih;
    return shadow;
}

namespace {

struct Slice {
    qreal source;
    qreal sourceLength;
    qreal target;
    qreal targetLength;
};

// The slices of one axis: the box spans [offset, offset + length) in the item.
std::vector<Slice> axisSlices(bool stretch, int slice, int imageLength, int extent, qreal offset,
                              qreal length) {
    const qreal start = offset - extent;
    const qreal total = length + 2 * extent;
    if (!stretch)
        return {{0, qreal(imageLength), start, total}};
    // For a box 300 long, that image covers 300 + 74 = 374: both ends keep their 82 and the middle
    // pixel stretches over 210.
    const qreal end = imageLength - slice - 1;
    return {{0, qreal(slice), start, qreal(slice)},
            {qreal(slice), 1, start + slice, total - slice - end},
            {qreal(slice + 1), end, start + total - end, end}};
}

} // namespace

std::vector<ShadowPatch> shadowPatches(const ShadowImage &shadow, QSizeF size, QPointF offset) {
    std::vector<ShadowPatch> patches;
    if (shadow.isNull())
        return patches;
    const int e = shadow.extent;
    const auto xs = axisSlices(shadow.stretchX, shadow.sliceX, shadow.image.width(), e, offset.x(),
                               size.width());
    const auto ys = axisSlices(shadow.stretchY, shadow.sliceY, shadow.image.height(), e, offset.y(),
                               size.height());
    for (const Slice &y : ys) {
        for (const Slice &x : xs) {
            // The middle has no length when the size leaves no room between the fixed ends.
            if (x.targetLength <= 0 || y.targetLength <= 0)
                continue;
            patches.push_back({QRectF(x.source, y.source, x.sourceLength, y.sourceLength),
                               QRectF(x.target, y.target, x.targetLength, y.targetLength)});
        }
    }
    return patches;
}

ShadowImage ShadowCache::get(const ShadowKey &key) {
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
        if (it->first == key) {
            // Splicing relinks the entry at the front without copying it, which keeps the list
            // ordered by last use.
            m_entries.splice(m_entries.begin(), m_entries, it);
            return m_entries.front().second;
        }
    }
    m_entries.emplace_front(key, renderShadow(key));
    // The back holds the entry unused for longest.
    if (m_entries.size() > m_capacity)
        m_entries.pop_back();
    return m_entries.front().second;
}

} // namespace nuvra
