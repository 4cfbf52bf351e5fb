#pragma once

#include "common/alert_dialog.h"

#include <QAbstractButton>
#include <QCheckBox>

class HomePageState;
class QLabel;
class QPushButton;

// One of the two export-mode tiles: icon, title and a line of explanation; the selected one is
// outlined in the accent colour.
class ExportModeTile : public QAbstractButton {
    Q_OBJECT
public:
    ExportModeTile(const QString& title, const QString& line, QWidget* parent);
    void setTexts(const QString& title, const QString& line);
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
// controller's operations; it lives until "关闭", a click beside it, or a confirmed reset. Its
// texts follow the language when an import changes it.
class DataManagerDialog : public AlertDialog {
    Q_OBJECT
public:
    explicit DataManagerDialog(HomePageState* state);
    // Still on screen: notices of its actions are shown only then.
    bool isOpen() const { return !isFinished() && isVisible(); }

    bool obfuscated() const { return m_obfuscated; }
    void setObfuscated(bool obfuscated);

private:
    // Sets every text in the current language.
    void showTexts();

    HomePageState* m_state;
    QString m_language;
    bool m_obfuscated = true;
    QList<QPair<QLabel*, QString>> m_lines;
    AccentCheckBox* m_includePicture = nullptr;
    QPushButton* m_close = nullptr;
    QPushButton* m_reset = nullptr;
    QPushButton* m_load = nullptr;
    QPushButton* m_save = nullptr;
    ExportModeTile* m_plainTile = nullptr;
    ExportModeTile* m_obfuscatedTile = nullptr;
};
