/*
 * Paints two charts of daily active time from a list of seconds, where a value's position is its
 * day's distance from m_first. setDays() stores the list, rewrites the accessible description and
 * asks for a repaint; painting and tips then read only what is stored. The bars look up the
 * largest value whenever one is measured, while the calendar keeps it in m_max and turns each
 * day's share of it into a shade. Tips turn the pointer's position back into a list position.
 */
#include "history/history_charts.h"

#include "history/history_text.h"
#include "shell/app_locale.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>

namespace {

const QColor kBar(0xFF667EEA);
const QColor kAxis(0xFFBDBDBD);
const QColor kInk(0xFF46464F);

// Leaves out days without play, so a year with two days of play reads as two entries, and one with
// none as an empty text.
QString describe(QDate first, const QList<qint64>& values) {
    QStringList days;
    for (int i = 0; i < values.size(); ++i) {
        if (values[i] > 0)
            days.append(AppLocale::t(QStringLiteral("chartDayTip"))
                            .arg(first.addDays(i).toString(Qt::ISODate), history::durationText(values[i])));
    }
    return days.join(QStringLiteral("; "));
}

} // namespace

DayBarsChart::DayBarsChart(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("dayBarsChart"));
    setAccessibleName(AppLocale::t(QStringLiteral("gameLast30Days")));
    setMouseTracking(true);
}

void DayBarsChart::setDays(QDate firstDay, QList<qint64> seconds) {
    m_first = firstDay;
    m_values = std::move(seconds);
    setAccessibleDescription(describe(m_first, m_values));
    update();
}

QRectF DayBarsChart::plotArea() const {
    // The 18 pixels below hold the date labels: a gap of 2 and a height of 14.
    return QRectF(rect()).adjusted(4, 6, -4, -18);
}

QRectF DayBarsChart::barRect(int index) const {
    // This test also protects the lines below: past it the list is not empty and its largest value
    // is above 0, so neither division is by zero.
    if (index < 0 || index >= m_values.size() || m_values[index] <= 0) return {};
    const qint64 top = *std::max_element(m_values.begin(), m_values.end());
    const QRectF area = plotArea();
    const qreal slot = area.width() / m_values.size();
    // In an area 96 high with a top of 3600 seconds, 1800 gives 48 pixels. Ten seconds would give
    // 0.27 and are raised to 2, so a short day still shows.
    const qreal height = std::max<qreal>(2.0, area.height() * m_values[index] / qreal(top));
    // The bar takes the middle 70 percent of its slot, with 15 percent left free on either side.
    return QRectF(area.left() + slot * index + slot * 0.15, area.bottom() - height, slot * 0.7, height);
}

void DayBarsChart::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF area = plotArea();
    p.setPen(QPen(kAxis, 1));
    p.drawLine(area.bottomLeft(), area.bottomRight());
    p.setPen(Qt::NoPen);
    p.setBrush(kBar);
    for (int i = 0; i < m_values.size(); ++i) {
        const QRectF bar = barRect(i);
        if (!bar.isEmpty()) p.drawRoundedRect(bar, 2, 2);
    }
    if (m_values.isEmpty()) return;
    QFont font = p.font();
    font.setPixelSize(10);
    p.setFont(font);
    p.setPen(kInk);
    const QRectF labels(area.left(), area.bottom() + 2, area.width(), 14);
    p.drawText(labels, Qt::AlignLeft | Qt::AlignVCenter, m_first.toString(QStringLiteral("MM-dd")));
    p.drawText(labels, Qt::AlignRight | Qt::AlignVCenter,
               m_first.addDays(m_values.size() - 1).toString(QStringLiteral("MM-dd")));
}

bool DayBarsChart::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip && !m_values.isEmpty()) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QRectF area = plotArea();
        // The whole slot answers, not just the bar: with slots 10.4 wide and the area starting at
        // 4, x = 30 gives day 2. A day without play has its tip too.
        const int index = int((help->pos().x() - area.left()) / (area.width() / m_values.size()));
        if (index >= 0 && index < m_values.size())
            QToolTip::showText(help->globalPos(),
                               AppLocale::t(QStringLiteral("chartDayTip"))
                                   .arg(m_first.addDays(index).toString(Qt::ISODate),
                                        history::durationText(m_values[index])),
                               this);
        return true;
    }
    return QWidget::event(event);
}

YearHeatMap::YearHeatMap(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("yearHeatMap"));
    setAccessibleName(AppLocale::t(QStringLiteral("statsYear")));
    setMinimumHeight(7 * 6 + 4);
}

void YearHeatMap::setDays(QDate lastDay, QList<qint64> seconds) {
    // Moved first: the lines below must use m_values, as `seconds` no longer holds the list.
    m_values = std::move(seconds);
    m_first = lastDay.addDays(1 - m_values.size());
    m_max = m_values.isEmpty() ? 0 : *std::max_element(m_values.begin(), m_values.end());
    setAccessibleDescription(describe(m_first, m_values));
    update();
}

int YearHeatMap::levelOf(int index) const {
    if (index < 0 || index >= m_values.size() || m_values[index] <= 0 || m_max <= 0) return 0;
    // Quarters of the largest value: with a maximum of 3600, 600 gives 1, 900 gives 2, 1800 gives
    // 3. The maximum itself would come to 5, so the cap holds it at 4.
    return 1 + int(std::min<qint64>(3, 4 * m_values[index] / m_max));
}

void YearHeatMap::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int weeks = int((m_values.size() + 6) / 7);
    if (weeks == 0) return;
    // The tighter of the two directions sets the size, which keeps the cells square.
    const qreal cell = std::min((width() - 4.0) / weeks, (height() - 4.0) / 7.0);
    const int startRow = m_first.dayOfWeek() - 1; // Monday on top
    static const QColor shades[] = {QColor(0xFFEBEDF0), QColor(0xFFC5CDF6), QColor(0xFF9AA8F0),
                                    QColor(0xFF7487EC), QColor(0xFF4355B9)};
    p.setPen(Qt::NoPen);
    for (int i = 0; i < m_values.size(); ++i) {
        // Slots run down each week's column. If the first day is a Wednesday, startRow is 2, so
        // day 5 has slot 7: the second column's top row, a Monday.
        const int slot = i + startRow;
        const QRectF box(2 + (slot / 7) * cell, 2 + (slot % 7) * cell, cell - 1.5, cell - 1.5);
        p.setBrush(shades[levelOf(i)]);
        p.drawRoundedRect(box, 2, 2);
    }
}

bool YearHeatMap::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip && !m_values.isEmpty()) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int weeks = int((m_values.size() + 6) / 7);
        const qreal cell = std::min((width() - 4.0) / weeks, (height() - 4.0) / 7.0);
        const int slot = int((help->pos().x() - 2) / cell) * 7 + int((help->pos().y() - 2) / cell);
        const int index = slot - (m_first.dayOfWeek() - 1);
        // Cells above the first day in its column give a negative index and show no tip.
        if (index >= 0 && index < m_values.size())
            QToolTip::showText(help->globalPos(),
                               AppLocale::t(QStringLiteral("chartDayTip"))
                                   .arg(m_first.addDays(index).toString(Qt::ISODate),
                                        history::durationText(m_values[index])),
                               this);
        return true;
    }
    return QWidget::event(event);
}
