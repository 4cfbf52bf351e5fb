// The player's own games on the controller: the stored list, adding, editing, removing, the files
// that went missing, and what their pages give at their first load.

#include "common/alert_dialog.h"
#include "common/detached_task.h"
#include "common/dialog_widgets.h"
#include "common/icons.h"
#include "owngames/add_game_dialog.h"
#include "owngames/added_games.h"
#include "player/game_view.h"
#include "settings/preferences_store.h"
#include "shell/app_locale.h"
#include "shell/home_controller.h"
#include "shell/main_window.h"

#include <QCheckBox>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QtConcurrent>

#include <qcoro/qcorofuture.h>

namespace {
const QColor kRed(0xFFD32F2F);

// The stored list of removed games whose progress was kept; empty when there is none or it cannot
// be read (it only ever gives ids back: nothing is lost without it).
QList<owngames::KeptGame> storedKept(PreferencesStore* store) {
    const std::optional<QString> text = store ? store->getString(owngames::kKeptStoreKey) : std::nullopt;
    if (!text) return {};
    auto decoded = owngames::decodeKept(*text);
    if (auto* kept = std::get_if<QList<owngames::KeptGame>>(&decoded)) return std::move(*kept);
    qWarning().noquote() << "[OwnGames] The kept games cannot be read:" << std::get<QString>(decoded);
    return {};
}

void storeKept(PreferencesStore* store, const QList<owngames::KeptGame>& kept) {
    if (!store) return;
    if (!store->setText(
            owngames::kKeptStoreKey, owngames::encodeKept(kept).toUtf8(), [](const QString& error) {
                if (!error.isEmpty())
                    qWarning().noquote() << "[OwnGames] The kept games were not written:" << error;
            }))
        qWarning().noquote() << "[OwnGames] The kept games were refused:" << store->lastError();
}

// Moves what a game added as `from` has on disk (its files, a picture of the player's choice) to
// the id `to`; false when its files cannot move (it then keeps `from`).
bool moveToId(owngames::AddedGame& game, const QString& to, const QString& saveData) {
    const QString from = game.id;
    if (game.hasFiles() && !saveData.isEmpty()) {
        const QString target = owngames::filesFolder(saveData, to);
        if (QFileInfo::exists(target)) QDir(target).removeRecursively();
        if (!QDir().rename(owngames::filesFolder(saveData, from), target)) return false;
    }
    game.id = to;
    if (game.icon.startsWith(QLatin1String("picture:")) && !saveData.isEmpty()) {
        const QDir pictures(owngames::picturesFolder(saveData));
        const QString name = game.icon.mid(8);
        const QString renamed = to + name.mid(from.size());
        if (name.startsWith(from) && QFile::rename(pictures.filePath(name), pictures.filePath(renamed)))
            game.icon = QStringLiteral("picture:") + renamed;
        else
            game.icon = QStringLiteral("tile");
    }
    return true;
}
} // namespace

void HomePageState::loadAddedGames() {
    addedGames.clear();
    PreferencesStore* store = m_services.store;
    const std::optional<QString> text = store ? store->getString(owngames::kStoreKey) : std::nullopt;
    if (text) {
        auto decoded = owngames::decode(*text);
        if (auto* games = std::get_if<QList<owngames::AddedGame>>(&decoded)) {
            addedGames = std::move(*games);
        } else {
            // Kept beside the store before anything could write over it: nothing of it is lost.
            const QString aside =
                QDir(m_services.saveDataDir).filePath(QStringLiteral("addedGames.unreadable.json"));
            QFile file(aside);
            if (!m_services.saveDataDir.isEmpty() && file.open(QIODevice::WriteOnly))
                file.write(text->toUtf8());
            qWarning().noquote() << "[OwnGames] The stored list of added games cannot be read ("
                                 << std::get<QString>(decoded) << "); set aside in" << aside;
        }
    }
    publishAddedGames();
}

