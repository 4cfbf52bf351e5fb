#pragma once

#include "catalog/readable_ink.h"

#include <QPushButton>

// A category chip of the home: a checkable push button in a rounded frame that paints itself, the
// same as a button styled with a sheet would look but without the sheet machinery (a style sheet
// on each chip was a good part of what the home did before its first frame). White at 85 % with a
// grey border; hovered, the border takes the accent; checked, the accent at 22 % with the accent's
// border and the label in semibold.
class CategoryChip : public QPushButton {
public:
    // A filter chip is the smaller one of the online row (12 px label, radius 8); otherwise 14 px
    // and radius 16.
    CategoryChip(bool filterChip, QWidget* parent = nullptr);

    // The label's colours, unchecked and checked (chosen readable on what lies under the chip).
    void setInks(Argb ink, Argb checkedInk);
    Argb ink() const { return m_ink; }
    Argb checkedInk() const { return m_checkedInk; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void changeEvent(QEvent* event) override;

private:
    void updateFont();
    int radius() const { return m_filterChip ? 8 : 16; }
    int verticalPadding() const { return m_filterChip ? 3 : 5; }

    bool m_filterChip;
    Argb m_ink;
    Argb m_checkedInk;
};
