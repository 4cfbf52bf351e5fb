/*
 * Checks the rules behind the appearance settings: what each settings layout writes back, how
 * slider steps map to values and labels, when a picture's proportions call for a question, how
 * days are counted, and which pictures are accepted and at what size they are decoded. The bytes
 * given to check() come from pngOf() for whole pictures and pngHeaderOnly() for bare headers. Most
 * expected labels are Chinese, so those tests need AppLocale::currentLanguage at zh, and
 * englishTexts() has to put it back.
 */
#include "settings/appearance.h"
#include "settings/background_picture.h"
#include "shell/app_locale.h"

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

namespace {

// Bitwise CRC-32 as PNG stores it after each chunk: the register starts at all ones, takes the
// bits lowest first and is inverted at the end. With a wrong value a reader could reject the
// header as damaged before looking at its size.
quint32 crc32Of(const QByteArray& bytes) {
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        // char may be signed; without the cast a byte from 0x80 up would be sign-extended and flip
        // the upper 24 bits too.
        crc ^= quint8(byte);
        // 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise, so the
        // polynomial is mixed in only when a 1 is shifted out.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

QByteArray pngOf(QSize size, QColor color = Qt::red) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A PNG whose header claims `size` but that carries no picture data: what a bomb or a damaged
// download looks like to the header reader.
QByteArray pngHeaderOnly(QSize size) {
    QByteArray bytes("\x89PNG\r\n\x1a\n", 8);
    QByteArray ihdr("IHDR");
    char dims[8];
    qToBigEndian<quint32>(quint32(size.width()), dims);
    qToBigEndian<quint32>(quint32(size.height()), dims + 4);
    ihdr.append(dims, 8);
    // The length is given because these bytes contain zeros: append() without it would stop after
    // the second byte.
    ihdr.append("\x08\x02\x00\x00\x00", 5); // 8-bit RGB
    char length[4];
    qToBigEndian<quint32>(13, length);
    bytes.append(length, 4);
    bytes.append(ihdr);
    char crc[4];
    // The checksum covers the chunk type and data but not the length field, which is why ihdr
    // starts with its type.
    qToBigEndian<quint32>(crc32Of(ihdr), crc);
    bytes.append(crc, 4);
    return bytes;
}

background::PictureCheck check(const QByteArray& bytes) {
    QByteArray data = bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    return background::checkPicture(buffer);
}

} // namespace

class TestAppearance : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each layout copies back only what it has controls for; the rest stays as the fields hold it.
    void copyBackFollowsTheLayout() {
        SettingsSnapshot fields;
        fields.appLanguage = QStringLiteral("zh");
        fields.autoRotate = false;
        fields.fixedOrientation = 2;
        fields.recentGameIds = {QStringLiteral("7")};
        SettingsWorkingCopy copy = appearance::workingCopyOf(fields);
        copy.appLanguage = QStringLiteral("en");
        copy.autoRotate = true;
        copy.fixedOrientation = 0;
        copy.theme = QStringLiteral("dark");
        copy.iconFillRatio = 80;
        copy.customBackgroundPath = QStringLiteral("/pictures/a.png");

        // Both targets start as fields, so a setting the layout leaves out shows its old value:
        // autoRotate stays false here though the copy says true.
        SettingsSnapshot standard = fields;
        appearance::copyBack(copy, SettingsLayout::Standard, standard);
        QCOMPARE(standard.appLanguage, QStringLiteral("en"));
        QCOMPARE(standard.autoRotate, false);
        QCOMPARE(standard.fixedOrientation, 2);

        SettingsSnapshot compact = fields;
        appearance::copyBack(copy, SettingsLayout::Compact, compact);
        QCOMPARE(compact.appLanguage, QStringLiteral("zh"));
        QCOMPARE(compact.autoRotate, true);
        QCOMPARE(compact.fixedOrientation, 0);

        for (const SettingsSnapshot* s : {&standard, &compact}) {
            QCOMPARE(s->theme, QStringLiteral("dark"));
            QCOMPARE(s->iconFillRatio, 80);
            QCOMPARE(s->customBackgroundPath, std::optional<QString>(QStringLiteral("/pictures/a.png")));
            QCOMPARE(s->recentGameIds, fields.recentGameIds);
        }
    }

    void paletteAndHex() {
        QCOMPARE(appearance::pickerPalette().size(), 15);
        QCOMPARE(appearance::paletteIndex(0xFF42A5F5), std::optional<int>(9));
        QCOMPARE(appearance::paletteIndex(0xFF123456), std::nullopt);
        // hexText drops the alpha byte and pads to six digits, so 0x99667EEA and 0xFF667EEA read
        // the same.
        QCOMPARE(appearance::hexText(0xFF667EEA), QStringLiteral("#667EEA"));
        QCOMPARE(appearance::hexText(0xFF00000A), QStringLiteral("#00000A"));
        QCOMPARE(appearance::hexText(0x99667EEA), QStringLiteral("#667EEA"));
    }

