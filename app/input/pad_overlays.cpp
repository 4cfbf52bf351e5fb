#include "input/pad_overlays.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

PadPointer::PadPointer(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("padPointer"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(26, 30);
}

void PadPointer::pointAt(QPointF tip) {
    // The tip of the arrow is 2 px inside the widget's top left corner.
    move(int(tip.x()) - 2, int(tip.y()) - 2);
}

void PadPointer::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath arrow;
    arrow.moveTo(2, 2);
    arrow.lineTo(2, 24);
    arrow.lineTo(8, 18.5);
    arrow.lineTo(12.5, 28);
    arrow.lineTo(16.5, 26);
    arrow.lineTo(12, 17);
    arrow.lineTo(20, 17);
    arrow.closeSubpath();
    // White with a dark edge and a ring: seen on light and dark pages alike.
    p.setPen(QPen(QColor(20, 20, 20), 2));
    p.setBrush(Qt::white);
    p.drawPath(arrow);
}

PadLegend::PadLegend(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("padLegend"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(14, 10, 14, 12);
    column->setSpacing(4);
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("padLegendTitle"));
    m_title->setStyleSheet(QStringLiteral("color: white; font-weight: bold; font-size: 14px;"));
    m_lines = new QLabel(this);
    m_lines->setObjectName(QStringLiteral("padLegendLines"));
    m_lines->setStyleSheet(QStringLiteral("color: white; font-size: 13px;"));
    m_lines->setTextFormat(Qt::PlainText);
    column->addWidget(m_title);
    column->addWidget(m_lines);
}

void PadLegend::setLines(const QString& title, const QStringList& lines) {
    m_title->setText(title);
    m_lines->setText(lines.join(u'\n'));
    setAccessibleName(title);
    setAccessibleDescription(lines.join(QStringLiteral(", ")));
    adjustSize();
    place();
}

void PadLegend::place() {
    move(16, 16);
    raise();
}

void PadLegend::paintEvent(QPaintEvent*) {
    // A dark plate of its own: the legend reads the same over every page and every theme.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 200));
    p.drawRoundedRect(rect(), 10, 10);
}