bool HomePageState::saveAddedGames() {
    PreferencesStore* store = m_services.store;
    if (!store) return false;
    QPointer<HomePageState> self(this);
    const bool taken = store->setText(
        owngames::kStoreKey, owngames::encode(addedGames).toUtf8(), [self](const QString& error) {
            if (error.isEmpty() || !self) return;
            qWarning().noquote() << "[OwnGames] The list was not written:" << error;
            self->showSnackBar(AppLocale::t(QStringLiteral("addGameListNotSaved")).arg(error), 4000);
        });
    if (!taken) {
        qWarning().noquote() << "[OwnGames] The list was refused:" << store->lastError();
        showSnackBar(AppLocale::t(QStringLiteral("addGameListNotSaved")).arg(store->lastError()), 4000);
    }
    return taken;
}

void HomePageState::publishAddedGames() {
    QList<Game> entries;
    entries.reserve(addedGames.size());
    for (const owngames::AddedGame& game : addedGames) {
        if (!m_services.saveDataDir.isEmpty()) owngames::ensureTile(game, m_services.saveDataDir);
        entries.append(owngames::toGame(game, m_services.saveDataDir));
    }
    setAddedGameEntries(std::move(entries));
    setState();
}

const owngames::AddedGame* HomePageState::findAddedGame(const QString& id) const {
    for (const owngames::AddedGame& game : addedGames)
        if (game.id == id) return &game;
    return nullptr;
}

bool HomePageState::addGame(owngames::AddedGame game) {
    if (game.addedAt == 0)
        game.addedAt =
            (m_services.clock ? m_services.clock->now() : QDateTime::currentDateTime()).toSecsSinceEpoch();
    const QString problem = owngames::problemOf(game);
    if (!problem.isEmpty()) {
        qWarning().noquote() << "[OwnGames] Not added:" << problem;
        return false;
    }
    // The same source as a game removed with its progress kept: it takes that game's id again, and
    // with it its progress, play history, notes and favourite.
    QList<owngames::KeptGame> kept = storedKept(m_services.store);
    const QString key = owngames::sourceKey(game);
    const auto match = std::find_if(kept.begin(), kept.end(),
                                    [&](const owngames::KeptGame& entry) { return entry.key == key; });
    std::optional<owngames::KeptGame> back;
    const QString stagedId = game.id;
    if (match != kept.end() && !findAddedGame(match->id)) {
        if (moveToId(game, match->id, m_services.saveDataDir))
            back = *match;
        else
            qWarning().noquote() << "[OwnGames] The files could not take the kept id" << match->id;
    }
    addedGames.append(game);
    if (!saveAddedGames()) {
        addedGames.removeLast();
        // The files go back where the caller staged them, for it to remove.
        if (back && game.hasFiles())
            QDir().rename(owngames::filesFolder(m_services.saveDataDir, game.id),
                          owngames::filesFolder(m_services.saveDataDir, stagedId));
        return false;
    }
    if (back) {
        kept.erase(std::find(kept.begin(), kept.end(), *back));
        storeKept(m_services.store, kept);
        if (back->favorite && !favorites.contains(game.id)) toggleFavorite(game.id);
    }
    publishAddedGames();
    return true;
}

void HomePageState::replaceAddedGame(const owngames::AddedGame& game) {
    for (owngames::AddedGame& entry : addedGames) {
        if (entry.id != game.id) continue;
        const owngames::AddedGame before = entry;
        entry = game;
        // The edit's time, for the sync folder: of two machines' edits the later is kept.
        if (entry != before)
            entry.changedAt = std::max(before.changedAt + 1, (m_services.clock ? m_services.clock->now()
                                                                               : QDateTime::currentDateTime())
                                                                 .toMSecsSinceEpoch());
        if (!saveAddedGames()) entry = before;
        publishAddedGames();
        return;
    }
}

void HomePageState::showAddGameDialog(const QString& droppedSource) {
    owngames::openAddGameDialog(this, droppedSource);
}

