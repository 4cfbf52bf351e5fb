#pragma once

#include <QVariant>
#include <QWidget>

// Dialogs are dismissible (a click outside or Escape closes them) unless marked otherwise. A
// dialog that must be answered marks itself; the global Escape handler then leaves it alone.
inline constexpr char kDismissibleProperty[] = "mosslightDismissible";

inline void setDismissible(QWidget* dialog, bool dismissible) {
    dialog->setProperty(kDismissibleProperty, dismissible);
}

inline bool isDismissible(const QWidget* dialog) {
    const QVariant value = dialog->property(kDismissibleProperty);
    return !value.isValid() || value.toBool();
}
