#pragma once

#include <QStringList>

inline constexpr qsizetype kRecentGamesLimit = 10;

// The recent list after opening `gameId`: the id moves (or is added) to the front, and the list keeps
// its first ten entries.
inline QStringList withRecentGame(QStringList recent, const QString& gameId) {
    recent.removeAll(gameId);
    recent.prepend(gameId);
    if (recent.size() > kRecentGamesLimit) recent.resize(kRecentGamesLimit);
    return recent;
}
