// The favourites and the recently opened games: the two lists behind the browse dialogs.

#include "catalog/recent_games.h"
#include "settings/preferences_store.h"
#include "shell/app_locale.h"
#include "shell/home_controller.h"

#include <QDebug>

namespace {
const QString kFavoritesKey = QStringLiteral("favorites");
}

void HomePageState::toggleFavorite(const QString& gameId) {
    if (!favorites.remove(gameId)) favorites.insert(gameId);
    setState();
    saveFavorites();
}

void HomePageState::saveFavorites() {
    QPointer<HomePageState> self(this);
    const auto refused = [self](const QString& error) {
        if (error.isEmpty()) return;
        qWarning().noquote() << "[Favorites] Save error:" << error;
        // The heart on screen would otherwise promise a favourite that the next start forgets.
        if (self) self->showSnackBar(AppLocale::t(QStringLiteral("favoritesSaveFailed")));
    };
    if (!store())
        refused(QStringLiteral("no store"));
    else if (!store()->setStringList(kFavoritesKey, favorites.toList(), refused))
        refused(store()->lastError());
}

void HomePageState::loadFavorites() {
    if (!store()) return;
    const auto stored = store()->get(kFavoritesKey);
    TextSet loaded;
    if (stored) {
        if (const auto* list = std::get_if<QStringList>(&*stored))
            loaded = TextSet(*list);
        else
            // Left in the store untouched; the next change of the favourites replaces it.
            qWarning().noquote() << "[Favorites] Load error: the stored favourites are not a list of texts";
    }
    favorites = loaded;
    setState();
}

void HomePageState::addToRecent(const QString& gameId) {
    recentGameIds = withRecentGame(recentGameIds, gameId);
    saveSettings();
}
