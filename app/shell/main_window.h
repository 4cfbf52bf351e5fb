#pragma once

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

    // Replaces the notice that is showing, if any.
    void showNotice(const QString& message, int durationMs, quint32 background = 0xFF323232);

    QVBoxLayout* column() const { return m_column; }
    QStackedWidget* body() const { return m_body; }
    HomePageState* state() const { return m_state; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeNotice();

    HomePageState* m_state;
    QVBoxLayout* m_column = nullptr;
    QStackedWidget* m_body = nullptr;
    QLabel* m_notice = nullptr;
    QTimer* m_noticeTimer = nullptr;
};
