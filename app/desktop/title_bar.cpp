/*
 * The constructor builds the widgets once, and after that the controller's `changed` signal runs
 * TitleBar::refresh, which turns the controller's fields into texts, icons and visibility. Clicks
 * travel the other way, as calls on the controller; no click handler touches a button's look, so
 * it follows at the next refresh. The frame-rate badge listens to a signal of its own and needs no
 * refresh of the bar for a new sample. A left press on the bar is followed until it has moved far
 * enough, and then the window manager takes over the drag.
 */
#include "desktop/title_bar.h"

#include "common/detached_task.h"
#include "common/icons.h"
#include "shell/app_locale.h"
#include "shell/app_style.h"
#include "shell/home_controller.h"

#include <QApplication>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace {
constexpr QRgb kIconColor = 0xFF1B1B21;

// The bar takes the colour scheme's primary container, or its primary colour when the scheme
// has no container colour.
QColor barColor() {
    // Asked for at each paint and not kept, so a changed scheme shows at the next repaint.
    const ColorScheme& scheme = appColors();
    return scheme.primaryContainer.isValid() ? scheme.primaryContainer : scheme.primary;
}
} // namespace

QWidget* HomePageState::buildTitleBar(QWidget* parent) {
    return new TitleBar(this, parent);
}

FpsBadge::FpsBadge(HomePageState* state, int pixelSize, QWidget* parent) : QLabel(parent), m_state(state) {
    setObjectName(QStringLiteral("fpsBadge"));
    // The side padding goes by a threshold: size 11 gets 8 px, size 10 gets 6 px.
    const int hPad = pixelSize >= 11 ? 8 : 6;
    setStyleSheet(QStringLiteral("QLabel { color: white; font-size: %1px; font-weight: 500; "
                                 "background: rgba(0, 0, 0, 138); border-radius: 4px; padding: 2px %2px; }")
                      .arg(pixelSize)
                      .arg(hPad));
    connect(state, &HomePageState::fpsSampled, this, &FpsBadge::refresh);
    refresh();
}

void FpsBadge::refresh() {
    if (!m_state) return;
    // Rounded to a whole number, so 59.6 reads "60 FPS" and 59.4 reads "59 FPS".
    const QString text = QStringLiteral("%1 FPS").arg(static_cast<qint64>(std::llround(m_state->currentFps)));
    setText(text);
    setAccessibleName(text);
}

// A right press ends here and never reaches QToolButton, so it cannot also count as a click and
// toggle the sound. The position is sent in screen coordinates because the receiver opens a menu
// there and knows nothing of this button's own coordinates.
void VolumeButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        event->accept();
        Q_EMIT secondaryPressed(event->globalPosition().toPoint());
        return;
    }
    QToolButton::mousePressEvent(event);
}

TitleBar::TitleBar(HomePageState* state, QWidget* parent) : QWidget(parent), m_state(state) {
    setObjectName(QStringLiteral("titleBar"));
    setFixedHeight(kHeight);
    setAttribute(Qt::WA_StyledBackground, false);

    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setBlurRadius(6);
    shadow->setOffset(0, 1);
    shadow->setColor(QColor(0, 0, 0, 40));
    setGraphicsEffect(shadow);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 0, 8, 0);
    row->setSpacing(0);

    m_name = new QLabel(this);
    m_name->setObjectName(QStringLiteral("titleBarName"));
    QFont nameFont = m_name->font();
    nameFont.setPointSize(14);
    nameFont.setWeight(QFont::DemiBold);
    m_name->setFont(nameFont);
    row->addWidget(m_name);
    row->addSpacing(12);

    m_back = addButton(QStringLiteral("titleBarBack"));
    m_back->setIcon(makeIcon(Icon::Back, QColor(kIconColor), 18));
    row->addWidget(m_back);
    m_gameTools = addButton(QStringLiteral("titleBarGameTools"));
    m_gameTools->setIcon(makeIcon(Icon::Puzzle, QColor(kAccentColor), 18));
    row->addWidget(m_gameTools);

    // The stretch takes up the spare width, so what follows stays at the right edge when the
    // buttons on the left are hidden.
    row->addStretch(1);

    m_fps = new FpsBadge(state, 11, this);
    row->addWidget(m_fps);

    m_volume = new VolumeButton(this);
    m_volume->setObjectName(QStringLiteral("titleBarVolume"));
    m_volume->setAutoRaise(true);
    m_volume->setMinimumSize(32, 32);
    m_volume->setIconSize(QSize(18, 18));
    m_volume->setCursor(Qt::PointingHandCursor);
    row->addWidget(m_volume);

    // No icon is set here: the pin and maximize icons depend on the window's state, and refresh()
    // chooses them.
    m_pin = addButton(QStringLiteral("titleBarPin"));
    row->addWidget(m_pin);
    row->addSpacing(8);
    m_minimize = addButton(QStringLiteral("titleBarMinimize"));
    m_minimize->setIcon(makeIcon(Icon::Minimize, QColor(kIconColor), 18));
    row->addWidget(m_minimize);
    m_maximize = addButton(QStringLiteral("titleBarMaximize"));
    row->addWidget(m_maximize);
    m_close = addButton(QStringLiteral("titleBarClose"));
    m_close->setIcon(makeIcon(Icon::Close, QColor(kIconColor), 18));
    row->addWidget(m_close);

    connect(m_back, &QToolButton::clicked, this, [this] {
        if (m_state) m_state->handleBack();
    });
    connect(m_gameTools, &QToolButton::clicked, this, [this] {
        if (!m_state) return;
        m_state->playClickSound();
        m_state->setGameToolsVisible(!m_state->gameToolsVisible);
    });
    connect(m_volume, &QToolButton::clicked, this, [this] {
        if (m_state) m_state->toggleSound();
    });
    connect(m_volume, &VolumeButton::secondaryPressed, this, [this](const QPoint& globalPos) {
        if (m_state) m_state->showVolumeMenu(globalPos);
    });
    // toggleAlwaysOnTop() gives a task that a click handler cannot wait for, so startTask runs it;
    // maximizing and closing work the same way.
    connect(m_pin, &QToolButton::clicked, this, [this] {
        if (m_state) startTask(m_state->toggleAlwaysOnTop());
    });
    connect(m_minimize, &QToolButton::clicked, this, [this] {
        if (m_state) m_state->minimize();
    });
    connect(m_maximize, &QToolButton::clicked, this, [this] {
        if (m_state) startTask(m_state->toggleMaximize());
    });
    connect(m_close, &QToolButton::clicked, this, [this] {
        if (m_state) startTask(m_state->close());
    });
    // The first refresh has to come last, since it uses the label and the buttons without checking
    // that they exist.
    connect(state, &HomePageState::changed, this, &TitleBar::refresh);
    refresh();
}

