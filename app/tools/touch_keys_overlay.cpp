/*
 * Shows round keys over the game view and turns touch, mouse and keyboard input on them into key
 * presses for the page. sync() reads the layout from the controller, rebuild() makes one button
 * per key and place() turns its fractions into pixels. Buttons report back through pressKey(), or
 * through moved() and chooseKey() while the keys are being laid out; those changes live only in
 * the buttons until finishEditing(true) stores them. A button remembers whether it holds its key
 * down, so that whatever takes it away can lift the key first.
 */
#include "tools/touch_keys_overlay.h"

#include "common/alert_dialog.h"
#include "common/detached_task.h"
#include "player/game_view.h"
#include "shell/app_locale.h"
#include "shell/home_controller.h"
#include "tools/key_names.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTouchEvent>

#include <algorithm>
#include <cmath>

namespace {
constexpr int kMinButtonPx = 36;

// Both pointers are guarded because the dialog stays open while other code runs: a rebuild can
// delete the button before the user has chosen.
QCoro::Task<> askForKey(QPointer<TouchKeysOverlay> overlay, QPointer<TouchKeyButton> button) {
    auto* dialog = new AlertDialog;
    dialog->setObjectName(QStringLiteral("touchKeyChooser"));
    dialog->setTitle(AppLocale::t(QStringLiteral("toolsChooseKey")));
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("touchKeyChoices"));
    content->setStyleSheet(QStringLiteral(
        "QWidget#touchKeyChoices QPushButton { color: #1B1B21; background: #E3E1EC; border: none; "
        "border-radius: 6px;"
        " padding: 6px 4px; font-size: 13px; }"
        "QWidget#touchKeyChoices QPushButton:hover { background: #DEE0FF; }"
        "QWidget#touchKeyChoices QPushButton:focus { border: 2px solid #4355B9; }"
        "QWidget#touchKeyChoices QPushButton[current=\"true\"] { background: #4355B9; color: white; }"));
    auto* grid = new QGridLayout(content);
    grid->setSpacing(4);
    const QStringList& keys = keynames::choosableKeys();
    for (int i = 0; i < keys.size(); ++i) {
        auto* choice = new QPushButton(keynames::defaultLabel(keys[i]), content);
        choice->setObjectName(QStringLiteral("chooseKey_") +
                              (keys[i] == QLatin1String(" ") ? QStringLiteral("Space") : keys[i]));
        choice->setAccessibleName(keynames::defaultLabel(keys[i]));
        choice->setMinimumWidth(44);
        choice->setProperty("current", keys[i] == button->key().key);
        // The dialog's result is the position in choosableKeys(), turned back into a key name
        // after the await.
        QObject::connect(choice, &QPushButton::clicked, dialog, [dialog, i] { dialog->done(i); });
        // Eight to a row: index 10 lands in row 1, column 2.
        grid->addWidget(choice, i / 8, i % 8);
    }
    dialog->setContent(content);
    dialog->addAction(AppLocale::t(QStringLiteral("cancel")), AlertDialog::Dismissed);
    const int chosen = co_await dialog->run();
    if (!overlay || !button || chosen < 0 || chosen >= keys.size()) co_return;
    // The copy keeps position and size; only name and label are replaced. The choice is not stored
    // until the laying out is finished.
    TouchKey key = button->key();
    key.key = keys[chosen];
    key.label = keynames::defaultLabel(key.key);
    button->setKey(key);
}
} // namespace

