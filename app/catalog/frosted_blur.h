#pragma once

class QImage;

// A Gaussian blur of `image` with standard deviation `sigma` on both axes, edges clamped (pixels
// beyond the border repeat the border). Approximated by three successive box blurs per axis, which
// is indistinguishable at card sizes and costs the same whatever the sigma.
QImage gaussianBlur(const QImage& image, double sigma);
