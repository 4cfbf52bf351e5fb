#pragma once

#include <QPoint>
#include <QPointer>
#include <QToolButton>

class HomePageState;

// The floating tools button over a running game, for touch screens and full screen where the title
// bar's button is out of reach: a tap opens the tools panel, a drag moves it (its place is kept in
// mobileToolsOffset, from the game view's top left, and always inside the view).
class FloatingToolsButton : public QToolButton {
    Q_OBJECT
public:
    explicit FloatingToolsButton(HomePageState* state, QWidget* parent);
    // Moves to the kept place, clamped into the parent.
    void place();

    static constexpr int kSize = 44;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QPoint clamped(QPoint topLeft) const;

    QPointer<HomePageState> m_state;
    QPoint m_pressOffset;
    QPoint m_pressGlobal;
    bool m_pressed = false;
    bool m_dragging = false;
};