TouchKeysOverlay::TouchKeysOverlay(HomePageState* state, QWidget* host)
    : QObject(host), m_state(state), m_host(host) {
    // The bar, like the buttons later, is a child of the host widget and not of this object, so it
    // lies among the host's widgets and can be raised over the view.
    m_editBar = new QFrame(host);
    m_editBar->setObjectName(QStringLiteral("touchKeysEditBar"));
    m_editBar->setAttribute(Qt::WA_StyledBackground, true);
    m_editBar->setStyleSheet(
        QStringLiteral("QFrame#touchKeysEditBar { background: rgba(20, 20, 28, 220); border-radius: 10px; }"
                       "QFrame#touchKeysEditBar QLabel { color: white; font-size: 13px; }"
                       "QFrame#touchKeysEditBar QPushButton { color: #1B1B21; background: #DEE0FF; border: "
                       "none; border-radius: 8px;"
                       " padding: 6px 12px; font-size: 13px; }"
                       "QFrame#touchKeysEditBar QPushButton:focus { border: 2px solid white; }"));
    auto* row = new QHBoxLayout(m_editBar);
    row->setContentsMargins(12, 6, 8, 6);
    m_editHint = new QLabel(m_editBar);
    m_editHint->setWordWrap(true);
    row->addWidget(m_editHint, 1);
    m_reset = new QPushButton(m_editBar);
    m_reset->setObjectName(QStringLiteral("touchKeysReset"));
    m_done = new QPushButton(m_editBar);
    m_done->setObjectName(QStringLiteral("touchKeysDone"));
    row->addWidget(m_reset);
    row->addWidget(m_done);
    m_editBar->hide();
    connect(m_done, &QPushButton::clicked, this, [this] { finishEditing(true); });
    connect(m_reset, &QPushButton::clicked, this, [this] {
        if (!m_state) return;
        m_state->resetTouchKeys();
        // sync() does not read the keys again during a laying out, so the layout after the reset
        // is fetched and built here.
        m_keys = m_state->currentTouchKeys();
        rebuild();
    });
}

TouchKeysOverlay::~TouchKeysOverlay() {
    releaseAll();
}

bool TouchKeysOverlay::editing() const {
    return m_state && m_state->touchKeysEditing;
}

void TouchKeysOverlay::sync(GameView* view, const QRect& viewRect) {
    if (!m_state) return;
    const bool show =
        view && m_state->isPlaying && m_state->virtualKeyboardEnabled && !m_state->gameToolsVisible;
    const QString gameId = m_state->currentGameId.value_or(QString());
    const bool editingNow = show && m_state->touchKeysEditing;
    m_viewRect = viewRect;
    // When the tools panel opens during a laying out, touchKeysEditing stays set, so the moved
    // buttons are kept and come back as they were. When the laying out has ended, m_keys is
    // emptied instead, so that the stored keys count as changed at the next showing.
    if (!show) {
        // Hidden keys hold nothing down; they are read again when they show, and a laying out
        // left this way is dropped.
        if (m_wasEditing && !m_state->touchKeysEditing) m_keys.clear();
        m_wasEditing = false;
        releaseAll();
        for (TouchKeyButton* button : m_buttons)
            button->hide();
        m_editBar->hide();
        return;
    }
    // A laying out that ended without "完成" (Escape, leaving the game) is dropped: the stored
    // layout shows again.
    const bool cancelled = m_wasEditing && !editingNow;
    m_wasEditing = editingNow;
    // A new game, a new language or a layout stored elsewhere: the keys are read again, unless the
    // user is moving them right now.
    if (!editingNow || view != m_view || gameId != m_gameId) {
        std::vector<TouchKey> keys = m_state->currentTouchKeys();
        if (view != m_view || gameId != m_gameId || keys != m_keys || cancelled) {
            // Must come before m_view is replaced: the key-up has to reach the view that got the
            // key-down.
            releaseAll();
            m_keys = std::move(keys);
            m_view = view;
            m_gameId = gameId;
            rebuild();
        }
    }
    // Shown before place() runs, because place() raises only visible buttons and sizes only a
    // visible bar.
    for (TouchKeyButton* button : m_buttons)
        button->show();
    m_editBar->setVisible(editingNow);
    if (editingNow) {
        // Set at each sync and not once in the constructor, so the texts follow a change of
        // language.
        m_editHint->setText(AppLocale::t(QStringLiteral("toolsKeysEditHint")));
        m_done->setText(AppLocale::t(QStringLiteral("toolsKeysDone")));
        m_done->setAccessibleName(m_done->text());
        m_reset->setText(AppLocale::t(QStringLiteral("toolsKeysReset")));
        m_reset->setAccessibleName(m_reset->text());
    }
    place();
}

// Deleting a button does not send its key up. Where keys may be held, releaseAll() has to come
// first, as in sync().
void TouchKeysOverlay::rebuild() {
    for (TouchKeyButton* button : m_buttons)
        delete button;
    m_buttons.clear();
    if (!m_host) return;
    for (size_t i = 0; i < m_keys.size(); ++i) {
        auto* button = new TouchKeyButton(this, static_cast<int>(i), m_host);
        button->setKey(m_keys[i]);
        m_buttons.push_back(button);
    }
    place();
}

