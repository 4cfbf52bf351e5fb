#include "shell/main_window.h"

#include "owngames/add_game_dialog.h"

#include "catalog/home_page.h"
#include "catalog/readable_ink.h"
#include "common/alert_dialog.h"
#include "compact/round_screen.h"
#include "compact/watch_home.h"
#include "player/game_screen.h"
#include "settings/background_picture.h"
#include "shell/home_controller.h"

#include <QDateTime>
#include <QDebug>
#include <QFileInfo>
#include <QLabel>
#include <QLoggingCategory>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {
QPointer<MainWindow>& theInstance() {
    static QPointer<MainWindow> window;
    return window;
}

// The page frame paints the window's background under the title bar and the body.
class PageFrame : public QWidget {
public:
    explicit PageFrame(MainWindow* window) : QWidget(window), m_window(window) {
        setObjectName(QStringLiteral("pageFrame"));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        if (m_window) m_window->paintBackground(painter, rect());
    }

private:
    QPointer<MainWindow> m_window;
};
} // namespace

MainWindow* MainWindow::instance() {
    return theInstance();
}

MainWindow::MainWindow(HomePageState* state, QWidget* parent) : QWidget(parent), m_state(state) {
    theInstance() = this;
    AlertDialog::setDefaultRoot(this);
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(QStringLiteral("Mosslight"));
    setWindowFlag(Qt::FramelessWindowHint);
    // A game's folder, archive or link dropped on the window is offered for adding.
    owngames::installDropTarget(this, state);

    m_outer = new QVBoxLayout(this);
    m_outer->setContentsMargins(0, 0, 0, 0);
    m_frame = new PageFrame(this);
    m_outer->addWidget(m_frame);
    m_column = new QVBoxLayout(m_frame);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    QWidget* titleBar = state->buildTitleBar(m_frame);
    m_column->addWidget(titleBar);
    m_body = new QStackedWidget(m_frame);
    m_body->setObjectName(QStringLiteral("body"));
    // The body never holds the window wider than the screen: on a watch-sized screen the normal
    // home page is cut at the right rather than pushing the window off the display.
    m_body->setMinimumSize(1, 1);
    m_column->addWidget(m_body, 1);
    m_home = new HomePage(state, m_body);
    m_gameScreen = new GameScreen(state, m_body);
    m_body->addWidget(m_home);
    m_body->addWidget(m_gameScreen);
    connect(state, &HomePageState::changed, this, [this] {
        syncBody();
        syncRoundScreen();
    });
    syncBody();
    syncRoundScreen();
    titleBar->raise(); // its shadow falls on the body

    m_notice = new QLabel(this);
    m_notice->setObjectName(QStringLiteral("notice"));
    m_notice->setWordWrap(true);
    m_notice->hide();
    m_noticeTimer = new QTimer(this);
    m_noticeTimer->setSingleShot(true);
    connect(m_noticeTimer, &QTimer::timeout, m_notice, &QWidget::hide);
    m_noticeAction = new QPushButton(m_notice);
    m_noticeAction->setObjectName(QStringLiteral("noticeAction"));
    m_noticeAction->setCursor(Qt::PointingHandCursor);
    m_noticeAction->setStyleSheet(QStringLiteral(
        "QPushButton#noticeAction { color: #C5CAFF; background: transparent; border: none; font-size: 14px; "
        "font-weight: 600; padding: 6px 10px; } QPushButton#noticeAction:focus { text-decoration: underline; "
        "}"));
    m_noticeAction->hide();
    connect(m_noticeAction, &QPushButton::clicked, this, [this] {
        auto callback = std::move(m_noticeCallback);
        m_noticeCallback = nullptr;
        m_noticeTimer->stop();
        m_notice->hide();
        if (callback) callback();
    });

    // The background follows the settings fields.
    if (m_state) connect(m_state, &HomePageState::changed, this, qOverload<>(&QWidget::update));
}

MainWindow::~MainWindow() = default;

void MainWindow::syncBody() {
    auto* game = static_cast<GameScreen*>(m_gameScreen);
    game->sync();
    const bool open = m_state->isPlaying && m_state->currentGameUrl.has_value();
    if (m_state->isWatchMode && !m_watchHome) {
        m_watchHome = new WatchHome(m_state, m_body);
        m_body->addWidget(m_watchHome);
    }
    QWidget* home = m_state->isWatchMode ? m_watchHome : m_home;
    m_body->setCurrentWidget(open ? m_gameScreen : home);
}

