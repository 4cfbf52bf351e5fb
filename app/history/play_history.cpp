/*
 * Holds the sessions in the order they were added and answers questions about them. Sessions enter
 * through add(), also from merge() and fromStoreText(), so the per-game totals stay in step with
 * the list. Writing the store text caches full blocks of encoded lines, which relies on held
 * sessions not being changed or reordered. Both readers put what they read through the same
 * session check and reject the whole input at the first bad entry; the document reader only
 * returns sessions and leaves adding them to its caller.
 */
#include "history/play_history.h"

#include <QDateTime>
#include <QSet>

#include <algorithm>
#include <charconv>

namespace history {

const QString kStoreKey = QStringLiteral("playHistory");

namespace {

// First line of the store text: the format's number, so that a later format can tell it apart.
constexpr char kHeader[] = "mosslight-play-history 1\n";

// A game id goes into its line with the characters that separate lines and fields escaped.
QByteArray escapedId(const QString& id) {
    // The first list stays readable, the second is escaped: an id "a<tab>b" is written a%09b.
    // Escaping '%' too lets an id that really contains "%09" come back unchanged, as %2509.
    return id.toUtf8().toPercentEncoding(QByteArray(" !\"#$&'()*+,/:;=?@[]~<>{}|^`\\"),
                                         QByteArray("%\t\n\r"));
}

void appendLine(QByteArray& out, const Session& s) {
    out.append(escapedId(s.gameId));
    for (const qint64 value : {s.start, s.end, s.active}) {
        out.append('\t');
        out.append(QByteArray::number(value));
    }
    out.append('\n');
}

std::optional<qint64> number(QByteArrayView text) {
    qint64 value = 0;
    const char* first = text.data();
    const char* last = first + text.size();
    if (text.isEmpty()) return std::nullopt;
    const auto [end, error] = std::from_chars(first, last, value);
    // Requires the whole field to be used, so "12x" fails, as does a value too large for 64 bits.
    if (error != std::errc() || end != last) return std::nullopt;
    return value;
}

// Why a session cannot be right, or nothing.
QString checkSession(const Session& s) {
    if (s.gameId.isEmpty()) return QStringLiteral("a session without a game");
    if (s.end < s.start) return QStringLiteral("a session that ends before it starts");
    // A session from 100 to 160 may have 0 to 60 active seconds. The order check above keeps the
    // difference from being negative.
    if (s.active < 0 || s.active > s.end - s.start)
        return QStringLiteral("a session with more active time than its length");
    return {};
}

qint64 localMidnight(QDate day) {
    return QDateTime(day, QTime(0, 0)).toSecsSinceEpoch();
}

} // namespace

// All three members go together: blocks left behind would still be written out by storeText(), and
// old totals would mix with new sessions.
void PlayHistory::clear() {
    m_sessions.clear();
    m_blocks.clear();
    m_totals.clear();
}

void PlayHistory::count(const Session& session) {
    // A game seen for the first time gets a zeroed entry here, even when its session has no active
    // time, so it still appears in the per-game lists.
    Totals& totals = m_totals[session.gameId];
    totals.active += session.active;
    // Sessions may arrive out of order, for instance when merge() brings in older ones, so the
    // latest end is kept and not the last one added.
    totals.lastEnd = std::max(totals.lastEnd, session.end);
}

void PlayHistory::add(Session session) {
    // Counting comes first because the next line moves the session, and its game id, away.
    count(session);
    m_sessions.push_back(std::move(session));
}

int PlayHistory::merge(const std::vector<Session>& other) {
    // The key is game and start only. A session that differs just in end or active time counts as
    // held, and the held one stays as it is.
    QSet<QPair<QString, qint64>> held;
    held.reserve(static_cast<qsizetype>(m_sessions.size()));
    for (const Session& s : m_sessions)
        held.insert({s.gameId, s.start});
    int added = 0;
    for (const Session& s : other) {
        if (held.contains({s.gameId, s.start})) continue;
        // Remembering the new key also drops duplicates within `other` itself.
        held.insert({s.gameId, s.start});
        add(s);
        ++added;
    }
    return added;
}

// Encodes only the full blocks not cached yet, then the short rest. With 1300 sessions and blocks
// of 512, two blocks are cached and the last 276 lines are encoded on each call. Code that edits
// or removes a session must also drop the blocks from that point on. Although const, the call
// writes to the cache.
JoinedText PlayHistory::storeText() const {
    const std::size_t fullBlocks = m_sessions.size() / kBlock;
    while (m_blocks.size() < fullBlocks) {
        QByteArray block;
        block.reserve(static_cast<qsizetype>(kBlock * 32));
        const std::size_t first = m_blocks.size() * kBlock;
        for (std::size_t i = first; i < first + kBlock; ++i)
            appendLine(block, m_sessions[i]);
        m_blocks.push_back(std::move(block));
    }
    JoinedText text{QByteArray(kHeader)};
    text.reserve(m_blocks.size() + 2);
    for (const QByteArray& block : m_blocks)
        text.append(block);
    QByteArray tail;
    for (std::size_t i = fullBlocks * kBlock; i < m_sessions.size(); ++i)
        appendLine(tail, m_sessions[i]);
    text.append(std::move(tail));
    return text;
}

// The running session joins neither the list, the totals nor the cached blocks. Once read back,
// its line is an ordinary session.
JoinedText PlayHistory::storeTextWith(const Session& running) const {
    JoinedText text = storeText();
    QByteArray line;
    appendLine(line, running);
    text.append(std::move(line));
    return text;
}

std::optional<PlayHistory> PlayHistory::fromStoreText(const QByteArray& text, QString* error) {
    const auto fail = [&](const QString& why) -> std::optional<PlayHistory> {
        if (error) *error = why;
        return std::nullopt;
    };
    if (!text.startsWith(kHeader)) return fail(QStringLiteral("it does not begin with the history's header"));
    PlayHistory history;
    // sizeof counts the literal's closing zero byte, which is not in the text.
    qsizetype at = qsizetype(sizeof(kHeader) - 1);
    int line = 1;
    while (at < text.size()) {
        ++line;
        qsizetype end = text.indexOf('\n', at);
        // A missing newline is an error even if four fields can be read: an active time of 500 cut
        // to 50 would otherwise pass as a valid number.
        if (end < 0) return fail(QStringLiteral("line %1 is cut off").arg(line));
        const QByteArrayView row(text.constData() + at, end - at);
        at = end + 1;
        QList<QByteArrayView> fields;
        qsizetype from = 0;
        for (qsizetype i = 0; i <= row.size(); ++i) {
            // The end of the row closes the last field just as a tab would. Empty fields are kept,
            // so they fail the checks below instead of shifting the others.
            if (i == row.size() || row[i] == '\t') {
                fields.append(row.sliced(from, i - from));
                from = i + 1;
            }
        }
        if (fields.size() != 4) return fail(QStringLiteral("line %1 does not have four fields").arg(line));
        const auto start = number(fields[1]);
        const auto finish = number(fields[2]);
        const auto active = number(fields[3]);
        if (!start || !finish || !active)
            return fail(QStringLiteral("line %1 holds a field that is no number").arg(line));
        // The id is unescaped only after the split, so a tab inside it cannot be taken for a
        // separator.
        Session s{QString::fromUtf8(QByteArray::fromPercentEncoding(fields[0].toByteArray())), *start,
                  *finish, *active};
        if (const QString why = checkSession(s); !why.isEmpty())
            return fail(QStringLiteral("line %1 is %2").arg(line).arg(why));
        history.add(std::move(s));
    }
    return history;
}

Json PlayHistory::documentMember() const {
    Json sessions = Json::array();
    sessions.get_ref<Json::array_t&>().reserve(m_sessions.size());
    for (const Session& s : m_sessions)
        sessions.push_back(Json::array({s.gameId.toStdString(), s.start, s.end, s.active}));
    Json member = Json::object();
    member["sessions"] = std::move(sessions);
    return member;
}

std::variant<std::vector<Session>, QString> PlayHistory::fromDocumentMember(const Json& member) {
    if (!member.is_object()) return QStringLiteral("it is not an object");
    const auto found = member.find("sessions");
    // A member without "sessions" is read as an empty history, not as an error.
    if (found == member.end()) return std::vector<Session>();
    if (!found->is_array()) return QStringLiteral("its \"sessions\" is not an array");
    std::vector<Session> sessions;
    sessions.reserve(found->size());
    std::size_t index = 0;
    for (const Json& item : *found) {
        const auto where = QStringLiteral("session %1").arg(index++);
        // The type and size tests must come before the indexing. A time written as 3.0 is refused,
        // since it is not stored as an integer.
        if (!item.is_array() || item.size() != 4 || !item[0].is_string() || !item[1].is_number_integer() ||
            !item[2].is_number_integer() || !item[3].is_number_integer())
            return where + QStringLiteral(" is not [game, start, end, active time]");
        Session s{QString::fromStdString(item[0].get<std::string>()), item[1].get<qint64>(),
                  item[2].get<qint64>(), item[3].get<qint64>()};
        if (const QString why = checkSession(s); !why.isEmpty()) return where + QStringLiteral(" is ") + why;
        sessions.push_back(std::move(s));
    }
    return sessions;
}

GameSummary PlayHistory::summaryOf(const QString& gameId) const {
    GameSummary summary;
    // Goes through the sessions because the kept totals hold neither the number of sessions nor
    // the first start.
    for (const Session& s : m_sessions) {
        if (s.gameId != gameId) continue;
        summary.active += s.active;
        summary.sessions += 1;
        if (!summary.firstPlayed || s.start < *summary.firstPlayed) summary.firstPlayed = s.start;
        if (!summary.lastPlayed || s.end > *summary.lastPlayed) summary.lastPlayed = s.end;
    }
    return summary;
}

QHash<QString, qint64> PlayHistory::activeByGame() const {
    QHash<QString, qint64> totals;
    totals.reserve(m_totals.size());
    for (auto it = m_totals.begin(); it != m_totals.end(); ++it)
        totals.insert(it.key(), it->active);
    return totals;
}

QList<qint64> PlayHistory::activeByDay(QDate first, QDate last, const QString& gameId) const {
    const qint64 days = first.daysTo(last) + 1;
    // One entry for each day, zero where nothing was played; the list is empty when `last` lies
    // before `first`.
    QList<qint64> result(days > 0 ? days : 0, 0);
    if (days <= 0) return result;
    // Day boundaries once, so that a session costs a binary search, not a date conversion.
    std::vector<qint64> bounds;
    bounds.reserve(static_cast<std::size_t>(days) + 1);
    // Takes one midnight more than there are days, as the exclusive end of the last. Converting
    // each date by itself keeps days of 23 or 25 hours right when the clocks change.
    for (qint64 d = 0; d <= days; ++d)
        bounds.push_back(localMidnight(first.addDays(d)));
    for (const Session& s : m_sessions) {
        if (s.start < bounds.front() || s.start >= bounds.back()) continue;
        if (!gameId.isEmpty() && s.gameId != gameId) continue;
        // Finds the first midnight after the start and steps back one. With bounds 0, 86400 and
        // 172800, a start of 86400 finds index 2 and so counts on day 1. The range test above
        // keeps the index inside the result.
        const auto day = std::upper_bound(bounds.begin(), bounds.end(), s.start) - bounds.begin() - 1;
        result[day] += s.active;
    }
    return result;
}

qint64 PlayHistory::activeBetween(qint64 from, qint64 to) const {
    qint64 total = 0;
    for (const Session& s : m_sessions)
        if (s.start >= from && s.start < to) total += s.active;
    return total;
}

qint64 PlayHistory::activeTotal() const {
    qint64 total = 0;
    for (const Session& s : m_sessions)
        total += s.active;
    return total;
}

QList<QPair<QString, qint64>> PlayHistory::mostPlayed(int count) const {
    const QHash<QString, qint64> totals = activeByGame();
    QList<QPair<QString, qint64>> games;
    games.reserve(totals.size());
    for (auto it = totals.begin(); it != totals.end(); ++it)
        games.append({it.key(), it.value()});
    std::sort(games.begin(), games.end(), [](const auto& a, const auto& b) {
        // The hash has no dependable order, so the id decides between equal times and the ranking
        // stays the same from call to call.
        return a.second != b.second ? a.second > b.second : a.first < b.first;
    });
    // Only ever shortens: resizing to a larger count would add empty entries.
    if (games.size() > count) games.resize(count);
    return games;
}

QHash<QString, qint64> PlayHistory::lastPlayedByGame() const {
    QHash<QString, qint64> last;
    last.reserve(m_totals.size());
    for (auto it = m_totals.begin(); it != m_totals.end(); ++it)
        last.insert(it.key(), it->lastEnd);
    return last;
}

} // namespace history
