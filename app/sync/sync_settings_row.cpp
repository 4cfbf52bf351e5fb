/*
 * Builds the settings row for the sync folder as a plain widget tree and attaches its behaviour
 * with lambdas instead of a class. One refresh lambda writes the values that change; it runs once
 * by hand and then on two signals of the state. The buttons write nothing to the labels
 * themselves: they call into the state, and the row follows when the state signals back.
 */
#include "sync/sync_settings_row.h"

#include "common/detached_task.h"
#include "common/dialog_widgets.h"
#include "common/icons.h"
#include "settings/settings_layout.h"
#include "shell/app_locale.h"
#include "shell/home_controller.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

QWidget* buildSyncFolderRow(HomePageState* state, QWidget* parent) {
    const QColor accent(kAccentColor);
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("settingsSyncFolder"));
    auto* column = new QVBoxLayout(row);
    column->setContentsMargins(4, 8, 4, 8);
    column->setSpacing(6);

    auto* top = new QHBoxLayout;
    top->setSpacing(14);
    auto* leading = new QLabel(row);
    leading->setPixmap(iconPixmap(Icon::Refresh, 22, accent, row->devicePixelRatioF()));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* title = rowTitle(AppLocale::t(QStringLiteral("syncFolderTitle")), row);
    auto* where = greyText(QString(), row);
    where->setObjectName(QStringLiteral("syncFolderPath"));
    texts->addWidget(title);
    texts->addWidget(where);
    auto* choose = new QPushButton(AppLocale::t(QStringLiteral("syncChoose")), row);
    choose->setObjectName(QStringLiteral("syncChoose"));
    choose->setAccessibleName(choose->text());
    choose->setCursor(Qt::PointingHandCursor);
    paintTextButton(choose, accent);
    auto* off = new QPushButton(AppLocale::t(QStringLiteral("syncTurnOff")), row);
    off->setObjectName(QStringLiteral("syncTurnOff"));
    off->setAccessibleName(off->text());
    off->setCursor(Qt::PointingHandCursor);
    paintTextButton(off, QColor(0xFF757575));
    top->addWidget(leading, 0, Qt::AlignTop);
    top->addLayout(texts, 1);
    column->addLayout(top);

    // The status line under the folder, the buttons under it: a long folder keeps the row's width.
    auto* status = greyText(QString(), row);
    status->setObjectName(QStringLiteral("syncStatus"));
    // The indent is the icon's 22 plus the top row's spacing of 14, so 36 puts the status under
    // the folder texts.
    status->setContentsMargins(36, 0, 0, 0);
    column->addWidget(status);
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(30, 0, 0, 0);
    buttons->addWidget(choose);
    buttons->addWidget(off);
    buttons->addStretch(1);
    column->addLayout(buttons);

    QPointer<HomePageState> guard(state);
    // The label and button pointers are captured raw. That holds because the connections below use
    // row as their context, so they end when the row and its children are destroyed; the state may
    // go earlier, hence the guard.
    const auto refresh = [guard, where, status, off] {
        if (!guard) return;
        // An empty folder means that sync is off: the path line and the turn-off button hide,
        // while the status line stays.
        const bool on = !guard->syncFolder.isEmpty();
        where->setText(on ? AppLocale::t(QStringLiteral("syncFolderAt"))
                                .arg(guard->syncMachine, QDir::toNativeSeparators(guard->syncFolder))
                          : QString());
        where->setVisible(on);
        where->setAccessibleName(where->text());
        status->setText(guard->syncStatusText());
        status->setAccessibleName(status->text());
        off->setVisible(on);
    };
    refresh();
    QObject::connect(state, &HomePageState::changed, row, refresh);
    QObject::connect(state, &HomePageState::syncStatusChanged, row, refresh);
    // The window is looked up at the click, not at build time, because the row may be put into
    // another window after it is built.
    QObject::connect(choose, &QPushButton::clicked, row, [guard, row] {
        if (guard) startTask(guard->chooseSyncFolder(row->window()));
    });
    // The empty string is the same "off" value that refresh tests for.
    QObject::connect(off, &QPushButton::clicked, row, [guard] {
        if (guard) guard->setSyncFolder(QString());
    });
    return row;
}
