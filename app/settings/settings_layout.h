#pragma once

// The layout pieces that the settings dialog's sections share: the scrolled content, a row that
// wraps its children, and the parts of a row.

#include <QList>
#include <QScrollArea>
#include <QWidget>

class QHBoxLayout;
class QLabel;

// Reports the full height of its content, so that the dialog grows with it until the window
// limits it; only then does the content scroll.
class ContentScroller : public QScrollArea {
public:
    explicit ContentScroller(QWidget* parent);
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {100, 60}; }
};

// Children placed left to right, wrapped onto further lines, `spacing` apart both ways.
class WrapRow : public QWidget {
public:
    WrapRow(int spacing, QWidget* parent);
    void add(QWidget* child);
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return layoutFor(width, false); }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {60, heightForWidth(60)}; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void place(int width) { layoutFor(width, true); }
    int layoutFor(int width, bool apply) const;
    int m_spacing;
    QList<QWidget*> m_children;
};

// A row's title in the dialog's text colour.
QLabel* rowTitle(const QString& text, QWidget* parent);
// A grey explanation under a title; it wraps.
QLabel* greyText(const QString& text, QWidget* parent, int pixelSize = 12);
// A row at least `minHeight` high; `*layout` receives its horizontal layout.
QWidget* rowWidget(QWidget* parent, QHBoxLayout** layout, int minHeight = 48);
