#pragma once

// The charts of the play history, painted by the program itself: bars of active time per day, and
// a year as a calendar of days shaded by their active time. Each holds exactly the values it was
// given (values() reads them back) and tells them to a screen reader as its accessible description.
// They stand on the light card of a dialog on every theme.

#include <QDate>
#include <QList>
#include <QWidget>

class DayBarsChart : public QWidget {
    Q_OBJECT
public:
    explicit DayBarsChart(QWidget* parent = nullptr);
    // Active seconds per day, the first of them on `firstDay`.
    void setDays(QDate firstDay, QList<qint64> seconds);
    const QList<qint64>& values() const { return m_values; }
    QDate firstDay() const { return m_first; }
    // The bar of day `index` as painted (empty for a day without play).
    QRectF barRect(int index) const;
    QSize sizeHint() const override { return {320, 120}; }
    QSize minimumSizeHint() const override { return {120, 80}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    QRectF plotArea() const;
    QDate m_first;
    QList<qint64> m_values;
};

class YearHeatMap : public QWidget {
    Q_OBJECT
public:
    explicit YearHeatMap(QWidget* parent = nullptr);
    // Active seconds of every day of the 53 weeks that end with `lastDay`'s week.
    void setDays(QDate lastDay, QList<qint64> seconds);
    QDate firstDay() const { return m_first; }
    const QList<qint64>& values() const { return m_values; }
    // The shade (0 none to 4 most) of day `index`.
    int levelOf(int index) const;
    QSize sizeHint() const override { return {53 * 11 + 4, 7 * 11 + 4}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    QDate m_first;
    QList<qint64> m_values;
    qint64 m_max = 0;
};
