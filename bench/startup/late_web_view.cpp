// Loaded by bare_grid only after its first frame: registers a URL scheme, shows a web view with a
// small page inside the window that is already on screen, and reports on stderr whether the page
// loaded and answered. Tells whether Qt WebEngine still works when it is loaded into a running
// application.

#include <QApplication>
#include <QElapsedTimer>
#include <QWebEngineUrlScheme>
#include <QWebEngineView>

#include <cstdio>

extern "C" Q_DECL_EXPORT void late_web_view_open() {
    // Schemes must be known before the engine starts; here that is after the application exists.
    QWebEngineUrlScheme custom(QByteArrayLiteral("custom"));
    custom.setSyntax(QWebEngineUrlScheme::Syntax::Host);
    QWebEngineUrlScheme::registerScheme(custom);
    QWidget* window = QApplication::topLevelWidgets().value(0);
    auto* view = new QWebEngineView(window);
    view->setGeometry(40, 40, 800, 600);
    view->setWindowTitle(QStringLiteral("Late web view"));
    auto* timer = new QElapsedTimer;
    timer->start();
    QObject::connect(view, &QWebEngineView::loadFinished, view, [view, timer](bool ok) {
        std::fprintf(stderr, "late web view: load %s after %.0f ms\n", ok ? "finished" : "FAILED",
                     timer->nsecsElapsed() / 1e6);
        view->page()->runJavaScript(QStringLiteral("document.body.innerText"), [](const QVariant& text) {
            std::fprintf(stderr, "late web view: page says \"%s\"\n", qPrintable(text.toString()));
        });
    });
    view->setHtml(QStringLiteral("<html><body style='background:#3a5'><h1>late</h1></body></html>"));
    view->show();
}
