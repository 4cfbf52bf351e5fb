// Writes each image of the program's icon (a multi-size .ico) as the PNG that the hicolor icon theme
// expects: <folder>/<N>x<N>/apps/<name>.png for every size the icon holds.
// Usage: icon_sizes <icon.ico> <folder> <name>

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: icon_sizes <icon.ico> <folder> <name>\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv); // image format plugins

    QImageReader reader(QString::fromLocal8Bit(argv[1]));
    const QDir folder(QString::fromLocal8Bit(argv[2]));
    const QString name = QString::fromLocal8Bit(argv[3]);
    int written = 0;
    for (int i = 0; i < qMax(reader.imageCount(), 1); ++i) {
        if (i > 0 && !reader.jumpToImage(i)) break;
        const QImage image = reader.read();
        if (image.isNull() || image.width() != image.height()) {
            std::fprintf(stderr, "icon_sizes: image %d of %s cannot be used: %s\n", i, argv[1],
                         qPrintable(reader.errorString()));
            return 1;
        }
        const QString sizeDir = QStringLiteral("%1x%1/apps").arg(image.width());
        if (!folder.mkpath(sizeDir) || !image.convertToFormat(QImage::Format_ARGB32)
                                            .save(folder.filePath(sizeDir + u'/' + name + ".png"), "PNG")) {
            std::fprintf(stderr, "icon_sizes: cannot write the %d px icon\n", image.width());
            return 1;
        }
        ++written;
    }
    return written > 0 ? 0 : 1;
}
