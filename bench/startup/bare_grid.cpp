// The yardsticks of the start-up benchmark: a bare Qt Widgets window of the same size showing a grid
// of 117 named items, and nothing else. Without a folder (or with "-") each item shows a plain
// coloured square made in memory: the window reads no files, the physical limit of a first painted
// grid. With a folder, the items show the game pack's icons where there are some (<n>/icon.png),
// decoded as the window starts: a second, slower figure.
// Usage: bare_grid [<folder with <n>/icon.png> | -] [<mode>], mode one of cjk, web-at-start,
//        web-after-frame, web-view-after-frame, gl-at-start, gl-at-start-web-view-after-frame,
//        late-gl-web-view-after-frame
// cjk gives the items Chinese names and the application the launcher's font (Noto Sans CJK first):
// what a grid of Chinese names costs a bare window (the fonts are files read, but every program
// that shows Chinese reads them), as a second figure beside the bare grid with Latin names.
// The mode measures what Qt WebEngine costs the bare window: web-at-start loads it before the
// application exists, as a program linking it does (which also makes the shared OpenGL context);
// gl-at-start makes only the shared OpenGL context; web-after-frame loads the engine after the first
// frame; the web-view-after-frame modes also open a web view then (late_web_view), to show whether
// the engine works when loaded that late (on Qt 6.4 it does only with the shared context made at
// start, or made late: late-gl-web-view-after-frame makes the context and sets the attribute after the
// first frame, just before the web view's module is loaded, as Mosslight does).

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFont>
#include <QIcon>
#include <QListWidget>
#include <QOpenGLContext>
#include <QPixmap>
#include <QTimer>

#include <private/qopenglcontext_p.h>

#include <cstdio>

#include <dlfcn.h>

namespace {
void loadWebEngine() {
    if (!dlopen("libQt6WebEngineWidgets.so.6", RTLD_NOW | RTLD_GLOBAL))
        qFatal("cannot load Qt WebEngine: %s", dlerror());
}
} // namespace

int main(int argc, char** argv) {
    const QByteArray mode = argc > 2 ? QByteArray(argv[2]) : QByteArray();
    // The shared OpenGL context (made by the application when asked before it exists) without the
    // web engine: the one way found to load the engine late on Qt 6.4.
    if (mode == "gl-at-start" || mode == "gl-at-start-web-view-after-frame")
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    if (mode == "web-at-start") {
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
        loadWebEngine();
    }
    QApplication app(argc, argv);
    const bool chinese = mode == "cjk";
    if (chinese) {
        QFont font;
        font.setFamilies(
            {QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Sans"), QStringLiteral("sans-serif")});
        font.setPixelSize(14);
        font.setHintingPreference(QFont::PreferNoHinting);
        QApplication::setFont(font);
    }
    // Names of the length and mix of the catalog's.
    const QStringList chineseNames{QStringLiteral("俄罗斯方块"), QStringLiteral("贪吃蛇"),
                                   QStringLiteral("扫雷"),       QStringLiteral("五子棋"),
                                   QStringLiteral("消消乐"),     QStringLiteral("飞机大战"),
                                   QStringLiteral("2048数字"),   QStringLiteral("网页MC")};
    const bool fromFiles = argc > 1 && QByteArray(argv[1]) != "-";
    const QDir icons(fromFiles ? QString::fromLocal8Bit(argv[1]) : QString());
    QListWidget grid;
    grid.setWindowTitle(QStringLiteral("Bare grid"));
    grid.setViewMode(QListView::IconMode);
    grid.setResizeMode(QListView::Adjust);
    grid.setIconSize(QSize(96, 96));
    grid.setGridSize(QSize(180, 150));
    for (int n = 1; n <= 117; ++n) {
        const QString name = chinese ? chineseNames[n % chineseNames.size()] + QString::number(n)
                                     : QStringLiteral("Game %1").arg(n);
        auto* item = new QListWidgetItem(name, &grid);
        if (fromFiles) {
            const QString icon = icons.filePath(QStringLiteral("%1/icon.png").arg(n));
            if (QFileInfo::exists(icon)) item->setIcon(QIcon(icon));
        } else {
            QPixmap square(96, 96);
            square.fill(QColor::fromHsv((n * 37) % 360, 160, 220));
            item->setIcon(QIcon(square));
        }
    }
    grid.resize(1280, 720);
    grid.show();
    if (mode == "web-after-frame") QTimer::singleShot(0, &grid, [] { loadWebEngine(); });
    if (mode == "web-view-after-frame" || mode == "gl-at-start-web-view-after-frame" ||
        mode == "late-gl-web-view-after-frame") {
        QTimer::singleShot(0, &grid, [mode] {
            if (mode == "late-gl-web-view-after-frame") {
                QElapsedTimer made;
                made.start();
                auto* context = new QOpenGLContext(qApp);
                if (!context->create()) qFatal("cannot make the shared OpenGL context");
                qt_gl_set_global_share_context(context);
                QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
                std::fprintf(stderr, "late shared context made in %.0f ms\n", made.nsecsElapsed() / 1e6);
            }
            const QString module =
                QCoreApplication::applicationDirPath() + QStringLiteral("/liblate_web_view.so");
            void* handle = dlopen(module.toLocal8Bit().constData(), RTLD_NOW);
            auto open = handle ? reinterpret_cast<void (*)()>(dlsym(handle, "late_web_view_open")) : nullptr;
            if (!open) qFatal("cannot load %s: %s", qPrintable(module), dlerror());
            open();
        });
    }
    return app.exec();
}