void TouchKeysOverlay::place() {
    const int shorter = std::min(m_viewRect.width(), m_viewRect.height());
    for (TouchKeyButton* button : m_buttons) {
        // x and y are the centre as fractions of the view; size is a fraction of its shorter side.
        // In an 800 by 600 view at the origin, x 0.25 and size 0.1 give a side of 60, a centre at
        // 200 and a left edge at 170.
        const TouchKey& key = button->key();
        const int side = std::max(kMinButtonPx, static_cast<int>(std::lround(key.size * shorter)));
        const int cx = m_viewRect.left() + static_cast<int>(std::lround(key.x * m_viewRect.width()));
        const int cy = m_viewRect.top() + static_cast<int>(std::lround(key.y * m_viewRect.height()));
        // Keeps the button inside the view. The inner max matters when the view is smaller than
        // the button: std::clamp must not get an upper bound below the lower one.
        const int x = std::clamp(cx - side / 2, m_viewRect.left(),
                                 std::max(m_viewRect.left(), m_viewRect.right() - side));
        const int y = std::clamp(cy - side / 2, m_viewRect.top(),
                                 std::max(m_viewRect.top(), m_viewRect.bottom() - side));
        button->setGeometry(x, y, side, side);
        if (button->isVisible()) button->raise();
    }
    if (m_editBar->isVisible()) {
        // Leaves 8 pixels at either side: a view 400 wide gives a bar of 384, and from 576 up it
        // stays at 560.
        const int width = std::min(m_viewRect.width() - 16, 560);
        m_editBar->setFixedWidth(width);
        m_editBar->adjustSize();
        m_editBar->move(m_viewRect.left() + (m_viewRect.width() - width) / 2, m_viewRect.top() + 8);
        m_editBar->raise();
    }
}

void TouchKeysOverlay::releaseAll() {
    for (TouchKeyButton* button : m_buttons)
        button->release();
}

void TouchKeysOverlay::pressKey(TouchKeyButton* button, bool down) {
    if (m_view) m_view->sendKey(button->key().key, down);
}

void TouchKeysOverlay::moved(TouchKeyButton* button, QPoint centre) {
    // Without an area the divisions below would have a zero divisor.
    if (m_viewRect.width() <= 0 || m_viewRect.height() <= 0) return;
    TouchKey key = button->key();
    // The reverse of place(): a centre at 400 in a view 800 wide that starts at 0 is stored as
    // 0.5. A drag beyond the edge stops at 0 or 1.
    key.x = std::clamp(double(centre.x() - m_viewRect.left()) / m_viewRect.width(), 0.0, 1.0);
    key.y = std::clamp(double(centre.y() - m_viewRect.top()) / m_viewRect.height(), 0.0, 1.0);
    button->setKey(key);
    place();
}

void TouchKeysOverlay::chooseKey(TouchKeyButton* button) {
    startTask(askForKey(this, button));
}

void TouchKeysOverlay::finishEditing(bool keep) {
    if (!m_state) return;
    if (keep) {
        std::vector<TouchKey> keys;
        for (TouchKeyButton* button : m_buttons)
            keys.push_back(button->key());
        // Both fields are set before storeTouchKeys() announces the change, so a sync() that
        // follows takes this neither for a cancel nor for a new layout, and the buttons stay.
        m_keys = keys;
        m_wasEditing = false;
        m_state->touchKeysEditing = false;
        m_state->storeTouchKeys(keys);
    } else {
        // m_wasEditing is left set, which is how the next sync() recognises the cancel and brings
        // the stored layout back.
        m_state->touchKeysEditing = false;
        m_state->setState();
    }
}

TouchKeyButton::TouchKeyButton(TouchKeysOverlay* overlay, int index, QWidget* parent)
    : QWidget(parent), m_overlay(overlay), m_index(index) {
    setObjectName(QStringLiteral("touchKey%1").arg(index));
    setAttribute(Qt::WA_AcceptTouchEvents);
    // Focus comes by Tab only, so a click or touch on a key does not take the keyboard from the
    // game page.
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
}

void TouchKeyButton::setKey(const TouchKey& key) {
    m_key = key;
    const QString name = AppLocale::t(QStringLiteral("toolsKeyName")).arg(key.label);
    setAccessibleName(name);
    setToolTip(name);
    update();
}

void TouchKeyButton::press(QPoint at) {
    m_pressed = true;
    m_moved = false;
    m_pressAt = at;
    // Where the finger lies relative to the centre; drag() takes it off again so the button does
    // not jump under the finger.
    m_grab = at - rect().center();
    if (m_overlay->editing()) return;
    // Pairs each key-down with one key-up: a second press before the lift sends nothing.
    if (!m_held) {
        m_held = true;
        m_overlay->pressKey(this, true);
    }
    update();
}