    // Every slider position is one of the steps, and a stored value shows at its nearest step.
    void slidersOnlyProduceTheirSteps() {
        QList<double> opacities;
        // The last step counts as a position, so there is one more value than kOpacitySteps: ten
        // values from 0.05 to 0.5 mean nine steps.
        for (int step = 0; step <= appearance::kOpacitySteps; ++step)
            opacities.append(appearance::opacityAtStep(step));
        QCOMPARE(opacities, (QList<double>{0.05, 0.1, 0.15, 0.2, 0.25, 0.3, 0.35, 0.4, 0.45, 0.5}));
        QList<qint64> fills;
        for (int step = 0; step <= appearance::kFillSteps; ++step)
            fills.append(appearance::fillRatioAtStep(step));
        QCOMPARE(fills, (QList<qint64>{20, 25, 30, 35, 40, 45, 50, 55, 60, 65, 70, 75, 80, 85}));

        // Back from value to step: (0.15 - 0.05) / 0.05 = 2 and (65 - 20) / 5 = 9. Values outside
        // the range go to the nearer end, so 0.9 gives the last step and -1 the first.
        QCOMPARE(appearance::opacityStepOf(0.15), 2);
        QCOMPARE(appearance::opacityStepOf(0.3), 5);
        QCOMPARE(appearance::opacityStepOf(0.9), appearance::kOpacitySteps);
        QCOMPARE(appearance::opacityStepOf(-1), 0);
        QCOMPARE(appearance::fillStepOf(65), 9);
        QCOMPARE(appearance::fillStepOf(90), appearance::kFillSteps);
        QCOMPARE(appearance::fillStepOf(3), 0);

        QCOMPARE(appearance::opacityLabel(0.15), QStringLiteral("透明度: 15%"));
        QCOMPARE(appearance::opacityLabel(appearance::opacityAtStep(appearance::kOpacitySteps)),
                 QStringLiteral("透明度: 50%"));
        QCOMPARE(appearance::fillLabel(65), QStringLiteral("填充: 65%"));
    }

    void aspectCheck_data() {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("window");
        QTest::addColumn<bool>("asks");
        // The ratio is the picture's width/height over the window's: 1.0 / 1.78 = 0.56 here, below
        // 0.67, so it asks.
        QTest::newRow("square in 16:9") << QSize(1000, 1000) << QSize(1600, 900) << true;
        QTest::newRow("same proportions") << QSize(1920, 1080) << QSize(1600, 900) << false;
        // Both bounds are still accepted: 3.0 / 2.0 = 1.5 passes and 3.002 / 2.0 = 1.501 asks. The
        // order of the division matters, for the inverse of 1.5 is 0.667, already under the lower
        // bound.
        QTest::newRow("exactly 1.5") << QSize(1500, 500) << QSize(1000, 500) << false;
        QTest::newRow("just over 1.5") << QSize(1501, 500) << QSize(1000, 500) << true;
        QTest::newRow("exactly 0.67") << QSize(670, 1000) << QSize(1000, 1000) << false;
        QTest::newRow("just under 0.67") << QSize(669, 1000) << QSize(1000, 1000) << true;
        QTest::newRow("tall in wide") << QSize(1080, 1920) << QSize(1280, 720) << true;
    }
    void aspectCheck() {
        QFETCH(QSize, picture);
        QFETCH(QSize, window);
        QFETCH(bool, asks);
        QCOMPARE(appearance::aspectNeedsConfirmation(appearance::aspectRatio(picture, window)), asks);
    }

    // The English texts put each value in its own place.
    void englishTexts() {
        // The texts are all read and the language put back before the first check, because a
        // failing QCOMPARE returns at once and this class has no cleanup() to restore zh.
        AppLocale::currentLanguage = QStringLiteral("en");
        const QString opacity = appearance::opacityLabel(0.15);
        const QString fill = appearance::fillLabel(65);
        const QString warning = appearance::aspectWarningText(QSize(1000, 800), QSize(1600, 900));
        AppLocale::currentLanguage = QStringLiteral("zh");
        QCOMPARE(opacity, QStringLiteral("Opacity: 15%"));
        QCOMPARE(fill, QStringLiteral("Fill: 65%"));
        QVERIFY2(warning.startsWith(QStringLiteral("The picture is 1000x800 and the screen 1600x900,")),
                 qPrintable(warning));
    }

