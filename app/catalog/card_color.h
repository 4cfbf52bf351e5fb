#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

class QImage;
using Argb = quint32;

// Card background colours of the home grid, by card style.

// The most frequent colour of an image, as the "monet" card style sees it: every fourth pixel,
// near-black and near-white samples skipped, channels quantised to their upper four bits; among
// equally frequent colours the one first met latest wins. Opaque; absent when no sample counted.
std::optional<Argb> dominantIconColor(const QImage& image);

// The "monet" card colour of an icon file: its dominant colour at 15 % opacity, or white when the
// file is missing, cannot be decoded or has no counted sample. Computed once per path and cached
// for the life of the process (the icons ship with the program and do not change).
Argb monetCardColor(const QString& iconPath);
void clearMonetCache();

// The card colour for a style: "plain" white, "customColor" the custom colour at 12 %, "monet" the
// icon's colour, "frosted" white at 50 %, anything else white.
Argb cardColorFor(const QString& style, Argb customColor, const QString& iconPath);

// What a card lays over the window background behind it: cardColorFor, except for "frosted" cards,
// which show the blurred background under a thin white veil (kFrostedVeil).
Argb cardSurfaceTint(const QString& style, Argb customColor, const QString& iconPath);

// `color` with its alpha replaced by `opacity` (0..1) of full.
Argb withOpacity(Argb color, double opacity);