void MainWindow::syncRoundScreen() {
    const bool wrapped = m_roundWrapper != nullptr;
    if (m_state->isRoundScreen == wrapped) return;
    if (m_state->isRoundScreen) {
        m_outer->removeWidget(m_frame);
        m_roundWrapper = m_state->buildRoundScreenWrapper(m_frame, this);
        m_outer->addWidget(m_roundWrapper);
    } else {
        m_outer->removeWidget(m_roundWrapper);
        static_cast<RoundScreenWrapper*>(m_roundWrapper)->takePage(this);
        delete m_roundWrapper;
        m_roundWrapper = nullptr;
        m_outer->addWidget(m_frame);
    }
    if (m_notice && m_notice->isVisible()) m_notice->raise();
}

void MainWindow::showNotice(const QString& message, int durationMs, const QString& actionText,
                            std::function<void()> action) {
    showNotice(message, durationMs);
    m_noticeCallback = std::move(action);
    m_noticeAction->setText(actionText);
    m_noticeAction->setAccessibleName(actionText);
    m_noticeAction->show();
    placeNotice();
}

void MainWindow::showNotice(const QString& message, int durationMs, quint32 background) {
    m_noticeTimer->stop();
    m_notice->hide();
    m_noticeAction->hide();
    m_noticeCallback = nullptr;
    m_notice->setText(message);
    m_notice->setAccessibleName(message);
    const Argb fillColor = background ? background : 0xFF303034;
    const QColor fill = QColor::fromRgba(fillColor);
    // The usual light text, or a shade that reads on a lighter notice colour.
    const QColor ink = QColor::fromRgba(readableInk(0xFFF3EFF4, fillColor));
    m_notice->setStyleSheet(QStringLiteral("QLabel#notice { background: %1; color: %2; padding: 14px 24px; "
                                           "font-size: 14px; border-top-left-radius: 4px; "
                                           "border-top-right-radius: 4px; }")
                                .arg(fill.name(QColor::HexArgb), ink.name(QColor::HexRgb).toUpper()));
    placeNotice();
    m_notice->show();
    m_notice->raise();
    m_noticeTimer->start(durationMs);
}

void MainWindow::placeNotice() {
    m_notice->setFixedWidth(width());
    m_notice->setMinimumHeight(48);
    if (m_noticeAction->isVisibleTo(m_notice)) {
        m_noticeAction->adjustSize();
        // The text keeps clear of the button at its end.
        m_notice->setContentsMargins(0, 0, m_noticeAction->width() + 8, 0);
    } else {
        m_notice->setContentsMargins(0, 0, 0, 0);
    }
    m_notice->adjustSize();
    m_notice->move(0, height() - m_notice->height());
    if (m_noticeAction->isVisibleTo(m_notice))
        m_noticeAction->move(m_notice->width() - m_noticeAction->width() - 12,
                             (m_notice->height() - m_noticeAction->height()) / 2);
}

const QImage* MainWindow::backgroundPicture(const QString& path) {
    // Keyed by the file's time and size too: an import may write a new picture under the same name.
    const QFileInfo info(path);
    const QString key = path + QLatin1Char('|') + QString::number(info.lastModified().toMSecsSinceEpoch()) +
                        QLatin1Char('|') + QString::number(info.size());
    // Decoded no larger than the screen needs: a huge picture never lands in memory whole.
    const QScreen* display = screen();
    const QSize screenSize =
        (display ? display->size() : size()) * (display ? display->devicePixelRatio() : devicePixelRatioF());
    if (key != m_picturePath || screenSize != m_pictureScreen) {
        m_picturePath = key;
        m_pictureScreen = screenSize;
        QString error;
        m_picture = background::decodeForScreen(path, screenSize, &error);
        if (m_picture.isNull())
            qWarning().noquote() << "[Background] Cannot show the picture" << path << ":" << error;
    }
    return &m_picture;
}

// Silent unless asked for (QT_LOGGING_RULES="mosslight.startup.debug=true"): the moment the window
// first paints, for whoever looks at what the start does before it.
Q_LOGGING_CATEGORY(startupLog, "mosslight.startup", QtInfoMsg)

void MainWindow::paintEvent(QPaintEvent*) {
    // What shows is painted by the page frame (and the square presentation around it).
    if (!m_firstFrameShown) qCDebug(startupLog, "[Startup] First frame painted");
    m_firstFrameShown = true;
}

void MainWindow::paintBackground(QPainter& painter, const QRect& area) {
    if (!m_state) {
        painter.fillRect(area, QColor::fromRgba(0xFFF5F5F5));
        return;
    }
    const Background background = m_state->getBackground();
    const QImage* picture =
        background.kind == Background::Kind::Picture ? backgroundPicture(background.picturePath) : nullptr;
    // A picture that can no longer be read shows the theme instead.
    const Background theme = backgroundFor(m_state->theme, m_state->customThemeColor, std::nullopt, {});
    ::paintBackground(painter, area, background, picture, theme);
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (m_notice->isVisible()) placeNotice();
}
