/*
 * Builds and paints the controls of a settings dialog, plus a colour picker that answers through a
 * coroutine. The painted controls draw from a small stored state in paintEvent(), while the push
 * buttons take their look from style sheets. A checkable button flips itself on a click, so
 * setters such as setValue() and select() then write the checked state of the whole group from one
 * value. The theme grid works out its tiles' geometry itself, so its height and placement formulas
 * have to agree.
 */
#include "settings/settings_widgets.h"

#include "settings/appearance.h"
#include "shell/app_locale.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <cmath>

namespace {

// This QColor constructor ignores the alpha byte, so the accent is opaque; where transparency is
// needed, setAlphaF() is called on a copy.
const QColor kAccent(0xFF667EEA);

// A soft shadow under a rounded rectangle: a few widening translucent outlines stand in for a blur.
void paintShadow(QPainter& p, const QRectF& rect, qreal radius, QColor color, qreal blur, qreal dy) {
    p.save();
    p.setPen(Qt::NoPen);
    const int layers = 4;
    const qreal alpha = color.alphaF();
    // Goes from the outermost outline inwards: with blur 8 they grow by 4, 3, 2 and 1 pixels. More
    // of them overlap near the rectangle, which makes the shadow denser there.
    for (int i = layers; i >= 1; --i) {
        const qreal grow = blur / 2.0 * i / layers;
        // Splits the opacity among the layers: 0.35 becomes about 0.079 a layer, and four stacked
        // layers reach about 0.28.
        color.setAlphaF(float(alpha / layers * 0.9));
        p.setBrush(color);
        p.drawRoundedRect(rect.translated(0, dy).adjusted(-grow, -grow, grow, grow), radius + grow,
                          radius + grow);
    }
    p.restore();
}

// The gradient is laid out in the painter's coordinates, so `rect` has to be the rectangle that is
// then filled. Colours are spread evenly: three sit at 0, 0.5 and 1. Asking for at least two keeps
// size - 1 from being a zero divisor.
QBrush swatchBrush(const QRectF& rect, Argb color, const QList<Argb>& gradient) {
    if (gradient.size() > 1) {
        QLinearGradient g(rect.topLeft(), rect.bottomRight());
        for (qsizetype i = 0; i < gradient.size(); ++i)
            g.setColorAt(double(i) / double(gradient.size() - 1), QColor::fromRgba(gradient[i]));
        return QBrush(g);
    }
    return QBrush(QColor::fromRgba(color));
}

// A checkable button whose checked look sets its text in semi-bold (its style sheet says so): its
// size makes room for the wider text, which would otherwise be cut when it is checked.
class BoldWhenCheckedButton : public QPushButton {
public:
    using QPushButton::QPushButton;
    QSize sizeHint() const override { return widened(QPushButton::sizeHint()); }
    QSize minimumSizeHint() const override { return widened(QPushButton::minimumSizeHint()); }

private:
    // Measures the text in both weights and adds the difference: 40 pixels normal and 43 semi-bold
    // widen the hint by 3. It never narrows the hint, and it adds the room whether or not the
    // button is checked.
    QSize widened(QSize hint) const {
        QFont bold = font();
        bold.setWeight(QFont::DemiBold);
        const int extra =
            QFontMetrics(bold).horizontalAdvance(text()) - fontMetrics().horizontalAdvance(text());
        if (extra > 0) hint.rwidth() += extra;
        return hint;
    }
};

} // namespace

ToggleSwitch::ToggleSwitch(QWidget* parent) : QAbstractButton(parent) {
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(sizeHint());
}

