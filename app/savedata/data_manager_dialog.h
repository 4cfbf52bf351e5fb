#pragma once

#include "shell/alert_dialog.h"

#include <QAbstractButton>
#include <QCheckBox>

class HomePageState;

// One of the two export-mode tiles: icon, title and a line of explanation; the selected one is
// outlined in the accent colour.
class ExportModeTile : public QAbstractButton {
    Q_OBJECT
public:
    ExportModeTile(const QString& title, const QString& line, QWidget* parent);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_line;
};

// A check box drawn in the accent colour whatever the style.
class AccentCheckBox : public QCheckBox {
    Q_OBJECT
public:
    using QCheckBox::QCheckBox;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The data manager: what a save file holds, the export mode (obfuscated by default at every
// opening), the background option, and the save, load and reset actions. Its buttons call the
// controller's operations; it lives until "关闭", a click beside it, or a confirmed reset.
class DataManagerDialog : public AlertDialog {
    Q_OBJECT
public:
    explicit DataManagerDialog(HomePageState* state);
    // Still on screen: notices of its actions are shown only then.
    bool isOpen() const { return !isFinished() && isVisible(); }

    bool obfuscated() const { return m_obfuscated; }
    void setObfuscated(bool obfuscated);

private:
    HomePageState* m_state;
    bool m_obfuscated = true;
    ExportModeTile* m_plainTile = nullptr;
    ExportModeTile* m_obfuscatedTile = nullptr;
};
