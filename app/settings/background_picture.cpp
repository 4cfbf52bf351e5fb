/*
 * Both entry points, the trial decode of a device and the real decode of a file, go through
 * decodeWith, which checks the header's size before it asks for pixels. They differ in the target:
 * the trial fits the picture inside a small probe, the real decode covers the screen. Each call
 * builds its own reader, so no state is shared.
 */
#include "settings/background_picture.h"

#include "shell/app_locale.h"

#include <QImageReader>

#include <algorithm>

namespace background {

namespace {

QString sizeError(QSize size) {
    if (size.width() <= 0 || size.height() <= 0) return AppLocale::t(QStringLiteral("pictureSizeUnknown"));
    // The area limit catches what the side limit lets through: 10000 x 7000 passes by side but
    // holds 70,000,000 pixels.
    if (size.width() > kMaxPictureSide || size.height() > kMaxPictureSide ||
        qint64(size.width()) * size.height() > kMaxPicturePixels)
        return AppLocale::t(QStringLiteral("pictureTooLarge")).arg(size.width()).arg(size.height());
    return {};
}

// Reads the header, then decodes at most at `limit` (covering it). Null on any failure.
QImage decodeWith(QImageReader& reader, QSize limit, bool cover, QSize* ownSize, QString* error) {
    reader.setAutoTransform(true);
    if (!reader.canRead()) {
        if (error) *error = AppLocale::t(QStringLiteral("pictureNotRecognised"));
        return {};
    }
    const QSize size = reader.size();
    if (ownSize) *ownSize = size;
    if (const QString e = sizeError(size); !e.isEmpty()) {
        if (error) *error = e;
        return {};
    }
    // For 4000 x 3000, covering 1920 x 1080 gives 1920 x 1440, while fitting 256 x 256 gives 256 x
    // 192.
    const QSize target = cover ? decodeSizeFor(size, limit) : size.scaled(limit, Qt::KeepAspectRatio);
    // The scaled size must be set before read() to take effect.
    if (target != size && target.isValid()) reader.setScaledSize(target);
    QImage image = reader.read();
    if (image.isNull() && error) *error = AppLocale::t(QStringLiteral("pictureDamaged"));
    return image;
}

} // namespace

PictureCheck checkPicture(QIODevice& device, QSize probeSize) {
    QImageReader reader(&device);
    PictureCheck check;
    QString error;
    QSize size;
    const QImage image = decodeWith(reader, probeSize, false, &size, &error);
    if (image.isNull()) {
        check.error = error.isEmpty() ? AppLocale::t(QStringLiteral("pictureDamaged")) : error;
        return check;
    }
    // Copied only on success, because decodeWith fills `size` even for a picture it then refuses.
    check.size = size;
    return check;
}

QSize decodeSizeFor(QSize size, QSize screen) {
    if (!size.isValid() || size.isEmpty() || !screen.isValid() || screen.isEmpty()) return size;
    const double factor =
        std::max(double(screen.width()) / size.width(), double(screen.height()) / size.height());
    // Covering never enlarges a picture.
    if (factor >= 1.0) return size;
    return QSize(std::max(1, int(size.width() * factor + 0.5)),
                 std::max(1, int(size.height() * factor + 0.5)));
}

QImage decodeForScreen(const QString& path, QSize screen, QString* error) {
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    QString why;
    QImage image = decodeWith(reader, screen, true, nullptr, &why);
    if (image.isNull() && error) *error = why.isEmpty() ? reader.errorString() : why;
    return image;
}

} // namespace background
