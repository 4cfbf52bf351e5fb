#pragma once

// Reading a background picture without trusting it: the size comes from the file's header, the
// pixels are decoded at most at the size they will be shown at, and a picture larger than any
// screen could need is refused before a pixel of it is decoded.

#include <QImage>
#include <QSize>
#include <QString>

class QIODevice;

namespace background {

// Largest picture we accept, by side and by area; larger ones are refused unread (their pixels
// would take hundreds of megabytes before being scaled down).
inline constexpr int kMaxPictureSide = 16384;
inline constexpr qint64 kMaxPicturePixels = 60'000'000;

struct PictureCheck {
    // The picture's own size (from its header); invalid when it was refused.
    QSize size;
    // Why the picture was refused ("" when it was taken).
    QString error;
    bool ok() const { return error.isEmpty(); }
};

// Decodes what `device` holds (the format is recognised from the content) scaled to fit within
// `probeSize`, so that a damaged picture is found before it is taken.
PictureCheck checkPicture(QIODevice& device, QSize probeSize = QSize(256, 256));

// The size a picture of `size` is decoded at to cover `screen` with its proportions kept: its own
// size when it is not larger.
QSize decodeSizeFor(QSize size, QSize screen);

// Decodes the file at `path` for a screen of `screen` device pixels. A null image (with `error`
// set) when it is missing, unreadable, damaged or too large.
QImage decodeForScreen(const QString& path, QSize screen, QString* error = nullptr);

} // namespace background
