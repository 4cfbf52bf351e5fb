/*
 * Paints a category chip by hand: a translucent rounded fill, a one-pixel border over it, then the
 * label and, when focused, a focus frame. The checked state drives both the colours and the font.
 * A toggle changes the label's weight, the font change makes the layout ask for the size again,
 * and the next paint picks the matching fill, border and ink. The radius and paddings depend on
 * the chip's kind, and the size hint and the painting share them, so they have to change together.
 */
#include "catalog/category_chip.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionFocusRect>

namespace {

constexpr int kHorizontalPadding = 12;
constexpr int kBorder = 1;

// The fill inside the border line: a rounded outline through the middle of the border, so that the
// border's anti-aliased inner half lies on the fill.
QPainterPath fillPath(const QRectF& r, qreal radius) {
    // Qt counts arc angles counter-clockwise from three o'clock, so the spans of -90 walk the
    // outline clockwise from the top edge. For radius 16 the corner circles are 2 * 16 - 1 = 31
    // pixels across.
    const qreal half = kBorder / 2.0;
    const qreal d = 2 * radius - kBorder;
    QPainterPath path;
    qreal curY = r.y() + half;
    path.moveTo(r.x() + radius, curY);
    path.lineTo(r.right() - radius, curY);
    qreal curX = r.right() - half;
    path.arcTo(curX - 2 * radius + kBorder, curY, d, d, 90, -90);
    path.lineTo(curX, r.bottom() - radius);
    curY = r.bottom() - half;
    path.arcTo(curX - 2 * radius + kBorder, curY - 2 * radius + kBorder, d, d, 0, -90);
    path.lineTo(r.x() + radius, curY);
    curX = r.left() + half;
    path.arcTo(curX, r.bottom() - 2 * radius, d, d, 270, -90);
    path.lineTo(curX, r.top() + radius);
    path.arcTo(curX, r.top(), d, d, 180, -90);
    path.closeSubpath();
    return path;
}

// The one-pixel border: its four straight runs and the quarter arcs at their ends.
void drawBorder(QPainter& p, const QRectF& r, qreal radius, const QColor& color) {
    const qreal pw = kBorder;
    const qreal half = pw / 2;
    const qreal d = 2 * radius - pw;
    const auto edge = [&](const QRectF& run) {
        p.save();
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawRect(run);
        p.restore();
    };
    // Strokes two arcs. drawArc takes sixteenths of a degree, hence the factor 16. The square cap
    // lengthens each arc by half the pen width at both ends, which closes the joints with its
    // neighbours.
    const auto arcs = [&](const QRectF& first, int firstStart, int firstSpan, const QRectF& second,
                          int secondStart, int secondSpan) {
        p.save();
        p.setBrush(Qt::NoBrush);
        QPen pen(color, pw, Qt::SolidLine, Qt::SquareCap);
        p.setPen(pen);
        p.drawArc(first, firstStart * 16, firstSpan * 16);
        p.drawArc(second, secondStart * 16, secondSpan * 16);
        p.restore();
    };
    const qreal left = r.x(), top = r.y(), right = r.x() + r.width(), bottom = r.y() + r.height();
    // Bottom.
    {
        const qreal x1 = left + radius, y1 = bottom - pw, x2 = right - radius, y2 = bottom;
        edge(QRectF(x1, y1, x2 - x1, y2 - y1));
        arcs(QRectF(x1 - radius + half, y2 - 2 * radius + half, d, d), -90, -45,
             QRectF(x2 - radius + half, y2 - 2 * radius + half, d, d), -90, 45);
    }
    // Right.
    {
        const qreal x1 = right - pw, y1 = top + radius, x2 = right, y2 = bottom - radius;
        edge(QRectF(x1, y1, x2 - x1, y2 - y1));
        arcs(QRectF(x2 - 2 * radius + half, y1 - radius + half, d, d), 45, -45,
             QRectF(x2 - 2 * radius + half, y2 - radius + half, d, d), 315, 45);
    }
    // Left.
    {
        const qreal x1 = left, y1 = top + radius, x2 = left + pw, y2 = bottom - radius;
        edge(QRectF(x1, y1, x2 - x1, y2 - y1));
        arcs(QRectF(x1 + half, y1 - radius + half, d, d), 135, 45,
             QRectF(x1 + half, y2 - radius + half, d, d), 180, 45);
    }
    // Top.
    {
        const qreal x1 = left + radius, y1 = top, x2 = right - radius, y2 = top + pw;
        edge(QRectF(x1, y1, x2 - x1, y2 - y1));
        arcs(QRectF(x1 - radius + half, y1 + half, d, d), 135, -45,
             QRectF(x2 - radius + half, y1 + half, d, d), 45, 45);
    }
}

} // namespace

