/*
 * Checks the colour a card gets from its style and icon, and a Gaussian blur. The monet colour
 * samples every fourth pixel, skips near-white and near-black ones, cuts each channel to its upper
 * four bits and takes the commonest result; opaque white stands for no result. Answers are cached
 * by path across calls, so init() clears them before every test and row. Icons are written as
 * lossless PNGs, so the pixels read back are the ones given.
 */
#include "catalog/card_color.h"
#include "catalog/frosted_blur.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

namespace {

// A one-row PNG with the given pixels (0xAARRGGBB); only every fourth pixel is sampled.
QString writePng(const QTemporaryDir& dir, const QString& name, const QList<QRgb>& pixels) {
    QImage image(static_cast<int>(pixels.size()), 1, QImage::Format_ARGB32);
    for (int i = 0; i < pixels.size(); ++i)
        image.setPixel(i, 0, pixels[i]);
    const QString path = dir.filePath(name);
    image.save(path, "PNG");
    return path;
}

constexpr QRgb kRed = 0xFFC81010;   // quantises to 0xC01010
constexpr QRgb kBlue = 0xFF2040E0;  // quantises to 0x2040E0
constexpr QRgb kGreen = 0xFF10A020; // never sampled in these fixtures

} // namespace

class TestCardColor : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { clearMonetCache(); }

    void monet_data() {
        QTest::addColumn<QList<QRgb>>("pixels");
        QTest::addColumn<uint>("expected");
        const QRgb w = 0xFFF0F0F0, k = 0xFF101010;
        // 0xC9 is 201: with all three channels there, the last pixel is already too light to
        // count, and the result falls back to white.
        QTest::newRow("all near white") << QList<QRgb>{w, w, w, w, 0xFFC9C9C9} << 0xFFFFFFFFu;
        // Only indexes 0 and 4 are sampled, with channel sums of 48 and 33; the reds between them
        // would win if they were read.
        QTest::newRow("all near black") << QList<QRgb>{k, kRed, kRed, kRed, 0xFF101100} << 0xFFFFFFFFu;
        QTest::newRow("white and black only") << QList<QRgb>{w, kRed, kRed, kRed, k} << 0xFFFFFFFFu;
        // 0x26 is the alpha, 38 of 255 or about 15%, which replaces the opaque alpha of the icon's
        // pixels.
        QTest::newRow("only every fourth pixel counts")
            << QList<QRgb>{kRed, kGreen, kGreen, kGreen, kRed, kGreen, kGreen, kGreen} << 0x26C01010u;
        QTest::newRow("tie: later first sample wins, red first")
            << QList<QRgb>{kRed, kGreen, kGreen, kGreen, kBlue} << 0x262040E0u;
        QTest::newRow("tie: later first sample wins, blue first")
            << QList<QRgb>{kBlue, kGreen, kGreen, kGreen, kRed} << 0x26C01010u;
        // Two samples each, red at 0 and 12, blue at 4 and 8. The first meeting decides the tie,
        // so blue wins although red has the last sample.
        QTest::newRow("tie after interleaving: red met first, blue later")
            << QList<QRgb>{kRed, 0, 0, 0, kBlue, 0, 0, 0, kBlue, 0, 0, 0, kRed} << 0x262040E0u;
        QTest::newRow("majority beats later")
            << QList<QRgb>{kRed, 0, 0, 0, kBlue, 0, 0, 0, kRed} << 0x26C01010u;
        QTest::newRow("quantised to upper four bits") << QList<QRgb>{0xFF379AF1} << 0x263090F0u;
        QTest::newRow("sum 50 skipped, 51 counted")
            << QList<QRgb>{0xFF321000, 0, 0, 0, 0xFF320100, 0, 0, 0, 0xFF330000} << 0x26300000u;
        // 200 is 0xC8: a single channel at that value keeps the pixel in.
        QTest::newRow("one channel at 200 is not near white") << QList<QRgb>{0xFFC8C9C9} << 0x26C0C0C0u;
    }
    void monet() {
        QFETCH(QList<QRgb>, pixels);
        QFETCH(uint, expected);
        QTemporaryDir dir;
        const QString path = writePng(dir, QStringLiteral("icon.png"), pixels);
        QCOMPARE(QString::number(monetCardColor(path), 16), QString::number(expected, 16));
    }

    void monetFailuresAreWhiteAndCached() {
        QTemporaryDir dir;
        QCOMPARE(monetCardColor(dir.filePath(QStringLiteral("missing.png"))), 0xFFFFFFFFu);
        QCOMPARE(monetCardColor(QString()), 0xFFFFFFFFu);
        QFile broken(dir.filePath(QStringLiteral("broken.png")));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("\x89PNG not really");
        broken.close();
        QCOMPARE(monetCardColor(broken.fileName()), 0xFFFFFFFFu);

        // Computed once per icon: a changed file keeps the first answer until the cache is cleared.
        const QString path = writePng(dir, QStringLiteral("a.png"), {kRed});
        QCOMPARE(monetCardColor(path), 0x26C01010u);
        writePng(dir, QStringLiteral("a.png"), {kBlue});
        QCOMPARE(monetCardColor(path), 0x26C01010u);
        clearMonetCache();
        QCOMPARE(monetCardColor(path), 0x262040E0u);
    }

    void styles_data() {
        QTest::addColumn<QString>("style");
        QTest::addColumn<uint>("expected");
        QTest::newRow("plain") << "plain" << 0xFFFFFFFFu;
        // 12% of 255 is 30.6, rounded to 31 = 0x1F, which replaces the FF of the colour passed in.
        QTest::newRow("customColor at 12%") << "customColor" << 0x1F123456u;
        QTest::newRow("monet") << "monet" << 0x26C01010u;
        QTest::newRow("frosted") << "frosted" << 0x80FFFFFFu;
        QTest::newRow("unknown") << "glass" << 0xFFFFFFFFu;
    }
    void styles() {
        QFETCH(QString, style);
        QFETCH(uint, expected);
        QTemporaryDir dir;
        const QString icon = writePng(dir, QStringLiteral("icon.png"), {kRed});
        QCOMPARE(cardColorFor(style, 0xFF123456, icon), expected);
    }

    void blurKeepsFlatImagesAndSpreadsBySigma() {
        // Clamped edges: a flat image stays flat up to its border (zero padding would darken it).
        QImage flat(40, 30, QImage::Format_ARGB32_Premultiplied);
        flat.fill(0xFF667EEA);
        const QImage blurredFlat = gaussianBlur(flat, 12.0);
        QCOMPARE(blurredFlat.pixel(0, 0), 0xFF667EEAu);
        QCOMPARE(blurredFlat.pixel(39, 29), 0xFF667EEAu);

        // A one-pixel white line on black spreads with standard deviation close to sigma.
        QImage line(201, 3, QImage::Format_ARGB32_Premultiplied);
        // The line is 100 pixels from either end, over eight sigmas, so the edges do not affect
        // the spread; all three rows are alike, so only blurring along the row changes anything.
        line.fill(0xFF000000);
        for (int y = 0; y < 3; ++y)
            line.setPixel(100, y, 0xFFFFFFFF);
        const QImage blurred = gaussianBlur(line, 12.0);
        double total = 0, variance = 0;
        for (int x = 0; x < 201; ++x) {
            const double v = qRed(blurred.pixel(x, 1));
            total += v;
            variance += v * (x - 100) * (x - 100);
        }
        // The blur keeps the total of 255 apart from rounding, which weighs much here because the
        // peak is only about 8: 255 / (12 * 2.507).
        QVERIFY(total > 200 && total < 310);
        // The root of the brightness-weighted mean squared distance from column 100 is the
        // measured sigma.
        QVERIFY2(std::abs(std::sqrt(variance / total) - 12.0) < 1.0,
                 qPrintable(QString::number(std::sqrt(variance / total))));
        QCOMPARE(qRed(blurred.pixel(0, 1)), 0);
    }
};

QTEST_GUILESS_MAIN(TestCardColor)
#include "test_card_color.moc"