void ToggleSwitch::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // In the 52 by 32 widget the track is 50 by 30, so r is 15 and the ends are half circles. The
    // checked knob sits at x = 51 - 15 = 36 with 3 pixels of track around it.
    const QRectF track = QRectF(rect()).adjusted(1, 1, -1, -1);
    const qreal r = track.height() / 2;
    if (isChecked()) {
        p.setPen(Qt::NoPen);
        p.setBrush(kAccent);
        p.drawRoundedRect(track, r, r);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(track.right() - r, track.center().y()), 12, 12);
    } else {
        // Half of the 2-pixel pen falls outside the shape, so the shape is drawn 1 pixel smaller
        // to keep the outline within the track.
        p.setPen(QPen(QColor(0xFF767680), 2));
        p.setBrush(QColor(0xFFE3E1EC));
        p.drawRoundedRect(track.adjusted(1, 1, -1, -1), r - 1, r - 1);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xFF767680));
        p.drawEllipse(QPointF(track.left() + r, track.center().y()), 8, 8);
    }
}

// m_segments[i] belongs to m_choices[i], which setValue() and segment() depend on. No segment is
// checked until setValue() is called.
ChoiceSelector::ChoiceSelector(const QList<Choice>& choices, const QString& prefix, QWidget* parent)
    : QWidget(parent), m_choices(choices) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    for (qsizetype i = 0; i < choices.size(); ++i) {
        auto* segment = new BoldWhenCheckedButton(choices[i].label, this);
        segment->setObjectName(prefix + choices[i].value);
        segment->setAccessibleName(choices[i].label);
        segment->setCheckable(true);
        segment->setCursor(Qt::PointingHandCursor);
        segment->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // The outer corners are rounded, and every segment but the last drops its right border so
        // that neighbours share one line. The radius 16 is half of the height 20 + 2 * 5 padding +
        // 2 * 1 border. A lone choice is both first and last.
        const bool first = i == 0, last = i == choices.size() - 1;
        segment->setStyleSheet(
            QStringLiteral("QPushButton { color: #1B1B21; background: transparent; border: 1px solid #767680;"
                           " %1 border-top-left-radius: %2px; border-bottom-left-radius: %2px;"
                           " border-top-right-radius: %3px; border-bottom-right-radius: %3px;"
                           " padding: 5px 10px; font-size: 13px; min-height: 20px; }"
                           "QPushButton:checked { background: #DEE0FF; color: #00105C; font-weight: 600; }"
                           "QPushButton:hover:!checked { background: rgba(102,126,234,0.08); }")
                .arg(last ? QString() : QStringLiteral("border-right: none;"))
                .arg(first ? 16 : 0)
                .arg(last ? 16 : 0));
        const QString value = choices[i].value;
        // The click has already flipped the segment, so clicking the selected one has unchecked
        // it; setValue() checks it again before chosen() goes out. A repeated click therefore
        // emits chosen() too.
        connect(segment, &QPushButton::clicked, this, [this, value] {
            setValue(value);
            Q_EMIT chosen(value);
        });
        row->addWidget(segment);
        m_segments.append(segment);
    }
}

// Writing every segment keeps the choice exclusive, as no button group does it. setChecked() does
// not emit clicked(), so a value set from code sends no chosen().
void ChoiceSelector::setValue(const QString& value) {
    for (qsizetype i = 0; i < m_segments.size(); ++i)
        m_segments[i]->setChecked(m_choices[i].value == value);
}

// Gives null for an unknown value, so callers have to check.
QPushButton* ChoiceSelector::segment(const QString& value) const {
    for (qsizetype i = 0; i < m_segments.size(); ++i)
        if (m_choices[i].value == value) return m_segments[i];
    return nullptr;
}

ThemeTile::ThemeTile(const QString& label, Argb color, const QList<Argb>& gradient, QWidget* parent)
    : QAbstractButton(parent), m_color(color), m_gradient(gradient) {
    setText(label);
    setAccessibleName(label);
    setCursor(Qt::PointingHandCursor);
    // A click alone leaves the tile's look as it is; the selection changes when setSelected() is
    // called.
    setCheckable(false);
}

void ThemeTile::setSelected(bool selected) {
    if (m_selected == selected) return;
    m_selected = selected;
    // A screen reader cannot see the frame and shadow, so the state is also given as text.
    setAccessibleDescription(selected ? AppLocale::t(QStringLiteral("settingsSelected")) : QString());
    update();
}