// The button gets its parent here but no place: the caller adds it to the row, and the order of
// those calls is the order on screen.
QToolButton* TitleBar::addButton(const QString& objectName) {
    auto* button = new QToolButton(this);
    button->setObjectName(objectName);
    button->setAutoRaise(true);
    button->setMinimumSize(32, 32);
    button->setIconSize(QSize(18, 18));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

void TitleBar::refresh() {
    if (!m_state) return;
    const HomePageState& s = *m_state;
    m_name->setText(AppLocale::t(QStringLiteral("appName")));
    // The texts are looked up on each refresh, so a new language appears without rebuilding the
    // bar. The tooltip doubles as the accessible name, as these buttons have only an icon.
    const auto tip = [](QAbstractButton* button, const QString& key) {
        button->setToolTip(AppLocale::t(key));
        button->setAccessibleName(button->toolTip());
    };
    tip(m_back, QStringLiteral("back"));
    tip(m_gameTools, QStringLiteral("gameTools"));
    tip(m_volume, QStringLiteral("volumeButton"));
    tip(m_minimize, QStringLiteral("minimize"));
    tip(m_close, QStringLiteral("close"));
    // In full screen the game is alone on the screen.
    setVisible(!(s.isPlaying && s.isGameFullScreen));
    m_back->setVisible(s.isPlaying);
    m_gameTools->setVisible(s.isPlaying);
    m_fps->setVisible(s.showFps);
    // Refreshed even while hidden, so the badge is up to date when it is switched on.
    m_fps->refresh();
    m_volume->setIcon(makeIcon(s.soundEnabled ? Icon::Speaker : Icon::SpeakerOff, QColor(kIconColor), 18));
    m_pin->setIcon(makeIcon(s.isAlwaysOnTop ? Icon::LockClosed : Icon::LockOpen, QColor(kIconColor), 18));
    // The lock icon shows the present state while the tooltip names what a click will do: a pinned
    // window has a closed lock and the text for unpinning. For maximize, both icon and tooltip
    // show the coming action.
    tip(m_pin, s.isAlwaysOnTop ? QStringLiteral("unpinOnTop") : QStringLiteral("pinOnTop"));
    m_maximize->setIcon(makeIcon(s.isMaximized ? Icon::Restore : Icon::Maximize, QColor(kIconColor), 18));
    tip(m_maximize, s.isMaximized ? QStringLiteral("restoreWindow") : QStringLiteral("maximize"));
}

void TitleBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), barColor());
}

void TitleBar::mousePressEvent(QMouseEvent* event) {
    // Pressing another button while the left one is held clears the flag and so gives up the drag.
    // The name and the FPS badge are plain labels that let presses through, so the window can be
    // dragged by them too.
    m_pressed = event->button() == Qt::LeftButton;
    m_pressPos = event->position().toPoint();
    event->accept();
}

void TitleBar::mouseMoveEvent(QMouseEvent* event) {
    if (!m_pressed || !(event->buttons() & Qt::LeftButton)) return;
    // The distance is the sum of both axes: with a threshold of 10, a move of 6 across and 4 down
    // is enough, while 5 and 4 still counts as an unsteady click.
    if ((event->position().toPoint() - m_pressPos).manhattanLength() < QApplication::startDragDistance())
        return;
    // Cleared before the drag starts, so one press starts at most one drag and its later moves
    // return at the top.
    m_pressed = false;
    if (m_state && m_state->services().windowManager) m_state->services().windowManager->startDragging();
}

void TitleBar::mouseReleaseEvent(QMouseEvent* event) {
    m_pressed = false;
    event->accept();
}

// A double click on the bar does nothing (no maximize as on system title bars).
void TitleBar::mouseDoubleClickEvent(QMouseEvent* event) {
    // The base class would pass a double click on as a press; without that, m_pressed stays false
    // and moving during the second click does not drag the window.
    event->accept();
}
