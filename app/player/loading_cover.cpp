#include "player/loading_cover.h"

#include "shell/app_locale.h"

#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Circular progress indicator: an arc turning once a second while visible. It steps ten times a
// second, not at the display rate: once the window holds a web view, every repaint of any widget
// composes the whole window through OpenGL, and on software rendering a 60 Hz indicator took the
// processor away from the page it waits for (the load took almost twice as long).
class Spinner : public QWidget {
public:
    explicit Spinner(QWidget* parent) : QWidget(parent) {
        setFixedSize(60, 60);
        m_timer.setInterval(100);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            m_angle = (m_angle + 36) % 360;
            update();
        });
    }

protected:
    void showEvent(QShowEvent*) override { m_timer.start(); }
    void hideEvent(QHideEvent*) override { m_timer.stop(); }
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPen pen(QColor(0xFF667EEA));
        pen.setWidth(3);
        pen.setCapStyle(Qt::RoundCap);
        painter.setPen(pen);
        const QRectF box = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
        painter.drawArc(box, -m_angle * 16, 270 * 16);
    }

private:
    QTimer m_timer;
    int m_angle = 0;
};

} // namespace

LoadingCover::LoadingCover(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("loadingCover"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#loadingCover { background: white; }"));
    auto* column = new QVBoxLayout(this);
    column->setSpacing(24);
    column->addStretch(1);
    auto* spinner = new Spinner(this);
    spinner->setAccessibleName(AppLocale::t(QStringLiteral("loading")));
    column->addWidget(spinner, 0, Qt::AlignHCenter);
    auto* label = new QLabel(AppLocale::t(QStringLiteral("loading")), this);
    label->setObjectName(QStringLiteral("loadingLabel"));
    label->setStyleSheet(QStringLiteral("color: #757575; font-size: 16px;"));
    column->addWidget(label, 0, Qt::AlignHCenter);
    column->addStretch(1);
}
