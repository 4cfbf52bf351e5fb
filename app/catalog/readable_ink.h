#pragma once

#include <QtGlobal>

class QImage;
class QRect;
class QSize;
using Argb = quint32;

// Colours of text and small marks drawn over the themed window: each keeps its usual colour where
// that can be read, and otherwise becomes the nearest lighter or darker shade of it that can.

// The least contrast ratio text must reach against what it stands on.
constexpr double kMinTextContrast = 4.5;
// What lies under a translucent window background: the window's own surface colour.
constexpr Argb kWindowBase = 0xFFFEFBFF;

// Relative luminance of a colour's red, green and blue (0 black .. 1 white); alpha is ignored.
double relativeLuminance(Argb color);
// `top` painted over `bottom` (source over); opaque when `bottom` is.
Argb compositeOver(Argb top, Argb bottom);
// The contrast ratio (1 .. 21) of `ink`, painted over the opaque `surface`, against that surface.
double contrastRatio(Argb ink, Argb surface);

// The darkest and the lightest opaque colour of the surface a text stands on.
struct SurfaceSpan {
    Argb darkest = kWindowBase;
    Argb lightest = kWindowBase;
};
// One uniform surface.
SurfaceSpan uniformSurface(Argb surface);
// `tint` laid over the part `area` of `backdrop`, whose pixel (x, y) shows the window at
// (x, y) * window size / image size; `window` is that size. Translucent backdrop pixels lie over
// kWindowBase. With no backdrop (null image) or an area outside it, `tint` over kWindowBase.
// `stride` > 1 reads only every stride-th pixel of every stride-th row (for smooth, blurred pictures).
SurfaceSpan surfaceUnder(Argb tint, const QImage& backdrop, const QRect& area, const QSize& window,
                         int stride = 1);

// `preferred` when it reaches kMinTextContrast against both ends of `span`; otherwise the opaque
// colour closest to it on its way to white or to black that does; when neither way does, the one
// of white and black that contrasts best.
Argb readableInk(Argb preferred, const SurfaceSpan& span);
inline Argb readableInk(Argb preferred, Argb surface) {
    return readableInk(preferred, uniformSurface(surface));
}

// A game card's ink: the name (in its usual near-black) and the favourite heart (in its usual red).
constexpr Argb kCardNameInk = 0xDD000000;
constexpr Argb kFavoriteHeartInk = 0xFFF44336;
// What a frosted card lays over the blurred background behind it.
constexpr Argb kFrostedVeil = 0x0FFFFFFF;
