#include "catalog/readable_ink.h"

#include <QImage>
#include <QRect>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// sRGB channel values 0..255 in linear light.
const std::array<double, 256>& linearTable() {
    static const std::array<double, 256> table = [] {
        std::array<double, 256> t{};
        for (int i = 0; i < 256; ++i) {
            const double c = i / 255.0;
            t[i] = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        }
        return t;
    }();
    return table;
}

double ratio(double a, double b) {
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

Argb mix(Argb from, Argb to, double t) {
    const auto channel = [&](int shift) {
        const double a = (from >> shift) & 0xFF, b = (to >> shift) & 0xFF;
        return static_cast<Argb>(std::lround(a + (b - a) * t)) << shift;
    };
    return 0xFF000000u | channel(16) | channel(8) | channel(0);
}

double worstContrast(Argb ink, const SurfaceSpan& span) {
    return std::min(contrastRatio(ink, span.darkest), contrastRatio(ink, span.lightest));
}

// A chosen shade aims a little higher, so that the surface as painted (smoothed, rounded to whole
// channel values) cannot pull it back under the line.
constexpr double kChosenContrast = kMinTextContrast + 0.1;

bool readable(Argb ink, const SurfaceSpan& span, double least = kMinTextContrast) {
    return worstContrast(ink, span) >= least;
}

} // namespace

double relativeLuminance(Argb color) {
    const auto& lin = linearTable();
    return 0.2126 * lin[(color >> 16) & 0xFF] + 0.7152 * lin[(color >> 8) & 0xFF] + 0.0722 * lin[color & 0xFF];
}

Argb compositeOver(Argb top, Argb bottom) {
    const int a = static_cast<int>(top >> 24), b = static_cast<int>(bottom >> 24);
    if (a == 255) return top;
    if (a == 0) return bottom;
    // Alpha of the result, and each channel weighted by how much of it shows.
    const int outA = a + b * (255 - a) / 255;
    if (outA == 0) return 0;
    const auto channel = [&](int shift) {
        const int t = (top >> shift) & 0xFF, u = (bottom >> shift) & 0xFF;
        const int value = (t * a * 255 + u * b * (255 - a) + outA * 255 / 2) / (outA * 255);
        return static_cast<Argb>(std::clamp(value, 0, 255)) << shift;
    };
    return (static_cast<Argb>(outA) << 24) | channel(16) | channel(8) | channel(0);
}

double contrastRatio(Argb ink, Argb surface) {
    const Argb base = compositeOver(surface, kWindowBase);
    return ratio(relativeLuminance(compositeOver(ink, base)), relativeLuminance(base));
}

SurfaceSpan uniformSurface(Argb surface) {
    const Argb opaque = compositeOver(surface, kWindowBase);
    return {opaque, opaque};
}

SurfaceSpan surfaceUnder(Argb tint, const QImage& backdrop, const QRect& area, const QSize& window, int stride) {
    if (backdrop.isNull() || window.isEmpty()) return uniformSurface(compositeOver(tint, kWindowBase));
    const double sx = double(backdrop.width()) / window.width(), sy = double(backdrop.height()) / window.height();
    const QRect pixels = QRect(QPoint(int(std::floor(area.left() * sx)), int(std::floor(area.top() * sy))),
                               QPoint(int(std::ceil((area.right() + 1) * sx)) - 1,
                                      int(std::ceil((area.bottom() + 1) * sy)) - 1))
                             .intersected(backdrop.rect());
    if (pixels.isEmpty()) return uniformSurface(compositeOver(tint, kWindowBase));
    const QImage image = backdrop.format() == QImage::Format_ARGB32_Premultiplied ||
                                 backdrop.format() == QImage::Format_ARGB32 ||
                                 backdrop.format() == QImage::Format_RGB32
                             ? backdrop
                             : backdrop.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const bool premultiplied = image.format() == QImage::Format_ARGB32_Premultiplied;
    // The darkest and the lightest pixel first, the tint laid over those two only: a tint of one
    // colour changes every pixel alike, so it keeps which of them is darkest and lightest (up to
    // rounding), and painting a card reads a few hundred pixels per name.
    const auto& lin = linearTable();
    Argb darkest = 0, lightest = 0;
    double low = 2.0, high = -1.0;
    stride = std::max(1, stride);
    for (int y = pixels.top(); y <= pixels.bottom(); y += stride) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        QRgb last = ~line[pixels.left()];
        for (int x = pixels.left(); x <= pixels.right(); x += stride) {
            const QRgb raw = line[x];
            if (raw == last) continue; // runs of one colour are common (gradients, fills)
            last = raw;
            Argb pixel = premultiplied ? qUnpremultiply(raw) : raw;
            if (qAlpha(pixel) != 255) pixel = compositeOver(pixel, kWindowBase);
            const double l = 0.2126 * lin[qRed(pixel)] + 0.7152 * lin[qGreen(pixel)] + 0.0722 * lin[qBlue(pixel)];
            if (l < low) low = l, darkest = pixel;
            if (l > high) high = l, lightest = pixel;
        }
    }
    SurfaceSpan span{compositeOver(tint, darkest), compositeOver(tint, lightest)};
    if (relativeLuminance(span.darkest) > relativeLuminance(span.lightest)) std::swap(span.darkest, span.lightest);
    return span;
}

Argb readableInk(Argb preferred, const SurfaceSpan& span) {
    if (readable(preferred, span)) return preferred;
    // The preferred colour as it shows on the lighter end, opaque, moved in small steps towards
    // white and towards black; the first step that reads wins.
    const Argb start = compositeOver(preferred, span.lightest);
    constexpr int kSteps = 64;
    for (int step = 1; step <= kSteps; ++step) {
        const double t = double(step) / kSteps;
        const Argb lighter = mix(start, 0xFFFFFFFF, t), darker = mix(start, 0xFF000000, t);
        const bool lighterReads = readable(lighter, span, kChosenContrast),
                   darkerReads = readable(darker, span, kChosenContrast);
        if (lighterReads && darkerReads)
            return worstContrast(lighter, span) >= worstContrast(darker, span) ? lighter : darker;
        if (lighterReads) return lighter;
        if (darkerReads) return darker;
    }
    return worstContrast(0xFFFFFFFF, span) >= worstContrast(0xFF000000, span) ? 0xFFFFFFFF : 0xFF000000;
}
