/*
 * Provides the size calculations and row parts from which the settings sections are put together.
 * The scroller passes its content's height for a given width up to the surrounding layout, and the
 * wrapping row computes such a height from its children. Measuring and placing in the wrapping row
 * share one routine, so the reported height follows the same line breaks as the placement.
 */
#include "settings/settings_layout.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>

#include <algorithm>

ContentScroller::ContentScroller(QWidget* parent) : QScrollArea(parent) {
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    setStyleSheet(QStringLiteral(
        "QScrollArea { background: transparent; }"
        "QScrollBar:vertical { width: 6px; background: transparent; margin: 0; }"
        "QScrollBar::handle:vertical { background: rgba(0,0,0,0.25); border-radius: 3px; min-height: "
        "24px; }"
        "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
        "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }"));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

int ContentScroller::heightForWidth(int width) const {
    const QWidget* content = widget();
    if (!content) return 0;
    // The frame takes its width from both sides. It is zero with the NoFrame shape set in the
    // constructor, but a frame added later would be accounted for.
    const int inner = width - 2 * frameWidth();
    return content->hasHeightForWidth() ? content->heightForWidth(inner) : content->sizeHint().height();
}

QSize ContentScroller::sizeHint() const {
    const QWidget* content = widget();
    const int width = content ? content->sizeHint().width() : 300;
    // The height belongs to the width the scroller has now, not to the hinted one. If the content
    // hints 500 but the scroller is 340 wide, the hint is 500 by the height needed at 340.
    return {width, heightForWidth(this->width() > 0 ? this->width() : width)};
}

WrapRow::WrapRow(int spacing, QWidget* parent) : QWidget(parent), m_spacing(spacing) {
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void WrapRow::add(QWidget* child) {
    child->setParent(this);
    m_children.append(child);
    place(width());
}

QSize WrapRow::sizeHint() const {
    int width = 0;
    // The spacing after the last child is counted too: children of 40 and 50 with spacing 8 give
    // 106, though they cover 98. The hinted width is thus enough for a single line.
    for (QWidget* child : m_children)
        width += child->sizeHint().width() + m_spacing;
    return {width, heightForWidth(width)};
}

void WrapRow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place(width());
}

// Walks through the children once, and moves them only when `apply` is set. With width 100,
// spacing 8 and children 40, 50 and 30 wide, all 20 high, the second ends at 98 and fits; the
// third would end at 136 and starts a new line at y = 28. The result is 48.
int WrapRow::layoutFor(int width, bool apply) const {
    int x = 0, y = 0, lineHeight = 0;
    for (QWidget* child : m_children) {
        if (child->isHidden() && apply) continue;
        const QSize hint = child->sizeHint();
        // The test for x > 0 keeps a child wider than the row on its current empty line, where
        // wrapping would only add a blank line above it.
        if (x > 0 && x + hint.width() > width) {
            x = 0;
            y += lineHeight + m_spacing;
            lineHeight = 0;
        }
        if (apply) child->setGeometry(x, y, hint.width(), hint.height());
        x += hint.width() + m_spacing;
        lineHeight = std::max(lineHeight, hint.height());
    }
    return y + lineHeight;
}

QLabel* rowTitle(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("color: #1B1B21; font-size: 14px;"));
    return label;
}

QLabel* greyText(const QString& text, QWidget* parent, int pixelSize) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color: #757575; font-size: %1px;").arg(pixelSize));
    return label;
}

QWidget* rowWidget(QWidget* parent, QHBoxLayout** layout, int minHeight) {
    auto* row = new QWidget(parent);
    row->setMinimumHeight(minHeight);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 4, 0, 4);
    h->setSpacing(12);
    *layout = h;
    return row;
}
