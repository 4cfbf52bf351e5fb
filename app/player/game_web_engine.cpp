#include "player/game_web_engine.h"
#include "player/page_drawing.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QLibrary>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>

#include <private/qopenglcontext_p.h>

namespace {
using ModuleEntry = GameWebEngine* (*)(bool drawPagesInSoftware);

struct Loaded {
    bool tried = false;
    GameWebEngine* engine = nullptr;
    QString error;
};

Loaded& loaded() {
    static Loaded state;
    return state;
}

// The engine draws its pages through OpenGL contexts that share with the window's. It expects the
// shared context to exist when it loads, which a program normally gets by setting
// Qt::AA_ShareOpenGLContexts before the application exists; that would make the context, and load
// the GL driver, at every start. Made here instead, just before the module loads, and handed to Qt
// the way the application would have made it.
// What the context draws with (GL_RENDERER); empty when it cannot be asked.
QString rendererOf(QOpenGLContext* context) {
    QOffscreenSurface surface;
    surface.setFormat(context->format());
    surface.create();
    if (!surface.isValid() || !context->makeCurrent(&surface)) return QString();
    const auto* name = reinterpret_cast<const char*>(context->functions()->glGetString(GL_RENDERER));
    const QString renderer = name ? QString::fromLatin1(name) : QString();
    context->doneCurrent();
    return renderer;
}

// Makes the context (once) and says what it draws with.
bool makeSharedContext(QString* renderer) {
    if (QOpenGLContext* made = qt_gl_global_share_context()) {
        *renderer = rendererOf(made);
        return true;
    }
    QElapsedTimer timer;
    timer.start();
    auto* context = new QOpenGLContext(QCoreApplication::instance());
    if (!context->create()) {
        // The engine cannot run without it (it would end the program): it is not loaded.
        delete context;
        return false;
    }
    qt_gl_set_global_share_context(context);
    *renderer = rendererOf(context);
    // Widgets that compose through OpenGL look for the attribute. Qt warns that it belongs before the
    // application; here that is the point, and the context it would have made is already set.
    static QtMessageHandler previous = nullptr;
    previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& where, const QString& text) {
        if (!text.contains(QLatin1String("must be set before QCoreApplication is created"))) previous(type, where, text);
    });
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    qInstallMessageHandler(previous);
    qDebug().noquote() << QStringLiteral("[WebEngine] Shared OpenGL context made in %1 ms").arg(timer.elapsed());
    return true;
}
} // namespace

QString gameWebEngineModulePath(const QString& programDir) {
    return QDir(programDir).filePath(QStringLiteral("data/") + QString::fromLatin1(gameWebEngineModuleFileName()));
}

GameWebEngine* loadGameWebEngine() {
    Loaded& state = loaded();
    if (state.tried) return state.engine;
    state.tried = true;
    QElapsedTimer timer;
    timer.start();
    QString renderer;
    if (!makeSharedContext(&renderer)) {
        state.error = QStringLiteral("No OpenGL context can be created for the web engine.");
        qWarning().noquote() << "[WebEngine] Cannot load the game view: " + state.error;
        return nullptr;
    }
    // Loaded for good: the engine cannot be unloaded from a running process.
    QLibrary module(gameWebEngineModulePath(QCoreApplication::applicationDirPath()));
    module.setLoadHints(QLibrary::PreventUnloadHint);
    auto entry = reinterpret_cast<ModuleEntry>(module.resolve("mosslight_game_web_engine"));
    const bool chosenByUser =
        qEnvironmentVariableIsSet("QT_QUICK_BACKEND") || qEnvironmentVariableIsSet("QSG_RHI_BACKEND");
    const bool software = drawPagesInSoftware(renderer, chosenByUser);
    qDebug().noquote() << QStringLiteral("[WebEngine] OpenGL renderer: %1%2")
                              .arg(renderer.isEmpty() ? QStringLiteral("unknown") : renderer,
                                   software ? QStringLiteral(
                                                  " (a software rasterizer: pages are drawn without it)")
                                            : QString());
    state.engine = entry ? entry(software) : nullptr;
    if (!state.engine) {
        state.error = entry ? QStringLiteral("The game view module did not start.") : module.errorString();
        qWarning().noquote() << "[WebEngine] Cannot load the game view: " + state.error;
        return nullptr;
    }
    qDebug().noquote() << QStringLiteral("[WebEngine] Game view module loaded in %1 ms").arg(timer.elapsed());
    return state.engine;
}

GameWebEngine* loadedGameWebEngine() {
    return loaded().engine;
}

QString gameWebEngineError() {
    return loaded().error;
}
