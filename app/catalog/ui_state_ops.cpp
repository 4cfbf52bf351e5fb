// Saving and restoring the home screen's remembered place (filter, search, watch layout, last game
// and grid position), and putting it back when the user leaves a game.

#include "catalog/ui_state.h"
#include "settings/preferences_store.h"
#include "shell/home_controller.h"

#include <QDebug>
#include <QTimer>

namespace {
constexpr int kUiStateSaveIntervalMs = 10'000;
constexpr int kScrollBackDurationMs = 300;
const QString kKey = QString::fromLatin1(kUiStateKey);
} // namespace

void HomePageState::saveUiState() {
    UiState ui;
    ui.lastGameId = lastGameId;
    ui.lastGameIndex = lastGameIndex;
    ui.lastScrollOffset = lastScrollOffset;
    ui.lastCategory = lastCategory;
    ui.lastSelectedCategories = lastSelectedCategories;
    ui.currentCategory = currentCategory;
    ui.selectedCategories = selectedCategories;
    ui.isMultiCategoryMode = isMultiCategoryMode;
    ui.searchQuery = searchQuery;
    ui.isWatchMode = isWatchMode;
    ui.isTabletMode = isTabletMode;
    if (!store()) {
        qWarning().noquote() << "[UiState] Save error: no preferences store";
        return;
    }
    if (!store()->setString(kKey, encodeUiState(ui)))
        qWarning().noquote() << "[UiState] Save error:" << store()->lastError();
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
    UiState ui;
    ui.lastGameId = lastGameId;
    ui.lastGameIndex = lastGameIndex;
    ui.lastScrollOffset = lastScrollOffset;
    ui.lastCategory = lastCategory;
    ui.lastSelectedCategories = lastSelectedCategories;
    ui.currentCategory = currentCategory;
    ui.selectedCategories = selectedCategories;
    ui.isMultiCategoryMode = isMultiCategoryMode;
    ui.searchQuery = searchQuery;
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
    if (result.error) {
        qWarning().noquote() << "[UiState] Restore error:" << *result.error;
        return;
    }
    if (result.watchModeRequested) {
        // After the first frame, so the watch layout replaces a home screen that exists.
        QTimer::singleShot(0, this, [this] {
            if (!rootWidget()) return;
            isWatchMode = true;
            setState();
        });
    }
    qDebug().noquote() << "[UiState] Restored";
}

void HomePageState::startUiStateAutoSave() {
    if (uiStateAutoSaveTimer)
        uiStateAutoSaveTimer->stop();
    else {
        uiStateAutoSaveTimer = new QTimer(this);
        connect(uiStateAutoSaveTimer, &QTimer::timeout, this, &HomePageState::saveUiState);
    }
    uiStateAutoSaveTimer->start(kUiStateSaveIntervalMs);
}

void HomePageState::captureUiStateForGame(const QString& gameId) {
    lastGameId = gameId;
    lastCategory = currentCategory;
    lastSelectedCategories = selectedCategories;
    // position in filteredGames and watch pager: wired when the catalog lands
    if (gridScrollController && gridScrollController->hasClients)
        lastScrollOffset = gridScrollController->offset;
    saveUiState();
}

void HomePageState::restoreScrollPosition() {
    if (currentCategory != lastCategory || !lastSelectedCategories.isEmpty()) {
        currentCategory = lastCategory;
        selectedCategories = lastSelectedCategories;
        setState();
    }
    if (!isWatchMode || !lastGameId) {
        if (lastScrollOffset > 0) {
            QTimer::singleShot(0, this, [this] {
                if (gridScrollController && gridScrollController->hasClients)
                    gridScrollController->animateTo(lastScrollOffset, kScrollBackDurationMs);
            });
        }
        return;
    }
    // watch pager: wired when the catalog lands
}
