// Opening the browse dialogs and applying what the user chose in them.

#include "catalog/browse_boxes.h"
#include "catalog/category_dialog.h"
#include "common/alert_dialog.h"
#include "common/detached_task.h"
#include "common/icons.h"
#include "shell/app_locale.h"
#include "shell/home_controller.h"

#include <QLineEdit>
#include <QPushButton>

#include <qcoro/qcorosignal.h>

#include <memory>

namespace {

// Results of the browse dialogs beyond the frame's Dismissed.
enum Choice { Cancel = 0, Submit = 1, OpenGame = 2, RemoveFavorite = 3, ClearRecent = 4 };

// Keeps the order of the ids. An id that findGameById no longer knows is left out of the result
// but stays in the caller's list.
QList<Game> resolveGames(const QStringList& ids) {
    QList<Game> games;
    for (const QString& id : ids)
        if (const Game* game = findGameById(id)) games.append(*game);
    return games;
}

// The pattern of the four coroutines here: the guarded pointer is taken by value, so it lives in
// the coroutine's frame across the wait. The controller is used freely up to co_await, and after
// it only once the pointer has been checked, because the page may be gone by then.
QCoro::Task<> runCategoryDialog(QPointer<HomePageState> state) {
    QList<CategoryDialog::Entry> entries;
    for (const CategoryInfo& info : categoryList())
        entries.append({info.id, info.label});
    QPointer<CategoryDialog> dialog = new CategoryDialog(
        entries, state->isMultiCategoryMode, state->currentCategory, state->selectedCategories,
        AppLocale::t(QStringLiteral("confirm")), state->rootWidget());
    dialog->open();
    // open() returns at once, so the wait for finished is set up before the event loop can deliver
    // any click. The signal's argument becomes the result.
    auto finished = qCoro(dialog.data(), &QDialog::finished);
    const int result = co_await finished;
    // The dialog is a child of the root widget and can be destroyed with it during the wait. Then
    // there is nothing left to read or delete.
    if (!dialog) co_return;
    // Deletion is only queued here and happens once control is back in the event loop, so the
    // pending values can still be read below.
    dialog->deleteLater();
    // A rejected dialog leaves the filter as it was, since the dialog edited only its own copy.
    if (!state || result != QDialog::Accepted) co_return;
    state->isMultiCategoryMode = dialog->pendingMultiSelect();
    state->currentCategory = dialog->pendingCategory();
    state->selectedCategories = dialog->pendingSelection();
    state->setState();
}

QCoro::Task<> runSearchDialog(QPointer<HomePageState> state) {
    auto* dialog = new AlertDialog(state->rootWidget());
    dialog->setObjectName(QStringLiteral("searchDialog"));
    dialog->setTitle(AppLocale::t(QStringLiteral("searchGame")));
    // The field starts empty: the current query is not shown in it.
    auto* field = new QLineEdit;
    field->setObjectName(QStringLiteral("searchDialogField"));
    field->setPlaceholderText(AppLocale::t(QStringLiteral("searchDialogPlaceholder")));
    field->setAccessibleName(field->placeholderText());
    field->setMinimumWidth(280);
    field->setStyleSheet(
        QStringLiteral("QLineEdit { border: none; border-bottom: 1px solid #767680; padding: 8px 2px; "
                       "font-size: 15px; background: transparent; } QLineEdit:focus "
                       "{ border-bottom: 2px solid #667EEA; }"));
    dialog->setContent(field);
    dialog->addAction(AppLocale::t(QStringLiteral("cancel")), Cancel)
        ->setObjectName(QStringLiteral("searchCancelButton"));
    // Unlike addAction, addButton is given no result code here, so the click handler below stores
    // the text and ends the dialog itself.
    QPushButton* search =
        dialog->addButton(AppLocale::t(QStringLiteral("searchSubmit")), AlertDialog::Filled);
    search->setObjectName(QStringLiteral("searchSubmitButton"));
    search->setStyleSheet(
        QStringLiteral("QPushButton { background: #667EEA; } QPushButton:hover { background: #7489EE; }"));

    // The pending query starts from the current one: the search button without typing keeps it.
    auto pending = std::make_shared<QString>(state->searchQuery);
    // Kept apart from the pending query because the two ways to submit differ. With "2048" as the
    // current query and nothing typed, Enter submits the empty field and clears the search, while
    // the button submits "2048" again. Both texts are shared so that they outlive the handlers.
    auto submitted = std::make_shared<QString>();
    QObject::connect(field, &QLineEdit::textChanged, dialog,
                     [pending](const QString& text) { *pending = text; });
    QObject::connect(field, &QLineEdit::returnPressed, dialog, [dialog, field, submitted] {
        *submitted = field->text();
        dialog->done(Submit);
    });
    QObject::connect(search, &QPushButton::clicked, dialog, [dialog, pending, submitted] {
        *submitted = *pending;
        dialog->done(Submit);
    });
    // Started first and awaited later: co_await suspends until the dialog ends, so the focus has
    // to be set in between.
    auto running = dialog->run();
    field->setFocus(Qt::OtherFocusReason);
    const int result = co_await running;
    // Any result other than Submit, whether the cancel button or a dismissal, keeps the old query.
    if (!state || result != Submit) co_return;
    state->searchQuery = *submitted;
    state->setState();
}

QCoro::Task<> runFavoritesDialog(QPointer<HomePageState> state) {
    // Catalog order, not the order in which the favourites were added.
    QList<Game> games;
    for (const Game& game : gameCatalog())
        if (state->favorites.contains(game.id)) games.append(game);

    auto* dialog = new AlertDialog(state->rootWidget());
    dialog->setObjectName(QStringLiteral("favoritesDialog"));
    dialog->setTitle(AppLocale::t(QStringLiteral("myFavorites")));
    auto* content = new FavoritesBox(games);
    dialog->setContent(content);
    auto chosen = std::make_shared<QString>();
    // The id is stored before done(), because the code after the wait reads it as soon as the
    // result says that a game was chosen.
    QObject::connect(content, &FavoritesBox::gameChosen, dialog, [dialog, chosen](const QString& id) {
        *chosen = id;
        dialog->done(OpenGame);
    });
    QObject::connect(content, &FavoritesBox::removeRequested, dialog, [dialog, chosen](const QString& id) {
        *chosen = id;
        dialog->done(RemoveFavorite);
    });
    auto running = dialog->run();
    const int result = co_await running;
    if (!state) co_return;
    if (result == OpenGame) {
        // The id is looked up only now, after the wait. If it no longer resolves, nothing is
        // opened.
        if (const Game* game = findGameById(*chosen)) state->openGame(*game);
    } else if (result == RemoveFavorite) {
        // A toggle works as a removal here because the listed games came from the set of
        // favourites. For an id that is not in the set it would add one.
        state->toggleFavorite(*chosen);
        // Reopened so that the list shows the favourites that remain.
        state->showFavoritesDialog();
    }
}

QCoro::Task<> runRecentGamesDialog(QPointer<HomePageState> state) {
    // Resolved before any dialog is built: when no id leads to a game, the coroutine ends without
    // showing anything.
    const QList<Game> games = resolveGames(state->recentGameIds);
    if (games.isEmpty()) co_return;
    auto* dialog = new AlertDialog(state->rootWidget());
    dialog->setObjectName(QStringLiteral("recentGamesDialog"));
    // The box receives a function that holds the guarded pointer, so a call after the controller
    // is gone gives an empty path, which stands for no icon.
    auto* content = new RecentGamesBox(
        games, [state](const Game& game) { return state ? state->gameIconPath(game) : QString(); });
    dialog->setContent(content);
    dialog->addAction(AppLocale::t(QStringLiteral("close")), Cancel)
        ->setObjectName(QStringLiteral("recentCloseButton"));
    auto chosen = std::make_shared<QString>();
    QObject::connect(content, &RecentGamesBox::gameChosen, dialog, [dialog, chosen](const QString& id) {
        *chosen = id;
        dialog->done(OpenGame);
    });
    QObject::connect(content, &RecentGamesBox::clearRequested, dialog,
                     [dialog] { dialog->done(ClearRecent); });
    auto running = dialog->run();
    const int result = co_await running;
    if (!state) co_return;
    if (result == OpenGame) {
        if (const Game* game = findGameById(*chosen)) state->openGame(*game);
    } else if (result == ClearRecent) {
        // Cleared in memory first, so that saveSettings() and the rebuild after it both see the
        // empty list.
        state->recentGameIds.clear();
        state->saveSettings();
        state->setState();
    }
}

} // namespace

void HomePageState::showCategoryDialog() {
    startTask(runCategoryDialog(this));
}
void HomePageState::showSearchDialog() {
    startTask(runSearchDialog(this));
}
void HomePageState::showFavoritesDialog() {
    startTask(runFavoritesDialog(this));
}
void HomePageState::showRecentGamesPage() {
    startTask(runRecentGamesDialog(this));
}
