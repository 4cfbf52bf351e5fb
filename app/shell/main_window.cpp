#include "shell/main_window.h"

#include "player/game_screen.h"
#include "shell/home_controller.h"

#include <QLabel>
#include <QPainter>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {
QPointer<MainWindow>& theInstance() {
    static QPointer<MainWindow> window;
    return window;
}
} // namespace

MainWindow* MainWindow::instance() {
    return theInstance();
}

MainWindow::MainWindow(HomePageState* state, QWidget* parent) : QWidget(parent), m_state(state) {
    theInstance() = this;
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(QStringLiteral("Mosslight"));
    setWindowFlag(Qt::FramelessWindowHint);
    setMinimumSize(400, 300);

    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    QWidget* titleBar = state->buildTitleBar(this);
    m_column->addWidget(titleBar);
    m_body = new QStackedWidget(this);
    m_body->setObjectName(QStringLiteral("body"));
    m_column->addWidget(m_body, 1);
    buildBody(state, m_body);
    titleBar->raise(); // its shadow falls on the body

    m_notice = new QLabel(this);
    m_notice->setObjectName(QStringLiteral("notice"));
    m_notice->setWordWrap(true);
    m_notice->hide();
    m_noticeTimer = new QTimer(this);
    m_noticeTimer->setSingleShot(true);
    connect(m_noticeTimer, &QTimer::timeout, m_notice, &QWidget::hide);
}

MainWindow::~MainWindow() = default;

void MainWindow::showNotice(const QString& message, int durationMs, quint32 background) {
    m_noticeTimer->stop();
    m_notice->hide();
    m_notice->setText(message);
    m_notice->setAccessibleName(message);
    m_notice->setStyleSheet(
        QStringLiteral("QLabel#notice { background: #%1; color: white; padding: 14px 16px; "
                       "border-radius: 4px; font-size: 14px; }")
            .arg(background, 8, 16, QLatin1Char('0')));
    placeNotice();
    m_notice->show();
    m_notice->raise();
    m_noticeTimer->start(durationMs);
}

void MainWindow::placeNotice() {
    const int margin = 0;
    const int width = this->width() - 2 * margin;
    m_notice->setFixedWidth(width);
    m_notice->adjustSize();
    m_notice->move(margin, height() - m_notice->height() - margin);
}

void MainWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0xFFF5F7FA));
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (m_notice->isVisible()) placeNotice();
}