    void aspectWarningText() {
        QCOMPARE(appearance::aspectWarningText(QSize(1000, 1000), QSize(1600, 900)),
                 QStringLiteral("图片分辨率 1000x1000，屏幕 1600x900，显示时可能严重变形。\n\n"
                                "建议使用比例相近的图片。是否仍要使用？"));
    }

    void timeCycleDays_data() {
        QTest::addColumn<QDateTime>("since");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<qint64>("days");
        const QDateTime original = appearance::originalBirthTime();
        const QDateTime refactored = appearance::refactoredBirthTime();
        QTest::newRow("a year on") << original << QDateTime(QDate(2025, 6, 14), QTime(13, 0)) << qint64(365);
        QTest::newRow("a minute short of a year")
            << original << QDateTime(QDate(2025, 6, 14), QTime(12, 59)) << qint64(364);
        QTest::newRow("the moment itself") << original << original << qint64(0);
        // One minute less than a whole day before counts as 0: the count is cut towards zero, not
        // rounded down, and reaches -1 only at a full 24 hours.
        QTest::newRow("last day before")
            << original << QDateTime(QDate(2024, 6, 13), QTime(13, 1)) << qint64(0);
        QTest::newRow("a day before")
            << original << QDateTime(QDate(2024, 6, 13), QTime(13, 0)) << qint64(-1);
        QTest::newRow("midnight, one day on")
            << refactored << QDateTime(QDate(2026, 5, 21), QTime(0, 0)) << qint64(1);
        QTest::newRow("just before midnight")
            << refactored << QDateTime(QDate(2026, 5, 20), QTime(23, 59, 59)) << qint64(0);
        QTest::newRow("just before the date")
            << refactored << QDateTime(QDate(2026, 5, 19), QTime(23, 59)) << qint64(0);
        QTest::newRow("long before") << refactored << QDateTime(QDate(2026, 5, 10), QTime(12, 0))
                                     << qint64(-9);
    }
    void timeCycleDays() {
        QFETCH(QDateTime, since);
        QFETCH(QDateTime, now);
        QFETCH(qint64, days);
        QCOMPARE(appearance::daysSince(since, now), days);
    }

    void picturesThatCannotBeShownAreRefused_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QSize>("size");
        const QByteArray good = pngOf(QSize(64, 40));
        QTest::newRow("picture") << good << true << QSize(64, 40);
        QTest::newRow("not a picture") << QByteArray("just some text, nothing else") << false << QSize();
        QTest::newRow("empty") << QByteArray() << false << QSize();
        QTest::newRow("cut short") << good.left(good.size() / 2) << false << QSize();
        // The header is well formed and the size ordinary, so the refusal has to come from the
        // absent picture data; the size it names is not reported either.
        QTest::newRow("header only") << pngHeaderOnly(QSize(640, 480)) << false << QSize();
        // 400 million pixels here and 90 million below, claimed by a header alone so that no such
        // picture has to be built.
        QTest::newRow("20000 square") << pngHeaderOnly(QSize(20000, 20000)) << false << QSize();
        QTest::newRow("too many pixels") << pngHeaderOnly(QSize(10000, 9000)) << false << QSize();
    }
    void picturesThatCannotBeShownAreRefused() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, ok);
        QFETCH(QSize, size);
        const background::PictureCheck result = check(bytes);
        QCOMPARE(result.ok(), ok);
        QCOMPARE(result.size, size);
        QCOMPARE(result.error.isEmpty(), ok);
    }

    // The picture is decoded at most at the size that covers the screen.
    void decodedNoLargerThanTheScreen() {
        // The scale is the larger of the two side ratios, so the picture covers the screen:
        // max(1600/4000, 900/3000) = 0.4 gives 1600x1200. A scale above 1 is not applied, so
        // 800x600 stays as it is.
        QCOMPARE(background::decodeSizeFor(QSize(4000, 3000), QSize(1600, 900)), QSize(1600, 1200));
        QCOMPARE(background::decodeSizeFor(QSize(800, 600), QSize(1600, 900)), QSize(800, 600));
        QCOMPARE(background::decodeSizeFor(QSize(1000, 4000), QSize(1000, 1000)), QSize(1000, 4000));

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("big.png"));
        QImage big(QSize(3200, 1800), QImage::Format_RGB32);
        big.fill(Qt::blue);
        QVERIFY(big.save(path));
        const QImage decoded = background::decodeForScreen(path, QSize(1600, 900));
        QCOMPARE(decoded.size(), QSize(1600, 900));
        QString error;
        // A file that cannot be read gives a null image and fills the error.
        QVERIFY(
            background::decodeForScreen(dir.filePath(QStringLiteral("gone.png")), QSize(1600, 900), &error)
                .isNull());
        QVERIFY(!error.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestAppearance)
#include "test_appearance.moc"
