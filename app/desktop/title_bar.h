#pragma once

#include <QLabel>
#include <QPointer>
#include <QToolButton>
#include <QWidget>

class HomePageState;

// "60 FPS" on a translucent black rounded box; follows the controller's frame-rate samples.
class FpsBadge : public QLabel {
    Q_OBJECT
public:
    // `pixelSize` 11 in the title bar, 10 in the watch top bar; padding grows with it.
    FpsBadge(HomePageState* state, int pixelSize, QWidget* parent = nullptr);
    void refresh();

private:
    QPointer<HomePageState> m_state;
};

// The volume button reacts to the secondary button on press, not on release.
class VolumeButton : public QToolButton {
    Q_OBJECT
public:
    using QToolButton::QToolButton;
Q_SIGNALS:
    void secondaryPressed(const QPoint& globalPos);

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

// The application's own title bar: name, the back and game-tools buttons while a game is open, the
// FPS badge, and the volume, pin, minimize, maximize and close buttons. Dragging it moves the window.
class TitleBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 40;
    explicit TitleBar(HomePageState* state, QWidget* parent = nullptr);

    // Re-reads the controller's fields.
    void refresh();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QToolButton* addButton(const QString& objectName);

    QPointer<HomePageState> m_state;
    QLabel* m_name = nullptr;
    QToolButton* m_back = nullptr;
    QToolButton* m_gameTools = nullptr;
    FpsBadge* m_fps = nullptr;
    VolumeButton* m_volume = nullptr;
    QToolButton* m_pin = nullptr;
    QToolButton* m_minimize = nullptr;
    QToolButton* m_maximize = nullptr;
    QToolButton* m_close = nullptr;
    QPoint m_pressPos;
    bool m_pressed = false;
};
