#pragma once

// What a game controller shows over a game page: the pointer the right stick moves, for games
// played with the mouse, and the legend of the game's mapping. Both let every click through.

#include <QStringList>
#include <QWidget>

class QLabel;

class PadPointer : public QWidget {
    Q_OBJECT
public:
    explicit PadPointer(QWidget* parent);
    // Places the pointer's tip at `tip` (in the parent's coordinates).
    void pointAt(QPointF tip);

protected:
    void paintEvent(QPaintEvent* event) override;
};

class PadLegend : public QWidget {
    Q_OBJECT
public:
    explicit PadLegend(QWidget* parent);
    void setLines(const QString& title, const QStringList& lines);
    // Keeps the legend in the parent's top left corner.
    void place();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_title;
    QLabel* m_lines;
};