void TouchKeyButton::drag(QPoint at) {
    if (!m_pressed || !m_overlay->editing()) return;
    // Below the drag distance the press still counts as a tap, and lift() opens the chooser. Once
    // it is passed, even small moves are followed.
    if (!m_moved && (at - m_pressAt).manhattanLength() < QApplication::startDragDistance()) return;
    m_moved = true;
    // Positions are relative to the button, which itself moves, so they are mapped to the host
    // before they become the new centre.
    m_overlay->moved(this, mapToParent(at - m_grab));
}

void TouchKeyButton::lift() {
    const bool wasTap = m_pressed && !m_moved;
    m_pressed = false;
    if (m_overlay->editing()) {
        if (wasTap) m_overlay->chooseKey(this);
        return;
    }
    release();
}

// May be called repeatedly: lifting, hiding, losing focus and releaseAll() can all follow one
// press, and only the first sends the key up.
void TouchKeyButton::release() {
    m_pressed = false;
    if (!m_held) return;
    m_held = false;
    m_overlay->pressKey(this, false);
    update();
}

bool TouchKeyButton::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel: {
        auto* touch = static_cast<QTouchEvent*>(event);
        const QList<QEventPoint>& points = touch->points();
        if (event->type() == QEvent::TouchCancel) {
            lift();
        } else if (!points.isEmpty()) {
            // One finger works one button. Qt gives each widget the points that began on it, so
            // several keys can be held at once.
            const QEventPoint& point = points.first();
            const QPoint at = point.position().toPoint();
            if (point.state() == QEventPoint::Pressed)
                press(at);
            else if (point.state() == QEventPoint::Updated)
                drag(at);
            else if (point.state() == QEventPoint::Released)
                lift();
        }
        // Accepting the touch makes Qt send its later points here and keeps it from also turning
        // them into mouse presses.
        event->accept();
        return true;
    }
    case QEvent::MouseButtonPress:
    // Qt sends a double click in place of the second press, so quick tapping would lose presses
    // without this case.
    case QEvent::MouseButtonDblClick: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) press(mouse->position().toPoint());
        return true;
    }
    case QEvent::MouseMove:
        drag(static_cast<QMouseEvent*>(event)->position().toPoint());
        return true;
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) lift();
        return true;
    // A hidden button will not see the finger lift, so its key goes up now.
    case QEvent::Hide:
        release();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

// Repeats are left out, so holding Space keeps the game's key down instead of pressing it again
// and again.
void TouchKeyButton::keyPressEvent(QKeyEvent* event) {
    // A focused key is worked by Space or Enter like a button.
    if ((event->key() == Qt::Key_Space || event->key() == Qt::Key_Return) && !event->isAutoRepeat()) {
        if (m_overlay->editing())
            m_overlay->chooseKey(this);
        else
            press(rect().center());
        return;
    }
    QWidget::keyPressEvent(event);
}

void TouchKeyButton::keyReleaseEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Space || event->key() == Qt::Key_Return) && !event->isAutoRepeat()) {
        if (!m_overlay->editing()) release();
        return;
    }
    QWidget::keyReleaseEvent(event);
}

void TouchKeyButton::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    // The key that held it down goes elsewhere now: nothing stays pressed in the page.
    if (!m_overlay->editing()) release();
    update();
}

void TouchKeyButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The widest outline is 3 pixels, half of it outside the line drawn; the inset of 1.5 keeps it
    // from being cut off.
    const QRectF box = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
    const bool editing = m_overlay->editing();
    painter.setPen(QPen(editing ? QColor(0xFFFFD166) : QColor(255, 255, 255, hasFocus() ? 255 : 200),
                        hasFocus() || editing ? 3 : 1.5, editing ? Qt::DashLine : Qt::SolidLine));
    painter.setBrush(m_held ? QColor(102, 126, 234, 230) : QColor(20, 20, 28, 150));
    painter.drawEllipse(box);
    QFont font = painter.font();
    // Labels longer than two characters get smaller type: on a 60 pixel key the box is 57 high, so
    // "Space" is set at 13 pixels and "A" at 22.
    font.setPixelSize(std::max(11, static_cast<int>(box.height() * (m_key.label.size() > 2 ? 0.24 : 0.4))));
    font.setWeight(QFont::DemiBold);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(box, Qt::AlignCenter, m_key.label);
}
