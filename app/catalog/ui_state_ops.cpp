// Saving and restoring the home screen's remembered place (filter, search, watch layout, last game
// and grid position), and putting it back when the user leaves a game.

#include "catalog/ui_state.h"
#include "library/library_order.h"
#include "settings/preferences_store.h"
#include "shell/home_controller.h"

#include <QDebug>
#include <QTimer>

namespace {
constexpr int kUiStateSaveIntervalMs = 10'000;
constexpr int kScrollBackDurationMs = 300;
const QString kKey = QString::fromLatin1(kUiStateKey);

// The controller's fields that the UI-state document holds.
UiState uiStateOf(const HomePageState& state) {
    // Used both for saving and as the starting point of a restore. A new remembered field has to
    // be copied here, written and read in the JSON code, and copied back in restoreUiState().
    UiState ui;
    ui.lastGameId = state.lastGameId;
    ui.lastGameIndex = state.lastGameIndex;
    ui.lastScrollOffset = state.lastScrollOffset;
    ui.lastCategory = state.lastCategory;
    ui.lastSelectedCategories = state.lastSelectedCategories;
    ui.currentCategory = state.currentCategory;
    ui.selectedCategories = state.selectedCategories;
    ui.isMultiCategoryMode = state.isMultiCategoryMode;
    ui.searchQuery = state.searchQuery;
    ui.isWatchMode = state.isWatchMode;
    ui.isTabletMode = state.isTabletMode;
    ui.librarySort = state.librarySort;
    ui.hiddenGames = state.hiddenGames;
    return ui;
}
} // namespace

void HomePageState::saveUiState() {
    const UiState ui = uiStateOf(*this);
    if (!store()) {
        qWarning().noquote() << "[UiState] Save error: no preferences store";
        return;
    }
    // Serves both as the callback handed to the store and for a false return below; an empty error
    // text logs nothing.
    const auto refused = [](const QString& error) {
        if (!error.isEmpty()) qWarning().noquote() << "[UiState] Save error:" << error;
    };
    if (!store()->setString(kKey, encodeUiState(ui), refused)) refused(store()->lastError());
}

void HomePageState::restoreUiState() {
    if (!store()) return;
    const auto stored = store()->get(kKey);
    if (!stored) return;
    const auto* text = std::get_if<QString>(&*stored);
    if (!text) {
        qWarning().noquote() << "[UiState] Restore error: the stored document is not text";
        return;
    }
    // Starting from the current values lets the fields be copied back below without testing which
    // were present: if the document holds only searchQuery, lastGameIndex simply gets its own
    // value again.
    UiState ui = uiStateOf(*this);
    const UiStateDecodeResult result = decodeUiState(*text, ui);
    // Members read before a faulty one keep their new values.
    lastGameId = ui.lastGameId;
    lastGameIndex = ui.lastGameIndex;
    lastScrollOffset = ui.lastScrollOffset;
    lastCategory = ui.lastCategory;
    lastSelectedCategories = ui.lastSelectedCategories;
    currentCategory = ui.currentCategory;
    selectedCategories = ui.selectedCategories;
    isMultiCategoryMode = ui.isMultiCategoryMode;
    searchQuery = ui.searchQuery;
    // An id that sortOrderFromId() does not recognise falls back to "catalog", so an unknown order
    // is not carried into the state.
    librarySort = library::sortOrderFromId(ui.librarySort) ? ui.librarySort : QStringLiteral("catalog");
    hiddenGames = ui.hiddenGames;
    // The restored filter and search are what the first frame shows.
    setState();
    if (result.error) {
        qWarning().noquote() << "[UiState] Restore error:" << *result.error;
        return;
    }
    if (result.watchModeRequested) {
        // After the first frame, so the watch layout replaces a home screen that exists.
        QTimer::singleShot(0, this, [this] {
            // This runs later from the event loop, when there may be no root widget; the layout
            // then stays as it is.
            if (!rootWidget()) return;
            isWatchMode = true;
            setState();
        });
    }
    qDebug().noquote() << "[UiState] Restored";
}

void HomePageState::startUiStateAutoSave() {
    // The timer is created and connected once, then reused, so a repeated call restarts the
    // ten-second interval instead of making each tick save twice.
    if (uiStateAutoSaveTimer)
        uiStateAutoSaveTimer->stop();
    else {
        uiStateAutoSaveTimer = new QTimer(this);
        connect(uiStateAutoSaveTimer, &QTimer::timeout, this, &HomePageState::saveUiState);
    }
    uiStateAutoSaveTimer->start(kUiStateSaveIntervalMs);
}

namespace {
qsizetype positionOf(const QList<Game>& games, const QString& gameId) {
    for (qsizetype i = 0; i < games.size(); ++i)
        if (games[i].id == gameId) return i;
    return -1;
}
} // namespace

void HomePageState::captureUiStateForGame(const QString& gameId) {
    // Counts within the filtered list, and is -1 when the game is not in it. The grid offset is
    // then recorded instead, even in watch mode, provided a grid is attached.
    const qsizetype position = positionOf(filteredGames(), gameId);
    lastGameId = gameId;
    lastCategory = currentCategory;
    lastSelectedCategories = selectedCategories;
    if (isWatchMode && position >= 0)
        lastGameIndex = position;
    else if (gridScrollController && gridScrollController->hasClients)
        lastScrollOffset = gridScrollController->offset;
    // Saved at once, so the place does not wait for the next auto-save tick.
    saveUiState();
}

void HomePageState::restoreScrollPosition() {
    // The filter goes back first, because the deferred page lookup below searches filteredGames().
    if (currentCategory != lastCategory || !lastSelectedCategories.isEmpty()) {
        currentCategory = lastCategory;
        selectedCategories = lastSelectedCategories;
        setState();
    }
    // Both run after the next frame, once the home grid (or the watch pager) is laid out again.
    if (!isWatchMode || !lastGameId) {
        // Offset 0 is the top, so no animation is started. Watch mode without a remembered game
        // also takes this branch.
        if (lastScrollOffset > 0) {
            QTimer::singleShot(0, this, [this] {
                if (gridScrollController && gridScrollController->hasClients)
                    gridScrollController->animateTo(lastScrollOffset, kScrollBackDurationMs);
            });
        }
        return;
    }
    QTimer::singleShot(0, this, [this] {
        if (!lastGameId) return;
        // Looked up again instead of using lastGameIndex, since the list can have changed: a game
        // stored at 7 and now at 5 opens page 5. With -1 the pager is not moved.
        const qsizetype position = positionOf(filteredGames(), *lastGameId);
        if (position >= 0 && watchPageController && watchPageController->hasClients)
            watchPageController->animateToPage(int(position), kScrollBackDurationMs);
    });
}
