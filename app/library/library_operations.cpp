// The controller's part of the library: the grid's order, hiding games and bringing them back.

#include "common/alert_dialog.h"
#include "common/dialog_widgets.h"
#include "common/icons.h"
#include "library/library_order.h"
#include "shell/app_locale.h"
#include "shell/home_controller.h"

#include <QActionGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Gives the translation key of an order's label. These keys are separate from the ids of
// library::sortOrderId, which are saved in the UI state: RecentlyPlayed has the label key
// "sortRecent" but the id "recent". The return after the switch answers for a value outside the
// enum.
const char* sortLabelKey(library::SortOrder order) {
    switch (order) {
    case library::SortOrder::Catalog:
        return "sortCatalog";
    case library::SortOrder::Name:
        return "sortName";
    case library::SortOrder::RecentlyPlayed:
        return "sortRecent";
    case library::SortOrder::MostPlayed:
        return "sortMostPlayed";
    case library::SortOrder::RecentlyAdded:
        return "sortAdded";
    }
    return "sortCatalog";
}

} // namespace

// An unknown id or the order already in use changes nothing, so there is no rebuild and no write.
// For a real change the field is set first, because both the rebuild and the save work from the
// new value.
void HomePageState::setLibrarySort(const QString& orderId) {
    if (!library::sortOrderFromId(orderId) || orderId == librarySort) return;
    librarySort = orderId;
    setState();
    saveUiState();
}

// A false result from insert means the set did not change, so hiding a game twice neither rebuilds
// the page nor saves again. unhideGame uses the result of remove in the same way.
void HomePageState::hideGame(const QString& gameId) {
    if (!hiddenGames.insert(gameId)) return;
    setState();
    saveUiState();
}

void HomePageState::unhideGame(const QString& gameId) {
    if (!hiddenGames.remove(gameId)) return;
    setState();
    saveUiState();
}

// The menu deletes itself when it closes and takes its actions and their group along as children.
// popup() returns at once, so the choice arrives later through the triggered signals, and the
// handlers check that the page still exists.
void HomePageState::showLibraryMenu(const QPoint& globalPos) {
    auto* menu = new QMenu(rootWidget());
    menu->setObjectName(QStringLiteral("libraryMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setAccessibleName(AppLocale::t(QStringLiteral("librarySortTitle")));
    auto* group = new QActionGroup(menu);
    group->setExclusive(true);
    QPointer<HomePageState> self(this);
    for (library::SortOrder order : library::sortOrders()) {
        QAction* action = menu->addAction(AppLocale::t(QString::fromLatin1(sortLabelKey(order))));
        const QString id = library::sortOrderId(order);
        action->setObjectName(QStringLiteral("sort_") + id);
        action->setCheckable(true);
        // setChecked emits toggled but not triggered, so ticking the current order while the menu
        // is built does not call setLibrarySort.
        action->setChecked(id == librarySort);
        group->addAction(action);
        connect(action, &QAction::triggered, this, [self, id] {
            if (self) self->setLibrarySort(id);
        });
    }
    menu->addSeparator();
    QAction* hidden =
        menu->addAction(makeIcon(Icon::Hidden, QColor(0xFF757575)),
                        AppLocale::t(QStringLiteral("hiddenGamesCount")).arg(hiddenGames.size()));
    hidden->setObjectName(QStringLiteral("showHiddenGames"));
    connect(hidden, &QAction::triggered, this, [self] {
        if (self) self->showHiddenGamesDialog();
    });
    menu->popup(globalPos);
}

void HomePageState::showHiddenGamesDialog() {
    auto* dialog = new AlertDialog;
    dialog->setObjectName(QStringLiteral("hiddenGamesDialog"));
    setCornerRadius(dialog, 16);
    dialog->setMaximumCardWidth(420);
    dialog->setTitle(AppLocale::t(QStringLiteral("hiddenGames")), makeIcon(Icon::Hidden, QColor(0xFF667EEA)));
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    auto* none = textLabel(AppLocale::t(QStringLiteral("hiddenNone")), 13, QColor(0xFF757575));
    none->setObjectName(QStringLiteral("hiddenNone"));
    // The "none hidden" line is created even when there are hidden games, because it has to appear
    // once the last row has been brought back.
    none->setVisible(hiddenGames.isEmpty());
    column->addWidget(none);
    QPointer<HomePageState> self(this);
    for (const QString& id : hiddenGames) {
        // The lookup can give null for an id that no longer belongs to a known game. The row then
        // shows the bare id, so the entry can still be taken out of the hidden set.
        const Game* game = findGameById(id);
        auto* row = new QWidget(content);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        const QString name = game ? game->displayName() : id;
        line->addWidget(textLabel(name, 14, QColor(0xFF1B1B21)), 1);
        auto* show = new QPushButton(AppLocale::t(QStringLiteral("unhideGame")), row);
        show->setObjectName(QStringLiteral("unhide_") + id);
        show->setAccessibleName(show->text() + QStringLiteral(" ") + name);
        paintTextButton(show, QColor(0xFF667EEA));
        line->addWidget(show);
        column->addWidget(row);
        connect(show, &QPushButton::clicked, row, [self, id, row, none] {
            if (!self) return;
            self->unhideGame(id);
            // The row is hidden, not deleted, because this handler runs inside the click of a
            // button that the row owns. The id is captured by value, since unhideGame removes the
            // entry from the set the loop read it from.
            row->hide();
            none->setVisible(self->hiddenGames.isEmpty());
        });
    }
    dialog->setContent(content);
    dialog->addAction(AppLocale::t(QStringLiteral("close")), 0)
        ->setObjectName(QStringLiteral("hiddenGamesClose"));
    dialog->open();
}
