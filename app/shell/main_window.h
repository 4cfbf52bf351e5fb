#pragma once

#include <QImage>
#include <QPointer>
#include <QWidget>

#include <functional>

class HomePageState;
class QLabel;
class QPushButton;
class QPainter;
class QStackedWidget;
class QTimer;
class QVBoxLayout;

// The frameless top-level window. Its page frame holds the theme background and on it a column of the
// title bar and the body: the home page (the normal one or the watch layout) or the game page while
// a game is open. On a round screen the page frame is shown in the square presentation. The window
// also hosts the bottom notice. There is one per process; instance() is the root the dialogs and
// notices attach to.
class MainWindow : public QWidget {
    Q_OBJECT
public:
    explicit MainWindow(HomePageState* state, QWidget* parent = nullptr);
    ~MainWindow() override;

    static MainWindow* instance();

    // Shows `message` at the bottom of the window for `durationMs`, replacing at once the notice
    // that is showing, if any. `background` is an ARGB colour; 0 takes the usual dark one.
    void showNotice(const QString& message, int durationMs, quint32 background = 0);
    // The same with a button at the notice's end that runs `action` and closes the notice.
    void showNotice(const QString& message, int durationMs, const QString& actionText,
                    std::function<void()> action);
    // The window has painted at least once: the UI is up.
    bool hasShownFirstFrame() const { return m_firstFrameShown; }

    QVBoxLayout* column() const { return m_column; }
    QStackedWidget* body() const { return m_body; }
    // The background, title bar and body together.
    QWidget* pageFrame() const { return m_frame; }
    HomePageState* state() const { return m_state; }
    // Paints the window's background (theme or picture) into `area`.
    void paintBackground(QPainter& painter, const QRect& area);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeNotice();
    // Shows in the body what the fields ask for: the game page while a game is open, otherwise the
    // watch layout (made when first needed) or the normal home page.
    void syncBody();
    // Wraps the page frame in the square presentation while isRoundScreen is on, unwraps it otherwise.
    void syncRoundScreen();
    const QImage* backgroundPicture(const QString& path);

    HomePageState* m_state;
    QVBoxLayout* m_outer = nullptr;
    QWidget* m_frame = nullptr;
    QWidget* m_roundWrapper = nullptr;
    QVBoxLayout* m_column = nullptr;
    QStackedWidget* m_body = nullptr;
    QWidget* m_home = nullptr;
    QWidget* m_watchHome = nullptr;
    QWidget* m_gameScreen = nullptr;
    QLabel* m_notice = nullptr;
    QPushButton* m_noticeAction = nullptr;
    std::function<void()> m_noticeCallback;
    QTimer* m_noticeTimer = nullptr;
    bool m_firstFrameShown = false;
    // The decoded background picture and the file (path, time, size) it came from.
    QString m_picturePath;
    QSize m_pictureScreen;
    QImage m_picture;
};
