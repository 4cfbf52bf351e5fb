// Loaded by bare_grid only after its first frame: shows a web view with a small page and reports on
// stderr whether the page loaded and painted. Tells whether Qt WebEngine still works when it is
// loaded into a running application (no shared OpenGL context made before the application).

#include <QElapsedTimer>
#include <QWebEngineView>

#include <cstdio>

extern "C" Q_DECL_EXPORT void late_web_view_open() {
    auto* view = new QWebEngineView;
    view->resize(800, 600);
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