void ThemeTile::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The frame leaves room for the selected tile's shadow.
    const QRectF frame = QRectF(rect()).adjusted(1, 1, -1, -3);
    if (m_selected) {
        QColor shadow = kAccent;
        shadow.setAlphaF(0.35f);
        paintShadow(p, frame, 10, shadow, 8, 2);
        p.setPen(QPen(kAccent, 2));
        p.setBrush(QColor(0xFFFEFBFF));
        p.drawRoundedRect(frame.adjusted(1, 1, -1, -1), 10, 10);
    }
    const QRectF inner = frame.adjusted(4, 4, -4, -4);
    QFont labelFont = font();
    labelFont.setPixelSize(11);
    // Set before the metrics are made, so that height and elision are measured in the weight that
    // is drawn.
    labelFont.setWeight(m_selected ? QFont::DemiBold : QFont::Normal);
    const QFontMetricsF metrics(labelFont);
    const qreal contentHeight = 40 + 6 + metrics.height();
    // Centres swatch, gap and label as one block. In a tile 100 high, inner starts at 5 and is 88
    // high; a text height of 14 makes the block 60, so top is 5 + 14 = 19. In a tile too short for
    // the block, max() pins it to the top of inner.
    const qreal top = inner.top() + std::max(0.0, (inner.height() - contentHeight) / 2);
    const QRectF swatch(inner.left(), top, inner.width(), 40);
    if (m_selected) {
        QColor shadow = kAccent;
        shadow.setAlphaF(0.5f);
        paintShadow(p, swatch, 8, shadow, 8, 2);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(swatchBrush(swatch, m_color, m_gradient));
    p.drawRoundedRect(swatch, 8, 8);
    p.setFont(labelFont);
    p.setPen(m_selected ? kAccent : QColor(0xFF616161));
    const QRectF labelRect(inner.left(), swatch.bottom() + 6, inner.width(), metrics.height());
    p.drawText(labelRect, Qt::AlignHCenter | Qt::AlignTop,
               metrics.elidedText(text(), Qt::ElideRight, labelRect.width()));
}

ThemeGrid::ThemeGrid(int columns, double ratio, QWidget* parent)
    : QWidget(parent), m_columns(columns), m_ratio(ratio) {
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void ThemeGrid::addTile(ThemeTile* tile) {
    tile->setParent(this);
    m_tiles.append(tile);
    place();
}

// Rounds the row count up: 17 tiles in 4 columns make (17 + 3) / 4 = 5 rows. At width 300 and
// ratio 1 a tile is (300 - 30) / 4 = 67.5 high, so the result is 5 * 67.5 + 4 * 10 = 377.5,
// rounded up to 378. An empty grid gets 0. Columns and ratio are divisors and must be above zero.
int ThemeGrid::heightForWidth(int width) const {
    const int rows = int((m_tiles.size() + m_columns - 1) / m_columns);
    const double tileWidth = (width - 10.0 * (m_columns - 1)) / m_columns;
    const double tileHeight = tileWidth / m_ratio;
    return int(std::ceil(rows * tileHeight + 10.0 * std::max(0, rows - 1)));
}

QSize ThemeGrid::sizeHint() const {
    const int width = 300;
    return {width, heightForWidth(width)};
}

QSize ThemeGrid::minimumSizeHint() const {
    return {m_columns * 40, 0};
}

void ThemeGrid::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
}

// The tiles are in no QLayout, so this has to run after each resize and each added tile. The gap
// of 10 and the tile size must stay the same as in heightForWidth().
void ThemeGrid::place() {
    const double tileWidth = (width() - 10.0 * (m_columns - 1)) / m_columns;
    const double tileHeight = tileWidth / m_ratio;
    for (qsizetype i = 0; i < m_tiles.size(); ++i) {
        const int row = int(i / m_columns), column = int(i % m_columns);
        const double x = column * (tileWidth + 10), y = row * (tileHeight + 10);
        // Rounds outwards to whole pixels, so a gap can come out slightly narrower than 10.
        m_tiles[i]->setGeometry(QRectF(x, y, tileWidth, tileHeight).toAlignedRect());
    }
}

