#pragma once

#include "common/ordered_set.h"

#include <QAbstractButton>
#include <QDialog>
#include <QPixmap>
#include <QPointer>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;

// One category of the category dialog's list: icon, label, and the selection mark of the current mode
// (a check circle in single-select mode, a checkbox in multi-select mode).
class CategoryRow : public QAbstractButton {
    Q_OBJECT
public:
    CategoryRow(const QString& id, const QString& label, QWidget* parent = nullptr);
    const QString& categoryId() const { return m_id; }
    void showMark(bool multiSelect, bool marked);
    QCheckBox* checkBox() const { return m_check; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString m_id;
    QLabel* m_circle = nullptr;
    QCheckBox* m_check = nullptr;
};

// The category dialog: a panel over a dark barrier. It edits a pending copy of the filter (mode,
// category, selection) and leaves the controller alone; the caller applies the pending values when
// the dialog ends accepted. A click on the barrier, "取消" and Escape end it rejected.
class CategoryDialog : public QDialog {
    Q_OBJECT
public:
    struct Entry {
        QString id;
        QString label;
    };
    // `entries` are the rows in list order; `confirmText` labels the confirm button.
    CategoryDialog(const QList<Entry>& entries, bool multiSelect, const QString& category,
                   const TextSet& selection, const QString& confirmText, QWidget* parent = nullptr);

    bool pendingMultiSelect() const { return m_multi; }
    const QString& pendingCategory() const { return m_category; }
    const TextSet& pendingSelection() const { return m_selection; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void refresh();
    void onRowClicked(CategoryRow* row);
    void onRowChecked(CategoryRow* row, bool checked);
    void placePanel();

    bool m_multi;
    QString m_category;
    TextSet m_selection;
    QPixmap m_backdrop;
    QFrame* m_panel = nullptr;
    QPushButton* m_modeButton = nullptr;
    QList<CategoryRow*> m_rows;
};
