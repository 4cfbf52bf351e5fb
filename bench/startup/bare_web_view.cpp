// The yardstick of the game-open benchmark: a bare Qt WebEngine program that shows one page in a
// web view of the size of Mosslight's game screen, and nothing else.
// Usage: bare_web_view <page file> [<accepted languages>]
// The page speaks the launcher's first language (zh-CN,zh) unless told otherwise: games take theirs
// from navigator.language, which follows the profile's accepted languages.
// F2 closes the view, F3 opens a new one on the same page: a later open in the same process.

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QUrl>
#include <QWebEngineProfile>
#include <QWebEngineView>

namespace {
class Keys : public QObject {
public:
    Keys(QWidget* window, QUrl page) : m_window(window), m_page(std::move(page)) { open(); }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_F2 && m_view) {
            delete m_view;
            return true;
        }
        if (key == Qt::Key_F3 && !m_view) {
            open();
            return true;
        }
        return false;
    }

private:
    void open() {
        m_view = new QWebEngineView(m_window);
        m_view->setGeometry(m_window->rect());
        m_view->load(m_page);
        m_view->show();
    }
    QWidget* m_window;
    QUrl m_page;
    QPointer<QWebEngineView> m_view;
};
} // namespace

int main(int argc, char** argv) {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QWebEngineProfile::defaultProfile()->setHttpAcceptLanguage(
        QString::fromLocal8Bit(argc > 2 ? argv[2] : "zh-CN,zh"));
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare web view"));
    window.resize(1280, 680);
    window.show();
    Keys keys(&window, QUrl::fromLocalFile(QString::fromLocal8Bit(argc > 1 ? argv[1] : "")));
    app.installEventFilter(&keys);
    return app.exec();
}