// The chip toggles itself on a click, so where one of several is to stay chosen, the caller has to
// write the state back with setChipSelected().
QPushButton* makeChip(ChipKind kind, const QString& label, QWidget* parent) {
    auto* chip = new BoldWhenCheckedButton(label, parent);
    chip->setAccessibleName(label);
    chip->setCheckable(true);
    chip->setCursor(Qt::PointingHandCursor);
    chip->setFocusPolicy(Qt::TabFocus);
    if (kind == ChipKind::Style) {
        chip->setStyleSheet(
            QStringLiteral("QPushButton { border-radius: 16px; padding: 6px 12px; min-height: 20px; "
                           "font-size: 12px; border: none;"
                           " background: rgba(158,158,158,0.10); color: #616161; }"
                           "QPushButton:checked { background: #667EEA; color: white; font-weight: 600; }"));
    } else {
        // The unchecked chip has a transparent border as wide as the checked one, so that checking
        // it does not change the space the border takes.
        chip->setStyleSheet(QStringLiteral(
            "QPushButton { border-radius: 8px; padding: 8px 12px; font-size: 12px;"
            " border: 1px solid transparent; background: #F5F5F5; color: #616161; }"
            "QPushButton:checked { background: #667EEA; border: 1px solid #667EEA; color: white;"
            " font-weight: 600; }"));
    }
    return chip;
}

void setChipSelected(QPushButton* chip, bool selected) {
    chip->setChecked(selected);
}

ColorSwatch::ColorSwatch(int size, int radius, QWidget* parent)
    : QAbstractButton(parent), m_size(size), m_radius(radius) {
    setFixedSize(size, size);
    setCursor(Qt::PointingHandCursor);
}

void ColorSwatch::setColor(Argb color) {
    m_color = color;
    // Gives assistive tools the value that is otherwise shown as colour alone.
    setAccessibleDescription(appearance::hexText(color));
    update();
}

void ColorSwatch::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor border(0xFF9E9E9E);
    border.setAlphaF(0.3f);
    p.setPen(QPen(border, 1));
    p.setBrush(QColor::fromRgba(m_color));
    // The half-pixel inset keeps the 1-pixel border on whole pixels and inside the widget.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), m_radius, m_radius);
}

namespace {

// A palette swatch of the picker: 40 by 40, a white ring and a shadow in its own colour when it is
// the selection.
class PaletteSwatch : public QAbstractButton {
public:
    PaletteSwatch(Argb color, QWidget* parent) : QAbstractButton(parent), m_color(color) {
        setCheckable(true);
        // Leaves 4 pixels around the 40-pixel box, just what the shadow needs, as blur 8 grows by
        // at most 4.
        setFixedSize(48, 48);
        setCursor(Qt::PointingHandCursor);
        const QString hex = appearance::hexText(color);
        setAccessibleName(hex);
        setToolTip(hex);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box(4, 4, 40, 40);
        const QColor color = QColor::fromRgba(m_color);
        if (isChecked()) {
            QColor shadow = color;
            shadow.setAlphaF(0.5f);
            paintShadow(p, box, 8, shadow, 8, 0);
        }
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawRoundedRect(box, 8, 8);
        if (isChecked()) {
            p.setPen(QPen(Qt::white, 3));
            p.setBrush(Qt::NoBrush);
            // The 3-pixel ring is inset by half its width to stay within the box, and the radius
            // shrinks by the same 1.5.
            p.drawRoundedRect(box.adjusted(1.5, 1.5, -1.5, -1.5), 6.5, 6.5);
        }
    }

private:
    Argb m_color;
};

} // namespace

