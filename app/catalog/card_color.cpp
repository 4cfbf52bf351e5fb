/*
 * Works out the background colour of a game card from its style. For the "monet" style it decodes
 * the icon file, counts coarse colours and thins the winner to a light tint, which is kept per
 * path. cardSurfaceTint() treats "frosted" itself and hands every other style to cardColorFor().
 * The cache is one static hash without a lock, so these functions belong on a single thread.
 */
#include "catalog/card_color.h"

#include "catalog/readable_ink.h"

#include <QFile>
#include <QHash>
#include <QImage>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

namespace {
constexpr Argb kWhite = 0xFFFFFFFF;

QHash<QString, Argb>& monetCache() {
    static QHash<QString, Argb> cache;
    return cache;
}

Argb computeMonet(const QString& iconPath) {
    QFile file(iconPath);
    if (iconPath.isEmpty() || !file.exists() || !file.open(QIODevice::ReadOnly)) return kWhite;
    const QImage image = QImage::fromData(file.readAll());
    if (image.isNull()) return kWhite;
    const std::optional<Argb> dominant = dominantIconColor(image);
    return dominant ? withOpacity(*dominant, 0.15) : kWhite;
}
} // namespace

Argb withOpacity(Argb color, double opacity) {
    // Clamping keeps the alpha within 0..255. An opacity of 0.15 gives 38.25, rounded to 38
    // (0x26); 0.12 gives 31.
    const auto alpha = static_cast<Argb>(std::lround(std::clamp(opacity, 0.0, 1.0) * 255.0));
    return (alpha << 24) | (color & 0x00FFFFFF);
}

std::optional<Argb> dominantIconColor(const QImage& source) {
    // This format fixes the byte order as red, green, blue, alpha on every platform, which the
    // indexing below relies on. Alpha is not looked at, so transparent pixels count by their
    // stored colour.
    const QImage image = source.convertToFormat(QImage::Format_RGBA8888);
    // Rows of a four-byte format are never padded, so the bytes form one run as the scan expects.
    const uchar* bytes = image.constBits();
    const qsizetype length = image.sizeInBytes();

    // Insertion-ordered counts: `order` keeps keys in the order first met.
    std::array<int, 4096> counts{};
    std::vector<int> order;
    for (qsizetype i = 0; i + 3 < length; i += 16) {
        const int r = bytes[i], g = bytes[i + 1], b = bytes[i + 2];
        if (r + g + b < 51 || (r > 200 && g > 200 && b > 200)) continue;
        // Packs three 4-bit values into 0..4095, the range of `counts`. The colour (102, 126, 234)
        // gives 6 * 256 + 7 * 16 + 14 = 1662, which unpacks below to (96, 112, 224), the lower
        // edge of each step.
        const int key = (r / 16) * 256 + (g / 16) * 16 + (b / 16);
        if (counts[key]++ == 0) order.push_back(key);
    }
    if (order.empty()) return std::nullopt;
    int best = order.front();
    for (int key : order)
        if (!(counts[best] > counts[key])) best = key;
    const Argb red = (best / 256) * 16, green = ((best / 16) % 16) * 16, blue = (best % 16) * 16;
    return 0xFF000000u | (red << 16) | (green << 8) | blue;
}

Argb monetCardColor(const QString& iconPath) {
    auto it = monetCache().constFind(iconPath);
    if (it != monetCache().constEnd()) return *it;
    const Argb color = computeMonet(iconPath);
    // White from a failed load is cached too, so a file that appears later is not read until
    // clearMonetCache() is called.
    monetCache().insert(iconPath, color);
    return color;
}

void clearMonetCache() {
    monetCache().clear();
}

Argb cardColorFor(const QString& style, Argb customColor, const QString& iconPath) {
    if (style == QLatin1String("plain")) return kWhite;
    if (style == QLatin1String("customColor")) return withOpacity(customColor, 0.12);
    if (style == QLatin1String("monet")) return monetCardColor(iconPath);
    if (style == QLatin1String("frosted")) return withOpacity(kWhite, 0.5);
    return kWhite;
}

Argb cardSurfaceTint(const QString& style, Argb customColor, const QString& iconPath) {
    if (style == QLatin1String("frosted")) return kFrostedVeil;
    return cardColorFor(style, customColor, iconPath);
}
