#include "compact/round_screen.h"

#include "compact/device_mode.h"
#include "shell/home_controller.h"

#include <QPainter>
#include <QPainterPath>

namespace {
// Paints black outside the circle with a smooth edge; the page's mask alone would leave it jagged.
// Clicks go through to the page.
class RoundEdge : public QWidget {
public:
    explicit RoundEdge(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setObjectName(QStringLiteral("roundScreenEdge"));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath outside;
        outside.addRect(rect());
        QPainterPath circle;
        circle.addEllipse(QRectF(rect()));
        p.fillPath(outside.subtracted(circle), Qt::black);
    }
};
} // namespace

QWidget* HomePageState::buildRoundScreenWrapper(QWidget* page, QWidget* parent) {
    return new RoundScreenWrapper(page, parent);
}

RoundScreenWrapper::RoundScreenWrapper(QWidget* page, QWidget* parent) : QWidget(parent), m_page(page) {
    setObjectName(QStringLiteral("roundScreenWrapper"));
    page->setParent(this);
    page->show();
    m_edge = new RoundEdge(this);
    m_edge->raise();
    place();
}

QWidget* RoundScreenWrapper::takePage(QWidget* newParent) {
    QWidget* page = m_page;
    m_page = nullptr;
    if (page) {
        page->clearMask();
        page->setParent(newParent);
        page->show();
    }
    return page;
}

void RoundScreenWrapper::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), Qt::black);
}

void RoundScreenWrapper::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
}

void RoundScreenWrapper::place() {
    if (!m_page) return;
    const QRect square = roundScreenSquare(size()).toRect();
    m_page->setGeometry(square);
    // One pixel larger than the circle: the edge widget draws the smooth border over it.
    m_page->setMask(QRegion(QRect(-1, -1, square.width() + 2, square.height() + 2), QRegion::Ellipse));
    m_edge->setGeometry(square);
    m_edge->raise();
}
