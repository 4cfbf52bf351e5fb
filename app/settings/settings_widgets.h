#pragma once

// The controls of the settings dialog: switch, two-choice selector, theme tiles and their grid,
// the style and orientation chips, colour swatches, and the colour picker.

#include "common/alert_dialog.h"
#include "settings/settings_model.h"

#include <QAbstractButton>
#include <QIcon>
#include <QList>
#include <QPushButton>
#include <QWidget>

#include <optional>

class QButtonGroup;

// A two-state switch drawn in the accent colour.
class ToggleSwitch : public QAbstractButton {
    Q_OBJECT
public:
    explicit ToggleSwitch(QWidget* parent = nullptr);
    QSize sizeHint() const override { return {52, 32}; }

protected:
    void paintEvent(QPaintEvent* event) override;
};

// Two (or more) segments side by side; exactly one is selected.
class ChoiceSelector : public QWidget {
    Q_OBJECT
public:
    struct Choice {
        QString value;
        QString label;
    };
    ChoiceSelector(const QList<Choice>& choices, const QString& objectNamePrefix, QWidget* parent = nullptr);
    // Selects the segment of `value` (none when no segment has it).
    void setValue(const QString& value);
    QPushButton* segment(const QString& value) const;

Q_SIGNALS:
    void chosen(const QString& value);

private:
    QList<QPushButton*> m_segments;
    QList<Choice> m_choices;
};

// One theme tile: the swatch of the theme and its label, outlined when selected.
class ThemeTile : public QAbstractButton {
    Q_OBJECT
public:
    // `gradient` with two or more colours is drawn diagonally, else `color`.
    ThemeTile(const QString& label, Argb color, const QList<Argb>& gradient, QWidget* parent = nullptr);
    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Argb m_color;
    QList<Argb> m_gradient;
    bool m_selected = false;
};

// Lays out its tiles `columns` a row, 10 pixels apart, each `ratio` wide for its height.
class ThemeGrid : public QWidget {
    Q_OBJECT
public:
    ThemeGrid(int columns, double ratio, QWidget* parent = nullptr);
    void addTile(ThemeTile* tile);
    const QList<ThemeTile*>& tiles() const { return m_tiles; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void place();

    int m_columns;
    double m_ratio;
    QList<ThemeTile*> m_tiles;
};

// The chip look shared by the card-style and the orientation chips.
enum class ChipKind { Style, Orientation };
QPushButton* makeChip(ChipKind kind, const QString& label, QWidget* parent);
void setChipSelected(QPushButton* chip, bool selected);

// A square of one colour with a thin grey border; clicking it opens the colour picker.
class ColorSwatch : public QAbstractButton {
    Q_OBJECT
public:
    ColorSwatch(int size, int radius, QWidget* parent = nullptr);
    void setColor(Argb color);
    Argb color() const { return m_color; }
    QSize sizeHint() const override { return {m_size, m_size}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_size;
    int m_radius;
    Argb m_color = 0xFF667EEA;
};

// "选择图标底色": the fifteen colours of the palette; the one equal to the selection is
// highlighted. Answers the selection on "确定", nothing on "取消" or a click beside it.
class ColorPickerDialog : public AlertDialog {
    Q_OBJECT
public:
    explicit ColorPickerDialog(Argb initial, QWidget* root = nullptr);
    Argb selection() const { return m_selection; }
    // The swatch buttons, in palette order.
    const QList<QAbstractButton*>& swatches() const { return m_swatches; }
    // Index of the highlighted swatch; none when the selection is outside the palette.
    std::optional<int> highlighted() const;
    // Runs the picker; the chosen colour, or nothing when it was cancelled.
    static QCoro::Task<std::optional<Argb>> pick(Argb initial, QWidget* root = nullptr);

private:
    void select(Argb color);

    Argb m_selection;
    QList<QAbstractButton*> m_swatches;
};

// A section caption (small grey) of the settings dialog.
QWidget* sectionCaption(const QString& text, QWidget* parent);
// A rounded box in the surface colour; returns the box, its column layout in `layout`.
QWidget* sectionBox(QWidget* parent, class QVBoxLayout** layout, int padding = 12);
// A thin divider line.
QWidget* dividerLine(QWidget* parent);
