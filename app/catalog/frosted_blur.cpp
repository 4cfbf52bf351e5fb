/*
 * Blurs a picture by running three box averages along the rows and columns in turn. boxSizes()
 * picks the three widths, and gaussianBlur() passes the pixels back and forth between two equally
 * sized buffers, rows from a to b and columns from b to a, so the result ends in a.
 */
#include "catalog/frosted_blur.h"

#include <QImage>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Box widths of three passes whose combined variance matches sigma (W. Jarosz's construction).
std::vector<int> boxSizes(double sigma) {
    const int n = 3;
    const double ideal = std::sqrt(12.0 * sigma * sigma / n + 1.0);
    int lower = static_cast<int>(std::floor(ideal));
    if (lower % 2 == 0) --lower;
    const int upper = lower + 2;
    const double m = std::round((12.0 * sigma * sigma - n * lower * lower - 4.0 * n * lower - 3.0 * n) /
                                (-4.0 * lower - 4.0));
    // With sigma 6, ideal is about 12.04, so lower is 11, upper is 13 and m rounds from 1.5 to 2:
    // the widths are 11, 11 and 13. Odd widths give each box a centre pixel.
    std::vector<int> sizes;
    for (int i = 0; i < n; ++i)
        sizes.push_back(i < m ? lower : upper);
    return sizes;
}

// One box pass over `count` lines of `length` pixels, reading `src` and writing `dst`; `step` is the
// distance between neighbours in a line and `lineStep` between lines (both in pixels).
void boxPass(const quint32* src, quint32* dst, int count, int length, qsizetype step, qsizetype lineStep,
             int radius) {
    const int window = 2 * radius + 1;
    for (int line = 0; line < count; ++line) {
        const quint32* in = src + line * lineStep;
        quint32* out = dst + line * lineStep;
        auto at = [&](int i) { return in[std::clamp(i, 0, length - 1) * step]; };
        int sum[4] = {0, 0, 0, 0};
        for (int i = -radius; i <= radius; ++i) {
            const quint32 p = at(i);
            for (int c = 0; c < 4; ++c)
                sum[c] += (p >> (8 * c)) & 0xFF;
        }
        // The window slides: each step adds the entering pixel and drops the leaving one, so src
        // and dst must be different buffers.
        for (int i = 0; i < length; ++i) {
            quint32 value = 0;
            for (int c = 0; c < 4; ++c)
                value |= static_cast<quint32>((sum[c] + window / 2) / window) << (8 * c);
            out[i * step] = value;
            const quint32 leaving = at(i - radius), entering = at(i + radius + 1);
            for (int c = 0; c < 4; ++c)
                sum[c] += static_cast<int>((entering >> (8 * c)) & 0xFF) -
                          static_cast<int>((leaving >> (8 * c)) & 0xFF);
        }
    }
}

} // namespace

QImage gaussianBlur(const QImage& image, double sigma) {
    QImage a = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (a.isNull() || sigma <= 0.0) return a;
    QImage b(a.size(), a.format());
    const int w = a.width(), h = a.height();
    // Steps count 32-bit pixels, while bytesPerLine() counts bytes.
    const qsizetype stride = a.bytesPerLine() / 4;
    for (int size : boxSizes(sigma)) {
        const int radius = (size - 1) / 2;
        boxPass(reinterpret_cast<const quint32*>(a.constBits()), reinterpret_cast<quint32*>(b.bits()), h, w,
                1, stride, radius);
        // Swapping the step and line distances turns the same pass onto the columns.
        boxPass(reinterpret_cast<const quint32*>(b.constBits()), reinterpret_cast<quint32*>(a.bits()), w, h,
                stride, 1, radius);
    }
    return a;
}
