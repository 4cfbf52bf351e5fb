/*
 * Draws a round button that floats over its parent and tells a tap from a drag. A press records
 * where it began, a move becomes a drag once the pointer has gone far enough, and the release
 * either stores the new position in the state or lets QToolButton raise the click that toggles the
 * tools panel. The constructor does not position the button; place() does that from the stored
 * offset.
 */
#include "tools/floating_tools_button.h"

#include "common/icons.h"
#include "shell/app_locale.h"
#include "shell/home_controller.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

FloatingToolsButton::FloatingToolsButton(HomePageState* state, QWidget* parent)
    : QToolButton(parent), m_state(state) {
    setObjectName(QStringLiteral("floatingToolsButton"));
    setFixedSize(kSize, kSize);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    const QString text = AppLocale::t(QStringLiteral("gameTools"));
    setToolTip(text);
    setAccessibleName(text);
    connect(this, &QToolButton::clicked, this, [this] {
        if (!m_state) return;
        m_state->playClickSound();
        m_state->setGameToolsVisible(!m_state->gameToolsVisible);
    });
}

// The limits are held at 0 or above because std::clamp needs its upper bound not to be under the
// lower one. With the 44 wide button, a parent 400 wide gives a maxX of 356, and one 30 wide gives
// 0 instead of -14.
QPoint FloatingToolsButton::clamped(QPoint topLeft) const {
    if (!parentWidget()) return topLeft;
    const int maxX = std::max(0, parentWidget()->width() - width());
    const int maxY = std::max(0, parentWidget()->height() - height());
    return {std::clamp(topLeft.x(), 0, maxX), std::clamp(topLeft.y(), 0, maxY)};
}

// Only the shown position is clamped. The stored offset stays as it was, so a view that shrinks
// and grows again gets the button back at its old place. The texts are read again to follow the
// language.
void FloatingToolsButton::place() {
    if (!m_state) return;
    const QPointF offset = m_state->mobileToolsOffset;
    move(clamped(
        QPoint(static_cast<int>(std::lround(offset.x())), static_cast<int>(std::lround(offset.y())))));
    const QString text = AppLocale::t(QStringLiteral("gameTools"));
    setToolTip(text);
    setAccessibleName(text);
}

void FloatingToolsButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QToolButton::mousePressEvent(event);
    m_pressed = true;
    m_dragging = false;
    // Kept in the button's own coordinates, so the grabbed point stays under the pointer during
    // the drag.
    m_pressOffset = event->position().toPoint();
    m_pressGlobal = event->globalPosition().toPoint();
    QToolButton::mousePressEvent(event);
}

void FloatingToolsButton::mouseMoveEvent(QMouseEvent* event) {
    if (!m_pressed) return QToolButton::mouseMoveEvent(event);
    const QPoint global = event->globalPosition().toPoint();
    // Distance is measured in global coordinates, as local ones shift while the button moves. Once
    // m_dragging is set, coming back near the start does not undo the drag.
    if (!m_dragging && (global - m_pressGlobal).manhattanLength() < QApplication::startDragDistance()) return;
    m_dragging = true;
    setDown(false);
    move(clamped(parentWidget()->mapFromGlobal(global) - m_pressOffset));
}

void FloatingToolsButton::mouseReleaseEvent(QMouseEvent* event) {
    const bool dragged = m_dragging;
    m_pressed = false;
    m_dragging = false;
    if (dragged) {
        // A drag is no click: the button stays where it was dropped.
        setDown(false);
        // The base handler is skipped on this path, since it is what would emit clicked and toggle
        // the panel.
        event->accept();
        if (m_state) m_state->setMobileToolsOffset(QPointF(pos()));
        return;
    }
    QToolButton::mouseReleaseEvent(event);
}

void FloatingToolsButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The 2 pixel inset leaves room for the outer half of the focus ring, whose pen is 3 wide.
    const QRectF box = QRectF(rect()).adjusted(2, 2, -2, -2);
    painter.setPen(QPen(QColor(255, 255, 255, hasFocus() ? 255 : 170), hasFocus() ? 3 : 1.5));
    painter.setBrush(QColor(30, 30, 40, isDown() ? 230 : 190));
    painter.drawEllipse(box);
    paintIcon(painter, Icon::Puzzle, box.adjusted(10, 10, -10, -10), QColor(0xFFC5CAFF));
}