// Swatches are appended in palette order, so index i means the same colour in m_swatches and in
// pickerPalette(); select() relies on that.
ColorPickerDialog::ColorPickerDialog(Argb initial, QWidget* root) : AlertDialog(root), m_selection(initial) {
    setObjectName(QStringLiteral("colorPickerDialog"));
    setTitle(AppLocale::t(QStringLiteral("colorPickerTitle")));
    auto* content = new QWidget;
    content->setFixedWidth(280);
    auto* grid = new QGridLayout(content);
    grid->setContentsMargins(0, 0, 0, 0);
    // 40-pixel swatches, 8 apart: each button carries 4 pixels of room for the highlight.
    grid->setSpacing(0);
    const auto& palette = appearance::pickerPalette();
    const int columns = 5;
    for (qsizetype i = 0; i < palette.size(); ++i) {
        auto* swatch = new PaletteSwatch(palette[i], content);
        swatch->setObjectName(QStringLiteral("paletteSwatch_%1").arg(i));
        const Argb color = palette[i];
        connect(swatch, &QAbstractButton::clicked, this, [this, color] { select(color); });
        grid->addWidget(swatch, int(i / columns), int(i % columns));
        m_swatches.append(swatch);
    }
    setContent(content);
    addAction(AppLocale::t(QStringLiteral("cancel")), 0)->setObjectName(QStringLiteral("colorPickerCancel"));
    auto* ok = addButton(AppLocale::t(QStringLiteral("colorPickerOk")), Filled);
    ok->setObjectName(QStringLiteral("colorPickerConfirm"));
    ok->setStyleSheet(QStringLiteral("QPushButton { background: #667EEA; color: white; }"
                                     "QPushButton:hover { background: #7489EE; }"));
    // 1 is the one answer that pick() takes as a confirmation.
    connect(ok, &QPushButton::clicked, this, [this] { done(1); });
    // Has to follow the loop, as it checks the matching swatch. A colour outside the palette
    // highlights none but stays the selection, so confirming at once returns it unchanged.
    select(initial);
}

// Rewrites every swatch, which also checks again one that a repeated click has just unchecked. The
// comparison includes the alpha byte.
void ColorPickerDialog::select(Argb color) {
    m_selection = color;
    const auto& palette = appearance::pickerPalette();
    for (qsizetype i = 0; i < m_swatches.size(); ++i)
        m_swatches[i]->setChecked(palette[i] == color);
}

std::optional<int> ColorPickerDialog::highlighted() const {
    for (qsizetype i = 0; i < m_swatches.size(); ++i)
        if (m_swatches[i]->isChecked()) return int(i);
    return std::nullopt;
}

QCoro::Task<std::optional<Argb>> ColorPickerDialog::pick(Argb initial, QWidget* root) {
    // The QPointer turns null if the dialog is destroyed. The lambda and the coroutine share
    // ownership of the copied selection, so nothing after the wait has to touch the dialog.
    QPointer<ColorPickerDialog> dialog = new ColorPickerDialog(initial, root);
    // Read the selection before the dialog goes: it deletes itself once closed.
    auto selection = std::make_shared<Argb>(initial);
    connect(dialog.data(), &AlertDialog::finished, dialog.data(), [dialog, selection] {
        if (dialog) *selection = dialog->selection();
    });
    const int answer = co_await dialog->run();
    if (answer != 1) co_return std::nullopt;
    co_return *selection;
}

QWidget* sectionCaption(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(
        QStringLiteral("color: #757575; font-size: 12px; font-weight: 500; padding: 0 4px;"));
    return label;
}

// `layout` is written without a test, so it must not be null. The padding is halved above and
// below: 12 at the sides gives 6 there.
QWidget* sectionBox(QWidget* parent, QVBoxLayout** layout, int padding) {
    auto* box = new QFrame(parent);
    box->setObjectName(QStringLiteral("settingsBox"));
    // The id selector keeps the style on the box; a bare rule would also reach the widgets placed
    // inside.
    box->setStyleSheet(QStringLiteral("QFrame#settingsBox { background: #FEFBFF; border-radius: 12px; }"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(padding, padding / 2, padding, padding / 2);
    column->setSpacing(0);
    *layout = column;
    return box;
}

QWidget* dividerLine(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: rgba(0,0,0,0.08); border: none;"));
    return line;
}
