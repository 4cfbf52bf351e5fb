#pragma once

// The contents of the favourites and recent-games dialogs, shown inside the shared alert-dialog frame.
// Each only reports what the user chose; whoever shows it closes the dialog and acts.

#include "catalog/game_catalog.h"

#include <QWidget>

#include <functional>

// One row per game (its name and a delete button), or the empty notice when there are none.
class FavoritesBox : public QWidget {
    Q_OBJECT
public:
    explicit FavoritesBox(const QList<Game>& games, QWidget* parent = nullptr);

Q_SIGNALS:
    void gameChosen(const QString& gameId);
    void removeRequested(const QString& gameId);
};

// Its own title row with "最近游玩" (and "清空" for more than one game) above a grid of three columns
// of game cards. `iconPathOf` gives the icon file of a game ("" for none).
class RecentGamesBox : public QWidget {
    Q_OBJECT
public:
    RecentGamesBox(const QList<Game>& games, const std::function<QString(const Game&)>& iconPathOf,
                   QWidget* parent = nullptr);

Q_SIGNALS:
    void gameChosen(const QString& gameId);
    void clearRequested();
};