CategoryChip::CategoryChip(bool filterChip, QWidget* parent)
    : QPushButton(parent), m_filterChip(filterChip), m_ink(0xFF333333), m_checkedInk(0xFF3F51B5) {
    // Makes Qt repaint the chip when the pointer enters or leaves, which the hover border in
    // paintEvent depends on.
    setAttribute(Qt::WA_Hover);
    setCheckable(true);
    updateFont();
    // Checked, the label turns semibold.
    connect(this, &QAbstractButton::toggled, this, [this] { updateFont(); });
}

void CategoryChip::setInks(Argb ink, Argb checkedInk) {
    if (ink == m_ink && checkedInk == m_checkedInk) return;
    m_ink = ink;
    m_checkedInk = checkedInk;
    update();
}

void CategoryChip::updateFont() {
    QFont f;
    f.setPixelSize(m_filterChip ? 12 : 14);
    f.setWeight(isChecked() ? QFont::DemiBold : QFont::Normal);
    // setFont is called only when something differs. The weight must also be set on the chip
    // itself: one that merely matches through inheritance would change along with the parent's
    // font.
    if (!(font().resolveMask() & QFont::WeightResolved) || font().weight() != f.weight() ||
        font().pixelSize() != f.pixelSize())
        setFont(f);
}

QSize CategoryChip::sizeHint() const {
    const QString label = text();
    // An empty label is measured as "XXXX", so the chip keeps a usable width.
    const QSize textSize =
        fontMetrics().size(Qt::TextShowMnemonic, label.isEmpty() ? QStringLiteral("XXXX") : label);
    // Keeps the height at twice the radius or more, so that the straight side runs never get a
    // negative length. For radius 16 the content is at least 32 - 10 - 2 = 20 pixels, which gives
    // a total of 32.
    const int minContentHeight = 2 * radius() - 2 * verticalPadding() - 2 * kBorder;
    return {textSize.width() + 2 * kHorizontalPadding + 2 * kBorder,
            std::max(textSize.height(), minContentHeight) + 2 * verticalPadding() + 2 * kBorder};
}

QSize CategoryChip::minimumSizeHint() const {
    return sizeHint();
}

void CategoryChip::changeEvent(QEvent* event) {
    QPushButton::changeEvent(event);
    // The semibold label is wider than the normal one, so the layout has to ask for the size hint
    // again.
    if (event->type() == QEvent::FontChange) updateGeometry();
}

void CategoryChip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRectF r(rect());
    const bool checked = isChecked();
    // Hovering changes only the border; the fill and the ink follow the checked state alone.
    const bool accent = checked || underMouse();
    p.setRenderHint(QPainter::Antialiasing);
    // White at 85 % and the accent at 22 % (alphas cut down to eight bits).
    p.fillPath(fillPath(r, radius()), checked ? QColor(102, 126, 234, 56) : QColor(255, 255, 255, 216));
    // Drawn after the fill, so that the border covers the fill's outer edge.
    drawBorder(p, r, radius(), accent ? QColor(0x66, 0x7E, 0xEA) : QColor(0xD0, 0xD4, 0xE4));
    p.setRenderHint(QPainter::Antialiasing, false);

    const QRect contents = rect().adjusted(kBorder + kHorizontalPadding, kBorder + verticalPadding(),
                                           -(kBorder + kHorizontalPadding), -(kBorder + verticalPadding()));
    QPalette pal = palette();
    // fromRgba keeps the alpha of the ink, which the QColor constructor taking a QRgb would
    // ignore.
    pal.setColor(QPalette::ButtonText, QColor::fromRgba(checked ? m_checkedInk : m_ink));
    // An "&" in the label marks a shortcut letter and is not drawn, just as sizeHint measures it.
    // Where the style hides underlines, only the line under the letter is dropped.
    int flags = Qt::AlignCenter | Qt::TextShowMnemonic;
    if (!style()->styleHint(QStyle::SH_UnderlineShortcut, nullptr, this)) flags |= Qt::TextHideMnemonic;
    style()->drawItemText(&p, contents, flags, pal, isEnabled(), text(), QPalette::ButtonText);

    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        // initFrom sets the whole widget as the rectangle; the focus frame should enclose only the
        // label area.
        focus.rect = contents;
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &p, this);
    }
}
