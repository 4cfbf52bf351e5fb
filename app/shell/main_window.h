#pragma once

#include <QImage>
#include <QPointer>
#include <QWidget>

class HomePageState;
class QLabel;
class QStackedWidget;
class QTimer;
class QVBoxLayout;

// The frameless top-level window: the theme background, and on it a column of the title bar and the
// body (home page, or the game page while a game is open). It also hosts the bottom notice.
// There is one per process; instance() is the root the dialogs and notices attach to.
class MainWindow : public QWidget {
    Q_OBJECT
public:
    explicit MainWindow(HomePageState* state, QWidget* parent = nullptr);
    ~MainWindow() override;

    static MainWindow* instance();

    // Shows `message` at the bottom of the window for `durationMs`, replacing at once the notice
    // that is showing, if any. `background` is an ARGB colour; 0 takes the usual dark one.
    void showNotice(const QString& message, int durationMs, quint32 background = 0);
    // The window has painted at least once: the UI is up.
    bool hasShownFirstFrame() const { return m_firstFrameShown; }

    QVBoxLayout* column() const { return m_column; }
    QStackedWidget* body() const { return m_body; }
    HomePageState* state() const { return m_state; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeNotice();
    const QImage* backgroundPicture(const QString& path);

    HomePageState* m_state;
    QVBoxLayout* m_column = nullptr;
    QStackedWidget* m_body = nullptr;
    QLabel* m_notice = nullptr;
    QTimer* m_noticeTimer = nullptr;
    bool m_firstFrameShown = false;
    // The decoded background picture and the file (path, time, size) it came from.
    QString m_picturePath;
    QSize m_pictureScreen;
    QImage m_picture;
};