void HomePageState::showEditGameDialog(const QString& gameId) {
    if (const owngames::AddedGame* game = findAddedGame(gameId)) owngames::openEditGameDialog(this, *game);
}

void HomePageState::confirmRemoveGame(const QString& gameId) {
    const owngames::AddedGame* found = findAddedGame(gameId);
    if (!found) return;
    const owngames::AddedGame game = *found;
    auto* ask = new AlertDialog;
    ask->setObjectName(QStringLiteral("removeGameDialog"));
    setCornerRadius(ask, 16);
    ask->setMaximumCardWidth(460);
    ask->setTitle(AppLocale::t(QStringLiteral("removeGameTitle")), makeIcon(Icon::Delete, kRed));
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    auto* message = textLabel(AppLocale::t(game.hasFiles() ? QStringLiteral("removeGameAsk")
                                                           : QStringLiteral("removeGameAskAddress"))
                                  .arg(game.name),
                              14, QColor(0xFF1B1B21));
    message->setWordWrap(true);
    column->addWidget(message);
    auto* keep = new QCheckBox(AppLocale::t(QStringLiteral("removeGameKeepProgress")), content);
    keep->setObjectName(QStringLiteral("removeGameKeepProgress"));
    keep->setAccessibleName(keep->text());
    keep->setChecked(true);
    keep->setStyleSheet(QStringLiteral("QCheckBox { color: #1B1B21; }"));
    column->addWidget(keep);
    ask->setContent(content);
    ask->addAction(AppLocale::t(QStringLiteral("cancel")), 0)
        ->setObjectName(QStringLiteral("removeGameCancel"));
    ask->addAction(AppLocale::t(QStringLiteral("removeGame")), 1, AlertDialog::Danger)
        ->setObjectName(QStringLiteral("removeGameConfirm"));
    QPointer<HomePageState> self(this);
    QPointer<QCheckBox> keepBox(keep);
    // The box is read as the dialog closes, before its widgets go.
    connect(ask, &AlertDialog::finished, this, [self, gameId, keepBox, name = game.name](int result) {
        if (result != 1 || !self) return;
        self->removeAddedGame(gameId, !keepBox || keepBox->isChecked());
        self->showSnackBar(AppLocale::t(QStringLiteral("removeGameDone")).arg(name), 3000);
    });
    ask->open();
    keep->setFocus();
}

void HomePageState::removeAddedGame(const QString& gameId, bool keepProgress) {
    const auto it = std::find_if(addedGames.begin(), addedGames.end(),
                                 [&](const owngames::AddedGame& game) { return game.id == gameId; });
    if (it == addedGames.end()) return;
    const owngames::AddedGame removed = *it;
    addedGames.erase(it);
    if (!saveAddedGames()) {
        addedGames.append(removed);
        publishAddedGames();
        return;
    }
    noteAddedGameRemoved(gameId);
    publishAddedGames();
    recentGameIds.removeAll(gameId);
    // A kept game's record names the source it came from, for it to find its id again.
    QList<owngames::KeptGame> kept = storedKept(m_services.store);
    const QString key = owngames::sourceKey(removed);
    kept.erase(std::remove_if(kept.begin(), kept.end(),
                              [&](const owngames::KeptGame& entry) {
                                  return entry.id == gameId || (keepProgress && entry.key == key);
                              }),
               kept.end());
    if (keepProgress) kept.append({gameId, key, favorites.contains(gameId)});
    storeKept(m_services.store, kept);
    if (favorites.contains(gameId)) toggleFavorite(gameId);
    if (!keepProgress) clearGameProgress(gameId);
    const QString saveData = m_services.saveDataDir;
    if (!saveData.isEmpty() && owngames::problemOf(removed).isEmpty()) {
        // The files step aside at once (the same game added again may take this id back), then go on
        // a worker: a large game must not stall the window. The pictures are few and small.
        const QString files = owngames::filesFolder(saveData, gameId);
        const QString aside =
            QDir(saveData).filePath(QStringLiteral("games/.removed-") + gameId + QLatin1Char('-') +
                                    QString::number(QDateTime::currentMSecsSinceEpoch()));
        const QString doomed = QDir().rename(files, aside) ? aside : files;
        QDir pictures(owngames::picturesFolder(saveData));
        for (const QString& name : pictures.entryList({gameId + QStringLiteral("-*")}, QDir::Files))
            pictures.remove(name);
        (void)QtConcurrent::run([doomed] { QDir(doomed).removeRecursively(); });
    }
    setState();
}

