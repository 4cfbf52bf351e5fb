#pragma once

// The play history: every session played, kept in the preferences store as one compact text (a line
// per session) and carried in save files as an object member. The text is built from pieces: the
// sessions are encoded in fixed blocks once, so that recording one more session encodes only the
// last, short block, and the store joins the pieces on its writer thread.

#include "common/joined_text.h"

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <nlohmann/json.hpp>

#include <optional>
#include <variant>
#include <vector>

namespace history {

using Json = nlohmann::ordered_json;

// The store key of the history (a text; absent means no sessions yet).
extern const QString kStoreKey;
// The save document's member of the history.
inline constexpr char kDocumentMember[] = "playHistory";

// One session: the game, its start and end (seconds since 1970-01-01 UTC) and the seconds of it that
// counted as play.
struct Session {
    QString gameId;
    qint64 start = 0;
    qint64 end = 0;
    qint64 active = 0;
    bool operator==(const Session&) const = default;
};

// What a game's page shows of one game.
struct GameSummary {
    qint64 active = 0;
    qint64 sessions = 0;
    std::optional<qint64> firstPlayed; // start of the first session
    std::optional<qint64> lastPlayed;  // end of the last session
};

class PlayHistory {
public:
    const std::vector<Session>& sessions() const { return m_sessions; }
    bool isEmpty() const { return m_sessions.empty(); }
    void clear();
    // Adds a finished session. Sessions with no active time are kept too (they tell when a game was
    // last opened).
    void add(Session session);
    // Adds the sessions of `other` that this history does not hold already (same game, same start):
    // importing the same save file twice counts nothing twice. Returns how many were added.
    int merge(const std::vector<Session>& other);

    // The store's text, as pieces.
    JoinedText storeText() const;
    // The same with `running`, a session not ended yet, as its last line: what the store holds
    // while a game is played, so that a program that is killed loses at most the last minute.
    JoinedText storeTextWith(const Session& running) const;
    // Reads a store text; on a damaged text nothing, and `error` says where it is damaged.
    static std::optional<PlayHistory> fromStoreText(const QByteArray& text, QString* error);

    // The save document's member: {"sessions": [[game, start, end, active], ...]}.
    Json documentMember() const;
    // Reads a document member, or says which part of it does not fit.
    static std::variant<std::vector<Session>, QString> fromDocumentMember(const Json& member);

    // Reading.
    GameSummary summaryOf(const QString& gameId) const;
    // Active seconds per game, for every game played.
    QHash<QString, qint64> activeByGame() const;
    // Active seconds of each local day from `first` to `last` (inclusive), a session counted on the
    // day it started; `gameId` empty: every game.
    QList<qint64> activeByDay(QDate first, QDate last, const QString& gameId = {}) const;
    // Active seconds of sessions that started from `from` (inclusive) to `to` (exclusive).
    qint64 activeBetween(qint64 from, qint64 to) const;
    qint64 activeTotal() const;
    // The `count` games with the most active time, most first (ties by game id).
    QList<QPair<QString, qint64>> mostPlayed(int count) const;
    // Game id -> end of its last session.
    QHash<QString, qint64> lastPlayedByGame() const;

private:
    static constexpr std::size_t kBlock = 512;
    void count(const Session& session);
    std::vector<Session> m_sessions;
    // Each game's active time and last end, kept as sessions are added: sorting the grid by them
    // costs a look-up per game, not a pass over every session.
    struct Totals {
        qint64 active = 0;
        qint64 lastEnd = 0;
    };
    QHash<QString, Totals> m_totals;
    // The encoded lines of the first blocks of m_sessions, one piece per full block.
    mutable std::vector<QByteArray> m_blocks;
};

} // namespace history