void HomePageState::showMissingFilesDialog(const QString& gameId) {
    if (const owngames::AddedGame* game = findAddedGame(gameId))
        owngames::openMissingFilesDialog(this, *game);
}

bool HomePageState::addedGameAllowsNetwork(const QString& gameId) const {
    const owngames::AddedGame* game = findAddedGame(gameId);
    return !game || !game->hasFiles() || game->network;
}

void HomePageState::addedGamePageLoaded(const QString& gameId, const QString& title) {
    const owngames::AddedGame* found = findAddedGame(gameId);
    if (!found) return;
    owngames::AddedGame game = *found;
    bool changed = false;
    if (game.nameFromPage && !title.trimmed().isEmpty()) {
        game.name = title.simplified().left(200);
        game.nameFromPage = false;
        changed = true;
    }
    if (changed) replaceAddedGame(game);
    const QString saveData = m_services.saveDataDir;
    const QString picture =
        QDir(owngames::picturesFolder(saveData)).filePath(gameId + QStringLiteral("-screen.png"));
    // An address game's own icon, once the page showed one, stands in for the picture.
    const auto ownIcon = [&] {
        return !game.hasFiles() && QFileInfo::exists(owngames::pageIconPath(saveData, gameId));
    };
    if (game.icon != QLatin1String("screen") || saveData.isEmpty() || QFileInfo::exists(picture) || ownIcon())
        return;
    // The first screen once the game had a moment to draw it (and its icon to come).
    QPointer<HomePageState> self(this);
    QTimer::singleShot(
        1500, this,
        [self, gameId, picture, saveData,
         ownIcon = QString(game.hasFiles() ? QString() : owngames::pageIconPath(saveData, gameId))] {
            if (!self || !self->webViewController || self->currentGameId != gameId) return;
            if (!ownIcon.isEmpty() && QFileInfo::exists(ownIcon)) return;
            const QImage shot = self->webViewController->grabPicture();
            if (shot.isNull() || shot.width() < 8) return;
            // The middle square of the screen, as large as a card shows it.
            const int side = std::min(shot.width(), shot.height());
            const QImage square = shot.copy((shot.width() - side) / 2, (shot.height() - side) / 2, side, side)
                                      .scaled(192, 192, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            QDir().mkpath(owngames::picturesFolder(saveData));
            if (!square.save(picture, "PNG")) {
                qWarning().noquote() << "[OwnGames] The first screen could not be kept:" << picture;
                return;
            }
            self->publishAddedGames();
        });
}

void HomePageState::addedGamePageIcon(const QString& gameId, const QImage& icon) {
    const owngames::AddedGame* game = findAddedGame(gameId);
    const QString saveData = m_services.saveDataDir;
    // A favicon smaller than 16 pixels is no icon to show on a card.
    if (!game || game->hasFiles() || game->icon != QLatin1String("screen") || saveData.isEmpty() ||
        icon.width() < 16 || icon.height() < 16)
        return;
    const QString path = owngames::pageIconPath(saveData, gameId);
    // The icon of its first load stays (a page may show another while it plays).
    if (QFileInfo::exists(path)) return;
    const QImage kept = icon.width() > 192 || icon.height() > 192
                            ? icon.scaled(192, 192, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                            : icon;
    QDir().mkpath(owngames::picturesFolder(saveData));
    if (!kept.save(path, "PNG")) {
        qWarning().noquote() << "[OwnGames] The page's icon could not be kept:" << path;
        return;
    }
    publishAddedGames();
}
